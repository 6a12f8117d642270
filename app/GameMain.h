#pragma once
// The game's entry point: the desktop binary's main calls it, and so does the SDL_main of the
// shared library a phone's SDL activity loads. argv[0] is the program's name.

extern "C" int nockout_main(int argc, char** argv);
