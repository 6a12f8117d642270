/*
 * Packs glyph coverage into one growing byte image and mirrors it into an SDL texture on demand. A
 * first request for a codepoint goes from lookup to rendering, then to a free place on the current
 * shelf, and its rows are marked stale. The next texture request uploads that stale span, so
 * glyphs must be fetched before the texture that draws them. Glyphs that fail are recorded too, so
 * they are not tried again.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <string>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/ui/TtfLibrary.h"

namespace engine {
namespace {

// Blank pixels around each glyph, so a texture sampled between texels never picks up its
// neighbour.
constexpr int kPadding = 1;
// Beyond this the image would not make a texture on most renderers.
constexpr int kMaxRows = 8192;

// The smallest power of two not below n: 31 gives 32, 32 stays 32, and 1 or less gives 1.
int NextPowerOfTwo(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

}  // namespace

GlyphAtlas::GlyphAtlas(const TtfLibrary& ttf, TTF_Font* font) : ttf_(ttf), font_(font) {
  ascent_ = ttf_.FontAscent(font_);
  height_ = ttf_.FontHeight(font_);
  lineSkip_ = ttf_.FontLineSkip(font_);
  ascii_.fill(-1);
  // About eight glyphs a row, whatever the size.
  width_ = std::clamp(NextPowerOfTwo(height_ * 8), 128, 4096);
}

GlyphAtlas::~GlyphAtlas() {
  ReleaseTexture();
}

// Also runs when the image has outgrown the texture, so every field goes back to its no-texture
// state and the next Texture() call starts afresh.
void GlyphAtlas::ReleaseTexture() {
  // A texture dies with its renderer; only destroy it while that renderer is still in use.
  if (texture_ && !textureOwner_.expired()) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  textureRenderer_ = nullptr;
  textureOwner_.reset();
  textureRows_ = 0;
}

// ASCII is a direct index and the rest a binary search, which relies on Get() keeping others_
// sorted. The pointer leads into glyphs_, so it holds only until Get() adds another glyph.
const GlyphAtlas::Glyph* GlyphAtlas::Find(char32_t codepoint) const {
  if (codepoint < ascii_.size()) {
    const std::int32_t at = ascii_[codepoint];
    return at < 0 ? nullptr : &glyphs_[static_cast<std::size_t>(at)];
  }
  auto it = std::lower_bound(others_.begin(), others_.end(), codepoint,
                             [](const auto& entry, char32_t c) { return entry.first < c; });
  if (it == others_.end() || it->first != codepoint) return nullptr;
  return &glyphs_[static_cast<std::size_t>(it->second)];
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(char32_t codepoint) {
  if (const Glyph* known = Find(codepoint)) return *known;
  Glyph glyph;
  Render(codepoint, glyph);
  const auto at = static_cast<std::int32_t>(glyphs_.size());
  // Stored even when Render() gave up early: the empty glyph then answers later requests. The push
  // may move the vector, which is why both indexes hold positions and not pointers.
  glyphs_.push_back(glyph);
  if (codepoint < ascii_.size()) {
    ascii_[codepoint] = at;
  } else {
    auto it = std::lower_bound(others_.begin(), others_.end(), codepoint,
                               [](const auto& entry, char32_t c) { return entry.first < c; });
    others_.insert(it, {codepoint, at});
  }
  return glyphs_.back();
}

void GlyphAtlas::Render(char32_t codepoint, Glyph& glyph) {
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  // On failure the glyph keeps its zeros, so it takes no room in a line.
  if (ttf_.GlyphMetrics32(font_, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return;
  glyph.advance = advance;
  glyph.minX = minX;
  glyph.maxX = maxX;
  // The font measures up from the baseline, the atlas down from the line's top: with an ascent of
  // 20, a maxY of 15 gives a top of 5 and a minY of -4 a bottom of 24.
  glyph.top = ascent_ - maxY;
  glyph.bottom = ascent_ - minY;

  // Rendered alone, a glyph sits as it would in a line: its pen at the picture's left edge
  // and the line's top at its top, both moved out to take in what reaches beyond them.
  SDL_Surface* picture =
      ttf_.RenderGlyph32_Blended(font_, codepoint, SDL_Color{255, 255, 255, 255});
  if (!picture) return;  // nothing to draw, a space of no width
  const SDL_PixelFormat* f = picture->format;
  // alphaAt reads whole 32-bit pixels through the alpha mask, so other formats are left undrawn,
  // with their measures kept.
  if (f->BytesPerPixel != 4 || !f->Amask || SDL_LockSurface(picture) != 0) {
    SDL_FreeSurface(picture);
    return;
  }
  auto alphaAt = [&](int x, int y) {
    Uint32 p = 0;
    SDL_memcpy(&p,
               static_cast<const Uint8*>(picture->pixels) +
                   static_cast<std::ptrdiff_t>(y) * picture->pitch + std::ptrdiff_t{4} * x,
               4);
    return static_cast<std::uint8_t>((p & f->Amask) >> f->Ashift);
  };
  // Only the inked box is kept.
  int left = picture->w, right = -1, upper = picture->h, lower = -1;
  for (int y = 0; y < picture->h; ++y)
    for (int x = 0; x < picture->w; ++x)
      if (alphaAt(x, y) != 0) {
        left = std::min(left, x);
        right = std::max(right, x);
        upper = std::min(upper, y);
        lower = std::max(lower, y);
      }
  // Without ink, right stays -1 and the box comes out with no positive size, so the test of right
  // below must come before Place().
  const int w = right - left + 1, h = lower - upper + 1;
  int atX = 0, atY = 0;
  if (right >= 0 && Place(w, h, atX, atY)) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        pixels_[static_cast<std::size_t>(atY + y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(atX + x)] = alphaAt(left + x, upper + y);
    glyph.atlasX = atX;
    glyph.atlasY = atY;
    glyph.width = w;
    glyph.height = h;
    // A negative minX moves the picture's left edge left of the pen. With minX -2 and ink from
    // column 0 the offset is -2; with minX 3 and ink from column 3 it is 3.
    glyph.offsetX = std::min(0, minX) + left;
    glyph.offsetY = std::min(0, glyph.top) + upper;
    // The stale rows are one span covering all changes: 0..20 joined with 31..50 becomes 0..50. An
    // empty span takes the new start as it is, since its 0 would drag in every row above.
    staleFrom_ = staleTo_ > staleFrom_ ? std::min(staleFrom_, atY) : atY;
    staleTo_ = std::max(staleTo_, atY + h);
  }
  SDL_UnlockSurface(picture);
  SDL_FreeSurface(picture);
}

// Fills shelves from left to right, each as tall as its tallest box, and opens a new one below
// when a box does not fit. Nothing is ever moved or freed. On false, x and y are untouched and the
// glyph keeps its measures without pixels.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  if (w + kPadding > width_) {
    if (!fullReported_) Log::Warning("A glyph is too wide for the text atlas; it is left out");
    fullReported_ = true;
    return false;
  }
  if (shelfX_ + w + kPadding > width_) {
    shelfY_ += shelfHeight_ + kPadding;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + kPadding > rows_) {
    // Rows double until the box fits: with a height of 30 the image starts at 32 rows, and a box
    // of 25 on a shelf at row 31 needs 57, so it grows to 64.
    int rows = std::max(rows_, NextPowerOfTwo(height_ + kPadding));
    while (rows < shelfY_ + h + kPadding) rows *= 2;
    if (rows > kMaxRows) {
      if (!fullReported_) Log::Warning("The text atlas is full; further glyphs are left out");
      fullReported_ = true;
      return false;
    }
    // The width never changes, so growing at the end leaves each existing pixel at its index, and
    // the new rows start without coverage.
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(rows), 0);
    rows_ = rows;
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + kPadding;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

SDL_Texture* GlyphAtlas::Texture(SDL_Renderer* renderer, const std::weak_ptr<void>& owner) {
  if (!renderer || rows_ == 0) return nullptr;
  // The pointer alone is not enough, as a new renderer may get the address of a destroyed one; the
  // owner tells them apart.
  const bool ours = texture_ && textureRenderer_ == renderer && !textureOwner_.expired() &&
                    textureOwner_.lock() == owner.lock();
  if (!ours || textureRows_ != rows_) {
    if (!ours && textureOwner_.expired()) texture_ = nullptr;  // went with its renderer
    ReleaseTexture();
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                 width_, rows_);
    if (!texture_) {
      if (!textureReported_)
        Log::Warning(std::string("Cannot make the text texture: ") + SDL_GetError());
      textureReported_ = true;
      return nullptr;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    textureRenderer_ = renderer;
    textureOwner_ = owner;
    textureRows_ = rows_;
    // A new texture's contents are undefined, so the whole image counts as stale, not only the
    // latest glyphs.
    staleFrom_ = 0;
    staleTo_ = rows_;
  }
  if (staleTo_ > staleFrom_) {
    // White, the coverage as alpha: drawing tints it.
    const int rows = staleTo_ - staleFrom_;
    upload_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(rows));
    const std::uint8_t* from = pixels_.data() + static_cast<std::size_t>(staleFrom_) * width_;
    // ARGB8888 has alpha in the top byte: a coverage of 0x80 becomes 0x80ffffff.
    for (std::size_t i = 0; i < upload_.size(); ++i)
      upload_[i] = static_cast<std::uint32_t>(from[i]) << 24 | 0x00ffffffu;
    const SDL_Rect rect{0, staleFrom_, width_, rows};
    // Full rows are sent, so the source pitch is the atlas width at four bytes a pixel.
    SDL_UpdateTexture(texture_, &rect, upload_.data(), width_ * 4);
    staleFrom_ = staleTo_ = 0;
  }
  return texture_;
}

}  // namespace engine
