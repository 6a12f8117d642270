#include "app/GameMain.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "app/Runner.h"

extern "C" int nockout_main(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i)
    if (argv[i]) args.emplace_back(argv[i]);
  const int status = app::Run(args);
  // The run's window, sound and controllers have each shut their own part of SDL by now; what
  // only SDL_Quit releases (the D-Bus connection the video driver opened, the hints) goes here,
  // once the game is done with SDL.
  SDL_Quit();
  return status;
}
