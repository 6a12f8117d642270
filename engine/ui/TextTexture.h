#pragma once
// A rendered line (or lines) of text kept as a texture, made again only when the text or the
// pixel size changes. Drawn white and tinted when drawn, so a colour change costs nothing.
// Usable by any drawer (labels, overlays). Where frames are drawn straight into a surface the
// rendered glyphs are kept as they are and blitted, without a texture.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Color.h"

struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class RenderSystem;
class RenderContext;

class TextTexture {
 public:
  TextTexture() = default;
  ~TextTexture();
  TextTexture(const TextTexture&) = delete;
  TextTexture& operator=(const TextTexture&) = delete;

  // Makes the texture current for this text and size; false when there is nothing to draw.
  bool Prepare(RenderSystem& render, const std::string& text, int pixelSize);
  int width() const { return width_; }
  int height() const { return height_; }
  // Draws the prepared texture with its top-left corner at (x, y) target pixels.
  void Draw(RenderContext& context, float x, float y, const Color& color,
            bool mirrorX = false) const;
  // How many times the texture has been rendered.
  std::uint64_t renderCount() const { return renders_; }
  void Release();

 private:
  SDL_Texture* texture_ = nullptr;
  SDL_Surface* image_ = nullptr;
  std::weak_ptr<void> owner_;
  std::string text_;
  int pixelSize_ = 0;
  int width_ = 0, height_ = 0;
  std::uint64_t renders_ = 0;
};

}  // namespace engine
