#include "engine/render/SurfaceRaster.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

using std::int64_t;
using std::uint32_t;

// Two channels of a pixel, each in the low byte of its own 16-bit lane.
constexpr uint32_t kLanes = 0x00ff00ffu;
constexpr uint32_t kHalves = 0x00800080u;
// Pixels from which a fill is worth a call into the C library.
constexpr int kLongSpan = 64;

// x / 255 rounded to the nearest, exact for 0 <= x <= 255 * 255.
constexpr uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// One colour ready to be blended: its two pairs of channels times its alpha, plus the rounding
// half, and what is left of the destination. The packed colour carries 255 as its alpha, so
// the destination's alpha becomes a + d * (255 - a) / 255 by the same sum as the colours.
struct Source {
  uint32_t rb, ag, keep;
  Source(uint32_t packedOpaque, uint32_t alpha)
      : rb((packedOpaque & kLanes) * alpha + kHalves),
        ag(((packedOpaque >> 8) & kLanes) * alpha + kHalves),
        keep(255 - alpha) {}
};

// Source over destination, every channel of `d` at once: each lane holds at most
// 255 * 255 + 128, so no lane carries into the next.
inline uint32_t Over(uint32_t d, const Source& s) {
  uint32_t rb = (d & kLanes) * s.keep + s.rb;
  uint32_t ag = ((d >> 8) & kLanes) * s.keep + s.ag;
  rb = ((rb + ((rb >> 8) & kLanes)) >> 8) & kLanes;
  ag = (ag + ((ag >> 8) & kLanes)) & ~kLanes;
  return rb | ag;
}

// One value into a run of pixels, four at a time where SSE2 is there. A long run goes to the C
// library's wide-character fill, which picks the widest stores the processor has.
void FillSpan(uint32_t* p, int n, uint32_t value) {
  if constexpr (sizeof(wchar_t) == sizeof(uint32_t)) {
    if (n >= kLongSpan) {
      std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(value),
                   static_cast<std::size_t>(n));
      return;
    }
  }
  int i = 0;
#if defined(__SSE2__)
  const __m128i v = _mm_set1_epi32(static_cast<int>(value));
  for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), v);
#endif
  for (; i < n; ++i) p[i] = value;
}

// One colour over a run of pixels. With SSE2 four pixels go at once, a channel to each 16-bit
// lane: the same sums as Over, which finishes the run.
void BlendSpan(uint32_t* p, int n, const Source& source) {
  const Source s = source;  // a copy the stores below cannot alias
  int i = 0;
#if defined(__SSE2__)
  const auto lane = [&](int byte) {
    const uint32_t pair = byte % 2 == 0 ? s.rb : s.ag;
    return static_cast<short>(byte < 2 ? pair & 0xffffu : pair >> 16);
  };
  // Bytes 0..3 of a pixel: rb holds bytes 0 and 2, ag bytes 1 and 3.
  const short b0 = lane(0), b1 = lane(1), b2 = lane(2), b3 = lane(3);
  const __m128i add = _mm_set_epi16(b3, b2, b1, b0, b3, b2, b1, b0);
  const __m128i keep = _mm_set1_epi16(static_cast<short>(s.keep));
  const __m128i zero = _mm_setzero_si128();
  for (; i + 4 <= n; i += 4) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep), add);
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep), add);
    lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) p[i] = Over(p[i], s);
}

// floor(n / d) for d > 0.
int64_t FloorDiv(int64_t n, int64_t d) {
  const int64_t q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}

// A vertex coordinate cut to a whole pixel toward zero, as SDL does. Far-off values are held
// at a bound that keeps the sums below exact in 64 bits; NaN has no pixel.
bool ToPixel(float v, int64_t& out) {
  constexpr float kLimit = 4194304.f;  // 2^22 pixels
  if (std::isnan(v)) return false;
  out = static_cast<int64_t>(std::clamp(v, -kLimit, kLimit));
  return true;
}

struct Point {
  int64_t x, y;
};

// The most corners a polygon is filled with as one; more go as triangles.
constexpr int kMaxConvex = 256;

// Whether the edge from p to q keeps the pixel centres that lie exactly on it: a top edge
// (horizontal, the inside below) or a left one (the inside to its right). `clockwise` is the
// winding as seen with y down.
bool KeepsCentresOnIt(Point p, Point q, bool clockwise) {
  if (clockwise) return (p.y == q.y && p.x < q.x) || q.y < p.y;
  return (p.y == q.y && q.x < p.x) || p.y < q.y;
}

// floor(n / d), d > 0, for a numerator that moves by the same step from one row to the next:
// kept as quotient and remainder, so a row costs no division.
struct FloorTracker {
  int64_t q = 0, m = 0, d = 1, stepQ = 0, stepM = 0;
  void Start(int64_t n, int64_t divisor, int64_t step) {
    d = divisor;
    q = FloorDiv(n, d);
    m = n - q * d;
    stepQ = FloorDiv(step, d);
    stepM = step - stepQ * d;
  }
  void Next() {
    q += stepQ;
    m += stepM;
    if (m >= d) {
      m -= d;
      ++q;
    }
  }
};

// The edge function of one edge in doubled coordinates (pixel centres at odd values), made
// positive inside: a * X + c on the current row, c moving by `rowStep` from row to row. A pixel
// x is in when a * (2x + 1) + c + bias >= 0, that is 2a * x >= -n with n = c + bias + a:
// from -floor(n / 2a) on where a > 0, up to floor(n / -2a) where a < 0.
struct Edge {
  int64_t a = 0, c = 0, rowStep = 0, bias = 0;
  FloorTracker bound;

  void Start(Point p, Point q, int64_t sign, bool clockwise, int64_t firstRowY) {
    a = -sign * (q.y - p.y);
    const int64_t b = sign * (q.x - p.x);
    c = b * (firstRowY - p.y) - a * p.x;
    rowStep = 2 * b;
    bias = KeepsCentresOnIt(p, q, clockwise) ? 0 : -1;
    if (a != 0) bound.Start(c + bias + a, 2 * (a > 0 ? a : -a), rowStep);
  }
  // Narrows [from, to] to the pixels of the current row inside the edge.
  bool Narrow(int64_t& from, int64_t& to) const {
    if (a > 0)
      from = std::max(from, -bound.q);
    else if (a < 0)
      to = std::min(to, bound.q);
    else if (c + bias < 0)
      return false;
    return from <= to;
  }
  void NextRow() {
    c += rowStep;
    if (a != 0) bound.Next();
  }
};

// Calls fill(y, from, to) for every row of [firstRow, endRow) that has pixels inside all
// three edges, from and to inclusive within [firstColumn, lastColumn].
template <typename Fill>
void ForEachSpan(Edge (&e)[3], int64_t firstRow, int64_t endRow, int64_t firstColumn,
                 int64_t lastColumn, Fill&& fill) {
  for (int64_t y = firstRow; y < endRow; ++y) {
    int64_t from = firstColumn, to = lastColumn;
    if (e[0].Narrow(from, to) && e[1].Narrow(from, to) && e[2].Narrow(from, to)) fill(y, from, to);
    e[0].NextRow();
    e[1].NextRow();
    e[2].NextRow();
  }
}

}  // namespace

bool SurfaceRaster::CanDrawInto(const SDL_Surface* surface) {
  if (!surface || !surface->pixels || !surface->format || SDL_MUSTLOCK(surface)) return false;
  const SDL_PixelFormat& f = *surface->format;
  if (f.BytesPerPixel != 4 || f.Rloss || f.Gloss || f.Bloss) return false;
  if (f.Amask && f.Aloss) return false;
  if (f.Rshift % 8 || f.Gshift % 8 || f.Bshift % 8 || (f.Amask && f.Ashift % 8)) return false;
  return surface->pitch % 4 == 0;
}

void SurfaceRaster::Target(SDL_Surface* surface) {
  surface_ = CanDrawInto(surface) ? surface : nullptr;
  clip_ = SDL_Rect{0, 0, surface_ ? surface_->w : 0, surface_ ? surface_->h : 0};
  if (!surface_) return;
  const SDL_PixelFormat& f = *surface_->format;
  rShift_ = f.Rshift;
  gShift_ = f.Gshift;
  bShift_ = f.Bshift;
  hasAlpha_ = f.Amask != 0;
  // Without alpha the spare byte is the one no colour uses; it is blended like the rest.
  aShift_ = hasAlpha_ ? f.Ashift : 48 - rShift_ - gShift_ - bShift_;
}

void SurfaceRaster::SetClip(const SDL_Rect* rect) {
  const SDL_Rect whole{0, 0, surface_ ? surface_->w : 0, surface_ ? surface_->h : 0};
  if (!rect || !SDL_IntersectRect(rect, &whole, &clip_))
    clip_ = rect ? SDL_Rect{0, 0, 0, 0} : whole;
}

uint32_t SurfaceRaster::Pack(SDL_Color c) const {
  return static_cast<uint32_t>(c.r) << rShift_ | static_cast<uint32_t>(c.g) << gShift_ |
         static_cast<uint32_t>(c.b) << bShift_ |
         static_cast<uint32_t>(hasAlpha_ ? c.a : 0) << aShift_;
}

uint32_t* SurfaceRaster::Row(int y) const {
  return reinterpret_cast<uint32_t*>(static_cast<std::uint8_t*>(surface_->pixels) +
                                     static_cast<std::ptrdiff_t>(y) * surface_->pitch);
}

void SurfaceRaster::Fill(const SDL_Rect& rect, SDL_Color color) {
  FillRect(rect, color, false);
}

void SurfaceRaster::FillRect(const SDL_Rect& rect, SDL_Color color, bool blend) {
  SDL_Rect r;
  if (!surface_ || !SDL_IntersectRect(&rect, &clip_, &r)) return;
  if (blend && color.a == 0) return;
  if (!blend || color.a == 255) {
    const uint32_t packed = Pack(color);
    for (int y = r.y; y < r.y + r.h; ++y) FillSpan(Row(y) + r.x, r.w, packed);
    return;
  }
  const Source source(Pack(SDL_Color{color.r, color.g, color.b, 255}), color.a);
  for (int y = r.y; y < r.y + r.h; ++y) BlendSpan(Row(y) + r.x, r.w, source);
}

bool SurfaceRaster::AsRectangle(const SDL_Vertex* v, const int* previous, const int* current,
                                SDL_Rect& rect) const {
  int shared = 0;
  for (int i = 0; i < 3; ++i)
    shared += previous[i] == current[0] || previous[i] == current[1] || previous[i] == current[2];
  if (shared != 2) return false;
  auto at = [&](int index) { return v[index].position; };
  // The rectangle's top-left and bottom-right corners, both in the current triangle.
  int topLeft = -1, bottomRight = -1;
  for (int i = 0; i < 3; ++i) {
    const SDL_FPoint p = at(current[i]);
    bool least = true, most = true;
    for (int j = 0; j < 3; ++j) {
      const SDL_FPoint q = at(current[j]);
      least = least && p.x <= q.x && p.y <= q.y;
      most = most && p.x >= q.x && p.y >= q.y;
    }
    if (least && topLeft < 0) topLeft = current[i];
    if (most && bottomRight < 0) bottomRight = current[i];
  }
  if (topLeft < 0 || bottomRight < 0 || topLeft == bottomRight) return false;
  const SDL_FPoint a = at(topLeft), b = at(bottomRight);
  auto isOtherCorner = [&](int index) {
    const SDL_FPoint c = at(index);
    return (c.x == a.x && c.y == b.y) || (c.y == a.y && c.x == b.x);
  };
  auto notADiagonalEnd = [&](const int* triangle) {
    for (int i = 0; i < 3; ++i)
      if (triangle[i] != topLeft && triangle[i] != bottomRight) return triangle[i];
    return triangle[2];
  };
  const int third = notADiagonalEnd(current), fourth = notADiagonalEnd(previous);
  if (!isOtherCorner(third) || !isOtherCorner(fourth)) return false;
  auto same = [](SDL_Color x, SDL_Color y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  };
  const SDL_Color color = v[topLeft].color;
  if (!same(color, v[bottomRight].color) || !same(color, v[third].color) ||
      !same(color, v[fourth].color))
    return false;
  const float w = b.x - a.x, h = b.y - a.y;
  if (w == 0.f || h == 0.f) {
    rect = SDL_Rect{0, 0, 0, 0};  // nothing to fill, and nothing of its triangles either
    return true;
  }
  int64_t x = 0, y = 0, iw = 0, ih = 0;
  if (!ToPixel(a.x, x) || !ToPixel(a.y, y) || !ToPixel(w, iw) || !ToPixel(h, ih)) return false;
  rect =
      SDL_Rect{static_cast<int>(x), static_cast<int>(y), static_cast<int>(std::max<int64_t>(iw, 1)),
               static_cast<int>(std::max<int64_t>(ih, 1))};
  return true;
}

void SurfaceRaster::FillTriangles(const SDL_Vertex* vertices, int vertexCount, const int* indices,
                                  std::size_t indexCount, bool blend) {
  if (!surface_ || clip_.w <= 0 || clip_.h <= 0) return;
  auto valid = [&](const int* t) {
    return t[0] >= 0 && t[0] < vertexCount && t[1] >= 0 && t[1] < vertexCount && t[2] >= 0 &&
           t[2] < vertexCount;
  };
  // As SDL pairs them: each triangle with the one before it, unless that one went into a
  // rectangle already.
  const int* previous = nullptr;
  for (std::size_t i = 0; i + 3 <= indexCount; i += 3) {
    const int* current = indices + i;
    if (!valid(current)) continue;
    if (!previous) {
      previous = current;
      continue;
    }
    SDL_Rect rect;
    if (AsRectangle(vertices, previous, current, rect)) {
      if (rect.w > 0) FillRect(rect, vertices[current[0]].color, true);
      previous = nullptr;
      continue;
    }
    FillTriangle(vertices[previous[0]], vertices[previous[1]], vertices[previous[2]], blend);
    previous = current;
  }
  if (previous)
    FillTriangle(vertices[previous[0]], vertices[previous[1]], vertices[previous[2]], blend);
}

void SurfaceRaster::FillTriangle(const SDL_Vertex& v0, const SDL_Vertex& v1, const SDL_Vertex& v2,
                                 bool blend) {
  Point p[3];
  const SDL_Vertex* v[3] = {&v0, &v1, &v2};
  for (int i = 0; i < 3; ++i) {
    if (!ToPixel(v[i]->position.x, p[i].x) || !ToPixel(v[i]->position.y, p[i].y)) return;
  }
  // Doubled, so that pixel centres fall on odd whole numbers.
  for (Point& q : p) q = {2 * q.x, 2 * q.y};
  int64_t area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
  if (area == 0) return;
  const bool clockwise = area > 0;
  const int64_t sign = clockwise ? 1 : -1;
  area *= sign;

  // Rows and columns of the bounding box, within the clip.
  const int64_t minX = std::min({p[0].x, p[1].x, p[2].x}) / 2;
  const int64_t maxX = std::max({p[0].x, p[1].x, p[2].x}) / 2;
  const int64_t minY = std::min({p[0].y, p[1].y, p[2].y}) / 2;
  const int64_t maxY = std::max({p[0].y, p[1].y, p[2].y}) / 2;
  const int64_t firstRow = std::max<int64_t>(minY, clip_.y);
  const int64_t endRow = std::min<int64_t>(maxY, clip_.y + clip_.h);
  const int64_t firstColumn = std::max<int64_t>(minX, clip_.x);
  const int64_t lastColumn = std::min<int64_t>(maxX, clip_.x + clip_.w) - 1;
  if (firstRow >= endRow || firstColumn > lastColumn) return;

  // Edge i faces vertex i, so its function weighs that vertex's colour.
  const int64_t firstY = 2 * firstRow + 1;
  Edge e[3];
  e[0].Start(p[1], p[2], sign, clockwise, firstY);
  e[1].Start(p[2], p[0], sign, clockwise, firstY);
  e[2].Start(p[0], p[1], sign, clockwise, firstY);

  const SDL_Color c[3] = {v0.color, v1.color, v2.color};
  auto same = [](SDL_Color x, SDL_Color y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  };
  const bool uniform = same(c[0], c[1]) && same(c[1], c[2]);

  if (uniform) {
    if (blend && c[0].a == 0) return;
    if (!blend || c[0].a == 255) {
      const uint32_t packed = Pack(c[0]);
      ForEachSpan(
          e, firstRow, endRow, firstColumn, lastColumn, [&](int64_t y, int64_t from, int64_t to) {
            FillSpan(Row(static_cast<int>(y)) + from, static_cast<int>(to - from + 1), packed);
          });
    } else {
      const Source source(Pack(SDL_Color{c[0].r, c[0].g, c[0].b, 255}), c[0].a);
      ForEachSpan(
          e, firstRow, endRow, firstColumn, lastColumn, [&](int64_t y, int64_t from, int64_t to) {
            BlendSpan(Row(static_cast<int>(y)) + from, static_cast<int>(to - from + 1), source);
          });
    }
    return;
  }

  // A colour per vertex: each channel is the weights' mean of the vertices' channels, cut
  // down to a whole value, as SDL takes it. sums[k] = perX[k] * X + atFirstRow[k] + rows *
  // perRow[k] is channel k times the doubled area.
  auto channel = [&](int i, int k) -> int64_t {
    return k == 0 ? c[i].r : k == 1 ? c[i].g : k == 2 ? c[i].b : c[i].a;
  };
  int64_t perX[4], perRow[4], atFirstRow[4];
  for (int k = 0; k < 4; ++k) {
    perX[k] = perRow[k] = atFirstRow[k] = 0;
    for (int i = 0; i < 3; ++i) {
      perX[k] += e[i].a * channel(i, k);
      perRow[k] += e[i].rowStep * channel(i, k);
      atFirstRow[k] += e[i].c * channel(i, k);
    }
  }
  // Inside, every weight is at least 0, so each sum is too and its quotient is its floor:
  // kept as quotient and remainder from pixel to pixel, a span costs a division a channel.
  FloorTracker channels[4];
  ForEachSpan(
      e, firstRow, endRow, firstColumn, lastColumn, [&](int64_t y, int64_t from, int64_t to) {
        uint32_t* row = Row(static_cast<int>(y));
        for (int k = 0; k < 4; ++k)
          channels[k].Start(perX[k] * (2 * from + 1) + atFirstRow[k] + (y - firstRow) * perRow[k],
                            area, 2 * perX[k]);
        for (int64_t x = from; x <= to; ++x) {
          const SDL_Color pixel{
              static_cast<Uint8>(channels[0].q), static_cast<Uint8>(channels[1].q),
              static_cast<Uint8>(channels[2].q), static_cast<Uint8>(channels[3].q)};
          for (FloorTracker& tracker : channels) tracker.Next();
          uint32_t& d = row[x];
          if (!blend || pixel.a == 255)
            d = Pack(pixel);
          else if (pixel.a != 0)
            d = Over(d, Source(Pack(SDL_Color{pixel.r, pixel.g, pixel.b, 255}), pixel.a));
        }
      });
}

bool SurfaceRaster::FanHasRectangle(const SDL_Vertex* v, const int* indices,
                                    std::size_t indexCount) const {
  // Paired as FillTriangles pairs them. Two triangles make a rectangle only where two
  // corners of the second share an x or a y, which is rare outside rectangles.
  const int* previous = nullptr;
  for (std::size_t i = 0; i + 3 <= indexCount; i += 3) {
    const int* current = indices + i;
    if (previous) {
      const SDL_FPoint a = v[current[0]].position, b = v[current[1]].position,
                       c = v[current[2]].position;
      SDL_Rect rect;
      if ((a.x == b.x || a.x == c.x || b.x == c.x || a.y == b.y || a.y == c.y || b.y == c.y) &&
          AsRectangle(v, previous, current, rect))
        return true;
    }
    previous = current;
  }
  return false;
}

void SurfaceRaster::FillConvex(const SDL_Vertex* vertices, int vertexCount, int first, int count,
                               const int* indices, std::size_t indexCount, bool blend) {
  if (!surface_ || clip_.w <= 0 || clip_.h <= 0) return;
  const auto asTriangles = [&] {
    FillTriangles(vertices, vertexCount, indices, indexCount, blend);
  };
  if (count < 4 || count > kMaxConvex || first < 0 || first + count > vertexCount ||
      indexCount != static_cast<std::size_t>(count - 2) * 3 ||
      FanHasRectangle(vertices, indices, indexCount))
    return asTriangles();
  const SDL_Vertex* v = vertices + first;
  const SDL_Color color = v[0].color;
  // Doubled whole pixels, as FillTriangle takes them.
  Point p[kMaxConvex];
  for (int i = 0; i < count; ++i) {
    const SDL_Color ci = v[i].color;
    if (ci.r != color.r || ci.g != color.g || ci.b != color.b || ci.a != color.a)
      return asTriangles();
    if (!ToPixel(v[i].position.x, p[i].x) || !ToPixel(v[i].position.y, p[i].y))
      return asTriangles();
    p[i] = {2 * p[i].x, 2 * p[i].y};
  }
  if (blend && color.a == 0) return;

  // With no rectangle among them the triangles are filled one by one, and a pixel gets the
  // colour once for each triangle it lies in, in whatever order. So the fan goes in runs of
  // triangles that turn the same way (cut to whole pixels, a round outline turns back here
  // and there), each run as one polygon where it can be, a turn back as its own triangle.
  const auto fillRun = [&](int from, int to, int64_t sign) {  // triangles [from, to)
    if (sign == 0) return;                                    // all flat
    if (to - from >= 2 && FillFan(p, from, to, sign, color, blend)) return;
    for (int i = from; i < to; ++i) FillTriangle(v[0], v[i], v[i + 1], blend);
  };
  int runStart = 1;
  int64_t runSign = 0;
  for (int i = 1; i + 1 < count; ++i) {
    const int64_t turn =
        (p[i].x - p[0].x) * (p[i + 1].y - p[0].y) - (p[i].y - p[0].y) * (p[i + 1].x - p[0].x);
    const int64_t sign = turn > 0 ? 1 : turn < 0 ? -1 : 0;
    if (sign != 0 && runSign != 0 && sign != runSign) {
      fillRun(runStart, i, runSign);
      runStart = i;
    }
    if (sign != 0) runSign = sign;
  }
  fillRun(runStart, count - 1, runSign);
}

bool SurfaceRaster::FillFan(const void* doubled, int from, int to, std::int64_t sign,
                            SDL_Color color, bool blend) {
  // The polygon of the triangles (0, i, i + 1) for i in [from, to).
  const auto* points = static_cast<const Point*>(doubled);
  const int count = to - from + 2;
  const auto at = [&](int k) { return k == 0 ? points[0] : points[from + k - 1]; };

  // Triangles that all turn the same way cover each point of their outline once where it
  // goes round once, as it does when it is monotone in y: going round it, y turns from
  // rising to falling and back once. Then a row of it is one span.
  int64_t firstYSign = 0, lastYSign = 0;
  int yTurns = 0;
  for (int k = 0; k < count; ++k) {
    const int64_t dy = at((k + 1) % count).y - at(k).y;
    if (dy == 0) continue;
    const int64_t ySign = dy > 0 ? 1 : -1;
    if (lastYSign != 0 && ySign != lastYSign) ++yTurns;
    if (firstYSign == 0) firstYSign = ySign;
    lastYSign = ySign;
  }
  if (firstYSign != lastYSign) ++yTurns;
  if (yTurns > 2) return false;

  int top = 0;
  int64_t minX = at(0).x, maxX = minX, minY = at(0).y, maxY = minY;
  for (int k = 1; k < count; ++k) {
    const Point q = at(k);
    if (q.y < at(top).y) top = k;
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  const int64_t firstRow = std::max<int64_t>(minY / 2, clip_.y);
  const int64_t endRow = std::min<int64_t>(maxY / 2, clip_.y + clip_.h);
  const int64_t firstColumn = std::max<int64_t>(minX / 2, clip_.x);
  const int64_t lastColumn = std::min<int64_t>(maxX / 2, clip_.x + clip_.w) - 1;
  if (firstRow >= endRow || firstColumn > lastColumn) return true;

  // Each row lies across one edge of either side, down from the top vertex: those two edges
  // decide its pixels as the triangles do, the one a centre on either lies on keeping it or
  // not as there. Centres (odd) never share a row with a vertex (even).
  const bool clockwise = sign > 0;
  struct Side {
    int at, step, left;
    int64_t bottom;
    bool live;
    Edge edge;
  };
  Side sides[2] = {{top, 1, count, 0, false, Edge{}}, {top, count - 1, count, 0, false, Edge{}}};
  const auto reach = [&](Side& side, int64_t rowY) {
    if (side.live && side.bottom > rowY) {
      side.edge.NextRow();
      return true;
    }
    side.live = false;
    while (side.left > 0) {
      const int next = (side.at + side.step) % count;
      --side.left;
      const Point a = at(side.at), b = at(next);
      side.at = next;
      if (std::max(a.y, b.y) > rowY) {
        side.bottom = std::max(a.y, b.y);
        // In the polygon's own order, as the triangles hold the edge.
        if (side.step == 1)
          side.edge.Start(a, b, sign, clockwise, rowY);
        else
          side.edge.Start(b, a, sign, clockwise, rowY);
        side.live = true;
        return true;
      }
    }
    return false;
  };
  const auto spans = [&](auto&& fill) {
    for (int64_t y = firstRow; y < endRow; ++y) {
      const int64_t rowY = 2 * y + 1;
      if (!reach(sides[0], rowY) || !reach(sides[1], rowY)) return;
      int64_t left = firstColumn, right = lastColumn;
      if (sides[0].edge.Narrow(left, right) && sides[1].edge.Narrow(left, right))
        fill(Row(static_cast<int>(y)) + left, static_cast<int>(right - left + 1));
    }
  };
  if (!blend || color.a == 255) {
    const uint32_t packed = Pack(color);
    spans([&](uint32_t* row, int n) { FillSpan(row, n, packed); });
  } else {
    const Source source(Pack(SDL_Color{color.r, color.g, color.b, 255}), color.a);
    spans([&](uint32_t* row, int n) { BlendSpan(row, n, source); });
  }
  return true;
}

void SurfaceRaster::Blit(const SDL_Surface& image, int x, int y, SDL_Color tint, bool mirrorX) {
  if (!surface_ || tint.a == 0 || !image.pixels || !image.format || SDL_MUSTLOCK(&image)) return;
  const SDL_PixelFormat& f = *image.format;
  if (f.BytesPerPixel != 4 || !f.Amask || f.Rloss || f.Gloss || f.Bloss || f.Aloss) return;
  SDL_Rect r;
  const SDL_Rect placed{x, y, image.w, image.h};
  if (!SDL_IntersectRect(&placed, &clip_, &r)) return;
  const uint32_t tinted = Pack(SDL_Color{tint.r, tint.g, tint.b, 255});
  for (int row = r.y; row < r.y + r.h; ++row) {
    const auto* src =
        reinterpret_cast<const uint32_t*>(static_cast<const std::uint8_t*>(image.pixels) +
                                          static_cast<std::ptrdiff_t>(row - y) * image.pitch);
    uint32_t* dst = Row(row);
    for (int column = r.x; column < r.x + r.w; ++column) {
      const int at = mirrorX ? image.w - 1 - (column - x) : column - x;
      const uint32_t s = src[at];
      const uint32_t alpha = Div255(((s & f.Amask) >> f.Ashift) * tint.a);
      if (alpha == 0) continue;
      // Glyphs are white: their colour is the tint's.
      const uint32_t color =
          (s | f.Amask) == 0xffffffffu
              ? tinted
              : Pack(SDL_Color{static_cast<Uint8>(Div255(((s & f.Rmask) >> f.Rshift) * tint.r)),
                               static_cast<Uint8>(Div255(((s & f.Gmask) >> f.Gshift) * tint.g)),
                               static_cast<Uint8>(Div255(((s & f.Bmask) >> f.Bshift) * tint.b)),
                               255});
      dst[column] = alpha == 255 ? color : Over(dst[column], Source(color, alpha));
    }
  }
}

void SurfaceRaster::BlendCoverage(const std::uint8_t* coverage, int pitch, int width, int height,
                                  int x, int y, SDL_Color color, bool mirrorX) {
  if (!surface_ || !coverage || color.a == 0 || width <= 0 || height <= 0) return;
  SDL_Rect r;
  const SDL_Rect placed{x, y, width, height};
  if (!SDL_IntersectRect(&placed, &clip_, &r)) return;
  const uint32_t opaque = Pack(SDL_Color{color.r, color.g, color.b, 255});
  for (int row = r.y; row < r.y + r.h; ++row) {
    const std::uint8_t* src = coverage + static_cast<std::ptrdiff_t>(row - y) * pitch;
    uint32_t* dst = Row(row);
    for (int column = r.x; column < r.x + r.w; ++column) {
      const int at = mirrorX ? width - 1 - (column - x) : column - x;
      const uint32_t alpha = Div255(uint32_t{src[at]} * color.a);
      if (alpha == 0) continue;
      dst[column] = alpha == 255 ? opaque : Over(dst[column], Source(opaque, alpha));
    }
  }
}

}  // namespace engine
