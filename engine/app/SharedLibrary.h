#pragma once
// A shared library opened at run time (SDL_LoadObject), for the optional parts of the platform
// that many runs never touch: opened only when first needed, they and everything they pull in
// stay out of the program's start-up.
//
// Entry points are looked up by name into pointers typed after the library's own declarations,
// so a changed signature fails to compile rather than to run.

#include <string>
#include <string_view>

namespace engine {

// Once open, a library stays for the life of the process: libraries such as these start
// threads and register exit handlers of their own.
class SharedLibrary {
 public:
  SharedLibrary() = default;
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Opens one of SDL's companion libraries by its project name ("SDL2_ttf"), under the file
  // names the platform gives it; false with `error` saying what failed.
  bool OpenSdlLibrary(std::string_view name, std::string& error);
  bool isOpen() const { return handle_ != nullptr; }
  const std::string& fileName() const { return fileName_; }

  // Sets `entry` to the function `symbol`; false, with `error` naming it, when it is missing.
  template <typename Function>
  bool Bind(Function*& entry, const char* symbol, std::string& error) {
    entry = reinterpret_cast<Function*>(Find(symbol, error));
    return entry != nullptr;
  }

 private:
  bool Open(const std::string& fileName, std::string& error);
  void* Find(const char* symbol, std::string& error);

  void* handle_ = nullptr;
  std::string fileName_;
};

// The table of entry points `Api` from SDL's companion library `name`: opened, and filled by
// bind(library, api, error), on the first call only, from any thread. nullptr, with `error`
// saying why, when it cannot be (the same answer on every call).
template <typename Api, typename Bind>
const Api* LoadSdlLibraryOnce(std::string_view name, Bind bind, std::string& error) {
  struct Loaded {
    SharedLibrary library;
    Api api{};
    std::string failure;
    bool ok = false;
  };
  static Loaded loaded;
  static const bool once = [&] {
    loaded.ok = loaded.library.OpenSdlLibrary(name, loaded.failure) &&
                bind(loaded.library, loaded.api, loaded.failure);
    return true;
  }();
  (void)once;
  if (!loaded.ok) error = loaded.failure;
  return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace engine
