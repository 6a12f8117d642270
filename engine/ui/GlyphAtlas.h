#pragma once
// The glyphs of one font at one pixel size, each rendered once, the first time a text needs it,
// into one coverage image (a byte a pixel) that every text of that size draws from: a text
// that changes to glyphs already here costs no rendering and no heap. The image only grows,
// so where a glyph lies never changes. For renderers that draw textures, the image is mirrored
// into a texture, brought up to date with new glyphs before it is drawn.
//
// A glyph keeps the font's own measures (advance, extent) next to where its inked pixels lie,
// so texts are laid out from here without asking the font again.

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name for it

namespace engine {

struct TtfLibrary;

class GlyphAtlas {
 public:
  struct Glyph {
    int advance = 0;
    // The extent the font gives it: left and right of the pen, top and bottom from the top
    // of the line.
    int minX = 0, maxX = 0, top = 0, bottom = 0;
    // Its inked pixels: their box in the atlas, and that box's corner from the pen and the top
    // of the line. Empty for a space.
    int atlasX = 0, atlasY = 0, width = 0, height = 0, offsetX = 0, offsetY = 0;
  };

  GlyphAtlas(const TtfLibrary& ttf, _TTF_Font* font);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The glyph of `codepoint`, rendered on first use. A glyph the font cannot render stands
  // as one that draws nothing.
  const Glyph& Get(char32_t codepoint);
  // The glyph if it has been rendered, else nullptr; renders nothing.
  const Glyph* Find(char32_t codepoint) const;
  std::size_t glyphCount() const { return glyphs_.size(); }

  // The font's measures: the baseline from the top of a line, a line's height, and the
  // distance from one line to the next.
  int ascent() const { return ascent_; }
  int height() const { return height_; }
  int lineSkip() const { return lineSkip_; }

  // The coverage image, `pitch` bytes a row.
  const std::uint8_t* pixels() const { return pixels_.data(); }
  int pitch() const { return width_; }
  int rows() const { return rows_; }

  // The image as a texture of `renderer` (`owner` lives as long as the renderer does), made
  // or brought up to date first; nullptr when there is no ink yet or it cannot be made.
  SDL_Texture* Texture(SDL_Renderer* renderer, const std::weak_ptr<void>& owner);

 private:
  void Render(char32_t codepoint, Glyph& glyph);
  // A free place for a box of w x h pixels, growing the image when it is full.
  bool Place(int w, int h, int& x, int& y);
  void ReleaseTexture();

  const TtfLibrary& ttf_;
  _TTF_Font* font_;
  int ascent_ = 0, height_ = 0, lineSkip_ = 0;

  std::vector<Glyph> glyphs_;
  std::array<std::int32_t, 128> ascii_{};                  // index in glyphs_, or -1
  std::vector<std::pair<char32_t, std::int32_t>> others_;  // sorted by codepoint
  bool fullReported_ = false;

  std::vector<std::uint8_t> pixels_;
  int width_ = 0, rows_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;

  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* textureRenderer_ = nullptr;
  std::weak_ptr<void> textureOwner_;
  int textureRows_ = 0;
  bool textureReported_ = false;
  int staleFrom_ = 0, staleTo_ = 0;  // rows changed since the texture was brought up to date
  std::vector<std::uint32_t> upload_;
};

}  // namespace engine
