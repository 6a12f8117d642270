#pragma once
// SDL2_ttf, opened the first time text is drawn: a run that draws no text (a headless match
// without a picture) never loads the font libraries.

#include <string>

#include <SDL_ttf.h>

namespace engine {

struct TtfLibrary {
  decltype(&TTF_Init) Init;
  decltype(&TTF_Quit) Quit;
  decltype(&TTF_OpenFontRW) OpenFontRW;
  decltype(&TTF_CloseFont) CloseFont;
  decltype(&TTF_FontHeight) FontHeight;
  decltype(&TTF_FontAscent) FontAscent;
  decltype(&TTF_FontLineSkip) FontLineSkip;
  decltype(&TTF_GlyphMetrics32) GlyphMetrics32;
  decltype(&TTF_RenderGlyph32_Blended) RenderGlyph32_Blended;

  // The library's entry points, loaded on the first call; nullptr, with `error` saying why,
  // when it cannot be loaded (the same answer on every call).
  static const TtfLibrary* Get(std::string& error);
};

}  // namespace engine
