// Loads the game's shared library as SDL's Android activity does (by file, then SDL_main by
// name) and calls it with the arguments given after the library's path.

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s LIBRARY [ARGUMENTS...]\n", argv[0]);
    return 2;
  }
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
    return 3;
  }
  void* symbol = dlsym(library, "SDL_main");
  if (!symbol) {
    std::fprintf(stderr, "%s exports no SDL_main\n", argv[1]);
    return 4;
  }
  using Main = int (*)(int, char**);
  Main sdlMain = nullptr;
  std::memcpy(&sdlMain, &symbol, sizeof(sdlMain));
  // SDL passes the program's name first.
  std::vector<char*> args{argv[0]};
  for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  return sdlMain(static_cast<int>(args.size()) - 1, args.data());
}
