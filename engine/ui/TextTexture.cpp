#include "engine/ui/TextTexture.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xfffd;

// The code point of UTF-8 `text` at `at`, moving `at` past it. A malformed sequence reads as
// U+FFFD and moves one byte on.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  int extra = 0;
  char32_t c = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    extra = 1;
    c = lead & 0x1fu;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    extra = 2;
    c = lead & 0x0fu;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    extra = 3;
    c = lead & 0x07u;
  } else {
    ++at;
    return kReplacement;
  }
  for (int i = 1; i <= extra; ++i) {
    const std::size_t next = at + static_cast<std::size_t>(i);
    if (next >= text.size() || (byte(next) & 0xc0u) != 0x80u) {
      ++at;
      return kReplacement;
    }
    c = c << 6 | (byte(next) & 0x3fu);
  }
  constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  const bool valid = c >= kLeast[extra] && c <= 0x10ffff && (c < 0xd800 || c > 0xdfff);
  at += static_cast<std::size_t>(extra) + 1;
  return valid ? c : kReplacement;
}

// Calls visit(line, index) for each line of `text`, broken at '\n' as SDL2_ttf breaks a
// wrapped text: a '\n' that ends the text starts no line of its own. Returns how many.
template <typename Visit>
int ForEachLine(std::string_view text, Visit&& visit) {
  int index = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    visit(text.substr(start, end == std::string_view::npos ? end : end - start), index++);
    if (end == std::string_view::npos || end + 1 == text.size()) return index;
    start = end + 1;
  }
}

// A line's extent from its pen's start: left (0 or less), right, and top (0 or less).
struct Extent {
  int left = 0, right = 0, top = 0;
};

Extent Measure(const GlyphAtlas& atlas, std::string_view line) {
  Extent e;
  int pen = 0;
  for (std::size_t at = 0; at < line.size();) {
    const GlyphAtlas::Glyph* g = atlas.Find(NextCodepoint(line, at));
    if (!g) continue;
    e.left = std::min(e.left, pen + g->minX);
    e.right = std::max(e.right, pen + g->maxX);
    e.top = std::min(e.top, g->top);
    pen += g->advance;
  }
  e.right = std::max(e.right, pen);
  return e;
}

}  // namespace

void TextTexture::Release() {
  atlas_ = nullptr;
  fonts_.reset();
  owner_.reset();
  width_ = height_ = 0;
}

bool TextTexture::Prepare(RenderSystem& render, std::string_view text, int pixelSize) {
  FontCache& fonts = render.fonts();
  owner_ = render.textureOwner();
  const bool current = atlas_ && !fonts_.expired() && fonts_.lock() == fonts.lifetime().lock();
  if (current && pixelSize == pixelSize_ && text == text_) return width_ > 0;
  text_.assign(text);
  pixelSize_ = pixelSize;
  width_ = height_ = 0;
  atlas_ = text.empty() ? nullptr : fonts.Atlas(pixelSize);
  fonts_ = fonts.lifetime();
  if (!atlas_) return false;
  ++renders_;
  GlyphAtlas& atlas = *atlas_;
  // The whole text's glyphs (a '\n' too) decide the height of a line.
  int lowest = atlas.height(), highest = 0;
  for (std::size_t at = 0; at < text.size();) {
    const GlyphAtlas::Glyph& g = atlas.Get(NextCodepoint(text, at));
    lowest = std::max(lowest, g.bottom);
    highest = std::min(highest, g.top);
  }
  int widest = 0;
  const int lines = ForEachLine(text, [&](std::string_view line, int) {
    const Extent e = Measure(atlas, line);
    widest = std::max(widest, e.right - e.left);
  });
  // A single line is as wide as its whole text, the '\n' that may end it included.
  if (lines == 1) {
    const Extent e = Measure(atlas, text);
    widest = e.right - e.left;
  }
  if (widest <= 0) return false;
  width_ = widest;
  height_ = std::max(lowest - highest, atlas.lineSkip()) + atlas.lineSkip() * (lines - 1);
  return true;
}

// Calls visit(from, to) for the inked pixels of each glyph: `from` their box in the atlas,
// `to` where it goes from the text's top-left corner, both cut to the text's box.
template <typename Visit>
void TextTexture::ForEachGlyph(Visit&& visit) const {
  const GlyphAtlas& atlas = *atlas_;
  const SDL_Rect box{0, 0, width_, height_};
  ForEachLine(text_, [&](std::string_view line, int index) {
    const Extent e = Measure(atlas, line);
    const int x0 = -e.left, y0 = -e.top + index * atlas.lineSkip();
    int pen = 0;
    for (std::size_t at = 0; at < line.size();) {
      const GlyphAtlas::Glyph* g = atlas.Find(NextCodepoint(line, at));
      if (!g) continue;
      const SDL_Rect placed{x0 + pen + g->offsetX, y0 + g->offsetY, g->width, g->height};
      SDL_Rect to;
      if (g->width > 0 && SDL_IntersectRect(&placed, &box, &to)) {
        const SDL_Rect from{g->atlasX + to.x - placed.x, g->atlasY + to.y - placed.y, to.w, to.h};
        visit(from, to);
      }
      pen += g->advance;
    }
  });
}

void TextTexture::Draw(RenderContext& context, float x, float y, const Color& color,
                       bool mirrorX) const {
  if (!atlas_ || fonts_.expired() || width_ <= 0) return;
  const SDL_Color c = RenderContext::ToSdl(color);
  // Mirrored, the text's box turns left for right about its middle, each glyph with it.
  auto left = [&](const SDL_Rect& to) { return mirrorX ? width_ - to.x - to.w : to.x; };
  if (context.drawsIntoSurface()) {
    constexpr float kFar = 1e9f;
    if (!(std::fabs(x) < kFar && std::fabs(y) < kFar)) return;
    // Placed on the pixel its corner falls in, as SDL places a copied texture.
    const int px = static_cast<int>(x), py = static_cast<int>(y);
    const std::uint8_t* pixels = atlas_->pixels();
    const int pitch = atlas_->pitch();
    ForEachGlyph([&](const SDL_Rect& from, const SDL_Rect& to) {
      context.DrawCoverage(pixels + static_cast<std::ptrdiff_t>(from.y) * pitch + from.x, pitch,
                           from.w, from.h, px + left(to), py + to.y, c, mirrorX);
    });
    return;
  }
  SDL_Texture* texture = atlas_->Texture(context.renderer(), owner_);
  if (!texture) return;
  const float w = static_cast<float>(atlas_->pitch()), h = static_cast<float>(atlas_->rows());
  ForEachGlyph([&](const SDL_Rect& from, const SDL_Rect& to) {
    const float u0 = static_cast<float>(from.x) / w, u1 = static_cast<float>(from.x + from.w) / w;
    const SDL_FRect uv{mirrorX ? u1 : u0, static_cast<float>(from.y) / h,
                       mirrorX ? u0 - u1 : u1 - u0, static_cast<float>(from.h) / h};
    context.AddQuad(SDL_FRect{x + static_cast<float>(left(to)), y + static_cast<float>(to.y),
                              static_cast<float>(to.w), static_cast<float>(to.h)},
                    uv, c);
  });
  context.DrawQuads(texture);
}

}  // namespace engine
