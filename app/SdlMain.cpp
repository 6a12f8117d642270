// The function SDL's Android activity calls in the game's shared library once SDL is up.

#include "app/GameMain.h"

extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char* argv[]) {
  return nockout_main(argc, argv);
}
