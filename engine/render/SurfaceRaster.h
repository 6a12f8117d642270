#pragma once
// Draws straight into a surface of 32-bit pixels: the offscreen picture of headless runs and
// screenshots, or a window drawn by SDL's software renderer. Doing it here, instead of through
// SDL_RenderGeometry, spares the temporary surface SDL makes for every blended triangle and
// its per-pixel test over the triangle's bounding box.
//
// The pixels covered are the ones SDL's software renderer covers, so a picture does not depend
// on the path that drew it: a vertex is cut to a whole pixel, a pixel belongs to a triangle
// when its centre lies inside, and an edge that two triangles share belongs to one of them
// (the top-left rule). Two triangles in a row that make an axis-aligned rectangle of one
// colour, the second holding its top-left and bottom-right corners, are filled as that
// rectangle, as SDL does: corner and size cut to whole pixels, at least one pixel each way.
//
// Triangles are filled span by span. Blending is source over destination, each channel (alpha
// included) rounded exactly to 8 bits. Nothing here allocates.

#include <cstddef>
#include <cstdint>

#include <SDL_pixels.h>
#include <SDL_rect.h>
#include <SDL_render.h>
#include <SDL_surface.h>

namespace engine {

class SurfaceRaster {
 public:
  // Whether `surface` can be drawn here: 4 bytes a pixel with 8-bit channels on byte
  // boundaries, and pixels that need no lock.
  static bool CanDrawInto(const SDL_Surface* surface);

  // Draws into `surface` from now on (nullptr, or one it cannot draw into: nowhere), with the
  // clip reset to the whole of it.
  void Target(SDL_Surface* surface);
  SDL_Surface* target() const { return surface_; }
  // Limits drawing to `rect` within the surface; nullptr lifts the limit.
  void SetClip(const SDL_Rect* rect);

  // Writes `color` over `rect` as it stands, alpha included.
  void Fill(const SDL_Rect& rect, SDL_Color color);
  // Blends `color` over `rect`, or writes it as it stands when `blend` is false.
  void FillRect(const SDL_Rect& rect, SDL_Color color, bool blend);
  // The triangles `indices` makes of `vertices`, three indices each, in order; a triangle with
  // an index outside the vertices is left out.
  void FillTriangles(const SDL_Vertex* vertices, int vertexCount, const int* indices,
                     std::size_t indexCount, bool blend);
  // A convex polygon of one colour, vertices[first] to vertices[first + count - 1] in order,
  // whose triangle fan from its first vertex `indices` holds: the pixels FillTriangles covers
  // for those triangles, filled a row at a time between the polygon's two sides instead of
  // triangle by triangle, in runs where the outline cut to whole pixels turns back. Where two
  // of them make a rectangle they are filled as FillTriangles fills them.
  void FillConvex(const SDL_Vertex* vertices, int vertexCount, int first, int count,
                  const int* indices, std::size_t indexCount, bool blend);
  // `image` (32-bit pixels, 8-bit channels with alpha) with its top-left corner at (x, y), its
  // colour and alpha scaled by `tint`, blended; `mirrorX` turns it left for right in place.
  void Blit(const SDL_Surface& image, int x, int y, SDL_Color tint, bool mirrorX);
  // `color` blended through a coverage image of `width` x `height` (one byte a pixel, rows
  // `pitch` bytes apart) with its top-left corner at (x, y): each pixel as a white image of
  // that alpha tinted by `color` would be. `mirrorX` turns the image left for right in place.
  void BlendCoverage(const std::uint8_t* coverage, int pitch, int width, int height, int x, int y,
                     SDL_Color color, bool mirrorX);

 private:
  std::uint32_t Pack(SDL_Color c) const;
  std::uint32_t* Row(int y) const;
  void FillTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, bool blend);
  // The triangles (0, i, i + 1) for i in [from, to) of `doubled` (the fan's corners in doubled
  // whole pixels), all turning as `sign` says, as one polygon a span a row; false, filling
  // nothing, when their outline does not allow it.
  bool FillFan(const void* doubled, int from, int to, std::int64_t sign, SDL_Color color,
               bool blend);
  // Whether FillTriangles would fill two triangles of the fan as one rectangle.
  bool FanHasRectangle(const SDL_Vertex* vertices, const int* indices,
                       std::size_t indexCount) const;
  // The rectangle two triangles make, as described above; false when they make none.
  bool AsRectangle(const SDL_Vertex* vertices, const int* previous, const int* current,
                   SDL_Rect& rect) const;

  SDL_Surface* surface_ = nullptr;
  SDL_Rect clip_{0, 0, 0, 0};
  // The byte each channel sits in, counted in bits, and whether alpha is stored.
  int rShift_ = 0, gShift_ = 8, bShift_ = 16, aShift_ = 24;
  bool hasAlpha_ = true;
};

}  // namespace engine
