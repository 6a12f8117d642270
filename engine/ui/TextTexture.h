#pragma once
// A line (or lines) of text laid out from the glyph atlas of its pixel size, laid out again
// only when the text or the pixel size changes. A change to glyphs the atlas holds already
// renders nothing and, once the text's storage has grown to fit, touches no heap. Drawn white
// and tinted when drawn, so a colour change costs nothing. Usable by any drawer (labels,
// overlays).
//
// The picture is the one SDL2_ttf renders for the whole text at once (its wrapped form, lines
// broken only at '\n'): each glyph where that puts it, one after the other by their advances,
// as its shaper places this face's glyphs (the tests compare the two). Where frames are drawn
// straight into a surface the glyphs are blended from the atlas's coverage; elsewhere they are
// quads of the atlas's texture.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace engine {

class RenderSystem;
class RenderContext;
class GlyphAtlas;

class TextTexture {
 public:
  // Lays the text out for this size; false when there is nothing to draw.
  bool Prepare(RenderSystem& render, std::string_view text, int pixelSize);
  int width() const { return width_; }
  int height() const { return height_; }
  // Draws the prepared text with its top-left corner at (x, y) target pixels.
  void Draw(RenderContext& context, float x, float y, const Color& color,
            bool mirrorX = false) const;
  // How many times the text has been laid out.
  std::uint64_t renderCount() const { return renders_; }
  void Release();

 private:
  template <typename Visit>
  void ForEachGlyph(Visit&& visit) const;

  GlyphAtlas* atlas_ = nullptr;
  std::weak_ptr<void> fonts_;  // the cache that owns atlas_, while it lives
  std::weak_ptr<void> owner_;  // the renderer that textures are made for
  std::string text_;
  int pixelSize_ = 0;
  int width_ = 0, height_ = 0;
  std::uint64_t renders_ = 0;
};

}  // namespace engine
