/*
 * Fills a table of SDL2_ttf functions through the shared once-only loader and hands out that
 * table.
 */
#include "engine/ui/TtfLibrary.h"

#include "engine/app/SharedLibrary.h"

namespace engine {

const TtfLibrary* TtfLibrary::Get(std::string& error) {
  return LoadSdlLibraryOnce<TtfLibrary>(
      "SDL2_ttf",
      [](SharedLibrary& so, TtfLibrary& api, std::string& failure) {
        // The chain stops at the first name that fails to bind, and the whole load then counts as
        // failed. A function added to the struct needs its Bind here too.
        return so.Bind(api.Init, "TTF_Init", failure) && so.Bind(api.Quit, "TTF_Quit", failure) &&
               so.Bind(api.OpenFontRW, "TTF_OpenFontRW", failure) &&
               so.Bind(api.CloseFont, "TTF_CloseFont", failure) &&
               so.Bind(api.FontHeight, "TTF_FontHeight", failure) &&
               so.Bind(api.FontAscent, "TTF_FontAscent", failure) &&
               so.Bind(api.FontLineSkip, "TTF_FontLineSkip", failure) &&
               so.Bind(api.GlyphMetrics32, "TTF_GlyphMetrics32", failure) &&
               so.Bind(api.RenderGlyph32_Blended, "TTF_RenderGlyph32_Blended", failure);
      },
      error);
}

}  // namespace engine
