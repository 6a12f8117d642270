// Drawing straight into surfaces: the pixels covered against SDL's own software renderer, the
// fill rule, exact blending, text-style blits, pixel layouts and input that must not hurt.

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/SurfaceRaster.h"

namespace {

using engine::SurfaceRaster;

// Checks SurfaceRaster by drawing into small 32-bit surfaces in memory and reading the pixels
// back. The expected picture comes from SDL's software renderer through SideBySide, from a second
// draw by SurfaceRaster itself, or from the rounded source-over formula written out in a test. A
// surface is cleared before it is drawn on, and Target comes before SetClip and the drawing calls.
// The surfaces own their pixels and outlive the rasters that draw into them. Comparing loops run
// over kW by kH, so surfaces compared that way must keep the default size.
constexpr int kW = 64, kH = 48;

// SDL allocated the surface and its pixels, so SDL has to free them. Drawing code gets the bare
// pointer through get() while ownership stays with the unique_ptr.
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface MakeSurface(Uint32 format = SDL_PIXELFORMAT_RGBA32, int w = kW, int h = kH) {
  return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
}

// Reads four bytes per pixel, so it suits the 32-bit formats and not RGB565. There is no bounds
// check: x and y must lie inside the surface. For a format without alpha SDL_GetRGBA reports alpha
// 255.
SDL_Color ColorAt(const SDL_Surface& s, int x, int y) {
  Uint32 pixel = 0;
  // The pitch is the length of a row in bytes and may exceed 4 * width, so it must not be worked
  // out from the width. With a pitch of 256, pixel (3, 5) starts at 5 * 256 + 4 * 3 = 1292.
  const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y) * s.pitch + std::ptrdiff_t{4} * x;
  SDL_memcpy(&pixel, static_cast<const Uint8*>(s.pixels) + at, 4);
  SDL_Color c;
  SDL_GetRGBA(pixel, s.format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

// SDL_FillRect stores the mapped value without blending, so the alpha of `c` lands in the surface
// as given, which the blending test needs for its destination alpha.
void Clear(SDL_Surface& s, SDL_Color c) {
  SDL_FillRect(&s, nullptr, SDL_MapRGBA(s.format, c.r, c.g, c.b, c.a));
}

// The texture coordinates stay at zero because the triangles here are drawn without a texture.
SDL_Vertex Vertex(float x, float y, SDL_Color c) {
  return SDL_Vertex{SDL_FPoint{x, y}, c, SDL_FPoint{0.f, 0.f}};
}

// Draws the same triangles with SDL's software renderer and with SurfaceRaster, each over a
// surface cleared to `under`, with the same clip.
struct SideBySide {
  // Same size and format on both sides, so a difference comes from the drawing. One SideBySide can
  // serve many triangles since Draw clears both surfaces first.
  Surface sdl = MakeSurface(), ours = MakeSurface();

  // Returns void because ASSERT_NE needs that. A failed assertion leaves Draw alone, not the
  // calling test, with both surfaces just cleared.
  void Draw(const std::vector<SDL_Vertex>& v, const std::vector<int>& indices, bool blend,
            SDL_Color under, const SDL_Rect* clip = nullptr) {
    Clear(*sdl, under);
    Clear(*ours, under);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdl.get());
    ASSERT_NE(r, nullptr) << SDL_GetError();
    SDL_RenderSetClipRect(r, clip);
    // With no texture SDL_RenderGeometry takes its blend mode from the renderer's draw state, so
    // it must be set before the call.
    SDL_SetRenderDrawBlendMode(r, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
    // Runs any commands SDL still holds in a batch, so the pixels have reached the surface before
    // the renderer is destroyed. The surface itself stays with its unique_ptr.
    SDL_RenderFlush(r);
    SDL_DestroyRenderer(r);
    SurfaceRaster raster;
    raster.Target(ours.get());
    raster.SetClip(clip);
    raster.FillTriangles(v.data(), static_cast<int>(v.size()), indices.data(), indices.size(),
                         blend);
  }

  // How many pixels differ by more than `tolerance` in some channel.
  int Differences(int tolerance = 0, std::string* first = nullptr) const {
    // Counts pixels, not channels: one that is off in three channels adds one. A difference equal
    // to the tolerance still passes, so with 3 a channel may read 100 against 103 but not 104.
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const SDL_Color a = ColorAt(*sdl, x, y), b = ColorAt(*ours, x, y);
        auto off = [&](Uint8 p, Uint8 q) { return std::abs(int(p) - int(q)) > tolerance; };
        if (off(a.r, b.r) || off(a.g, b.g) || off(a.b, b.b) || off(a.a, b.a)) {
          // Keeps the first difference in row order, top row first, and leaves `first` untouched
          // when the pictures match.
          if (first && n == 0)
            *first = "at (" + std::to_string(x) + ", " + std::to_string(y) + ") SDL " +
                     std::to_string(a.r) + "," + std::to_string(a.g) + "," + std::to_string(a.b) +
                     "," + std::to_string(a.a) + " ours " + std::to_string(b.r) + "," +
                     std::to_string(b.g) + "," + std::to_string(b.b) + "," + std::to_string(b.a);
          ++n;
        }
      }
    return n;
  }
};

// Opaque, with three unlike channels, so swapped channels or a pixel left undrawn show up in a
// comparison.
constexpr SDL_Color kUnder{10, 20, 30, 255};

// The corner cases of the fill rule and of cutting vertices to pixels, one triangle each.
TEST(SurfaceRaster, CoversThePixelsOfSdlsSoftwareRendererInTheCornerCases) {
  struct Case {
    const char* name;
    // Corners in pixels, some of them fractional or negative. Cutting toward zero turns 3.9 into 3
    // and -6.7 into -6, where rounding down would give -7 and move the edge. The degenerate case
    // has its three corners on one line, so its area is zero.
    float x0, y0, x1, y1, x2, y2;
  } cases[] = {
      {"flat top, clockwise", 4, 4, 30, 4, 10, 30},
      {"flat top, anticlockwise", 4, 4, 10, 30, 30, 4},
      {"flat bottom", 20, 2, 40, 40, 2, 40},
      {"vertical left edge", 5, 5, 5, 40, 35, 22},
      {"fractions cut toward zero", 3.9f, 4.99f, 30.5f, 7.01f, 12.2f, 33.7f},
      {"negative corner cut toward zero", -6.7f, -3.2f, 40.4f, 10.1f, 8.8f, 44.9f},
      {"thin sliver", 1, 1, 60, 3, 61, 4},
      {"one pixel", 10, 10, 11, 10, 10, 11},
      {"beyond every side", -80, -60, 200, 10, 20, 150},
      {"all outside", -30, -30, -10, -30, -20, -5},
      {"degenerate", 5, 5, 20, 20, 35, 35},
  };
  SideBySide draw;
  const SDL_Color red{200, 30, 40, 255};
  for (const Case& c : cases) {
    // One opaque colour without blending leaves no room for rounding, so the tolerance can be 0
    // and a difference means a pixel covered on one side alone.
    draw.Draw({Vertex(c.x0, c.y0, red), Vertex(c.x1, c.y1, red), Vertex(c.x2, c.y2, red)},
              {0, 1, 2}, false, kUnder);
    std::string where;
    EXPECT_EQ(draw.Differences(0, &where), 0) << c.name << ": " << where;
  }
}

TEST(SurfaceRaster, CoversThePixelsOfSdlsSoftwareRendererForRandomTriangles) {
  // The fixed seed repeats the same sequence in each run, so the triangle number in a failure
  // message can be looked up again with the same build.
  std::mt19937 random(7);
  // Corners may fall up to 16 pixels outside the surface, so triangles cut by its sides are mixed
  // with whole ones.
  std::uniform_real_distribution<float> x(-16.f, kW + 16.f), y(-16.f, kH + 16.f);
  std::uniform_int_distribution<int> channel(0, 255);
  SideBySide draw;
  // Covers columns 7 to 47 and rows 5 to 37, leaving a margin on all four sides where a clipped
  // triangle must not show.
  const SDL_Rect clip{7, 5, 41, 33};
  for (int i = 0; i < 300; ++i) {
    // The periods 3 and 4 share no factor, so the two choices meet in every combination within 12
    // triangles: number 7 is both shaded and clipped, number 0 neither.
    const bool shaded = i % 3 == 1, clipped = i % 4 == 3;
    SDL_Color c[3];
    for (SDL_Color& k : c) {
      k = SDL_Color{static_cast<Uint8>(channel(random)), static_cast<Uint8>(channel(random)),
                    static_cast<Uint8>(channel(random)), 255};
      // The channels are drawn from the generator even when they are thrown away here, so flat and
      // shaded triangles use up equally many colour numbers.
      if (!shaded) k = c[0];
    }
    draw.Draw({Vertex(x(random), y(random), c[0]), Vertex(x(random), y(random), c[1]),
               Vertex(x(random), y(random), c[2])},
              {0, 1, 2}, false, kUnder, clipped ? &clip : nullptr);
    std::string where;
    // Still exact for shaded triangles: the colours interpolated between the corners must match
    // SDL's too, not just the outline.
    ASSERT_EQ(draw.Differences(0, &where), 0) << "triangle " << i << ": " << where;
  }
}

// Blended, SDL rounds down at every step where we round to the nearest; the pixels covered
// are the same.
TEST(SurfaceRaster, BlendsWhereSdlsSoftwareRendererBlends) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> x(-8.f, kW + 8.f), y(-8.f, kH + 8.f);
  std::uniform_int_distribution<int> channel(0, 255);
  SideBySide draw;
  for (int i = 0; i < 100; ++i) {
    auto color = [&] {
      return SDL_Color{static_cast<Uint8>(channel(random)), static_cast<Uint8>(channel(random)),
                       static_cast<Uint8>(channel(random)), static_cast<Uint8>(channel(random))};
    };
    // Odd triangles get three unlike colours, alpha included, and even ones a single flat colour.
    const SDL_Color a = color(), b = i % 2 ? color() : a, c = i % 2 ? color() : a;
    draw.Draw({Vertex(x(random), y(random), a), Vertex(x(random), y(random), b),
               Vertex(x(random), y(random), c)},
              {0, 1, 2}, true, SDL_Color{90, 160, 220, 255});
    std::string where;
    // A tolerance of 3 absorbs the different rounding. A wrongly covered pixel goes unnoticed if
    // its colour is that close to the background, as with a very low alpha.
    ASSERT_EQ(draw.Differences(3, &where), 0) << "triangle " << i << ": " << where;
  }
}

// A rectangle as two triangles: SDL fills it as a rectangle when the second triangle holds the
// top-left and bottom-right corners (corner and size cut to pixels), else as two triangles.
TEST(SurfaceRaster, FillsTwoTrianglesOfARectangleAsSdlDoes) {
  // These fractions make the two ways of filling differ. As a rectangle the left edge is 2 and the
  // width 8.3 - 2.7 = 5.6, cut to 5, so columns 2 to 6 are filled. As triangles the corners cut to
  // 2 and 8, which fills columns 2 to 7.
  const float left = 2.7f, top = 1.2f, right = 8.3f, bottom = 7.9f;
  const SDL_FPoint corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  const SDL_Color green{20, 200, 60, 255}, glass{20, 200, 60, 140};
  SideBySide draw;
  for (bool blend : {false, true})
    for (int first = 0; first < 4; ++first)
      for (int turn : {1, 3}) {
        std::vector<SDL_Vertex> v;
        for (int i = 0; i < 4; ++i) {
          // A turn of 3 steps backwards modulo 4: from corner 1 it visits 1, 0, 3, 2. The second
          // triangle takes the first, third and fourth vertex, so it holds both top-left and
          // bottom-right when `first` is even and not when it is odd. Both ways of filling are
          // therefore reached in both directions.
          const SDL_FPoint p = corners[(first + turn * i) % 4];
          v.push_back(Vertex(p.x, p.y, blend ? glass : green));
        }
        draw.Draw(v, {0, 1, 2, 0, 2, 3}, blend, kUnder);
        std::string where;
        EXPECT_EQ(draw.Differences(blend ? 3 : 0, &where), 0)
            << "from corner " << first << " turning " << turn << ": " << where;
      }
  // A sliver narrower than a pixel still fills a column.
  const SDL_Color red{255, 0, 0, 255};
  // Both sides cut to column 3, so as plain triangles the shape would have no width at all.
  draw.Draw({Vertex(3.2f, 2.f, red), Vertex(3.5f, 2.f, red), Vertex(3.5f, 9.f, red),
             Vertex(3.2f, 9.f, red)},
            {0, 1, 2, 0, 2, 3}, false, kUnder);
  EXPECT_EQ(draw.Differences(), 0);
  // Guards against a match of two empty pictures, which the comparison above would accept.
  EXPECT_EQ(ColorAt(*draw.ours, 3, 5).r, 255);
}

// Triangles of one polygon share edges: blended once each, no pixel twice and none missed.
TEST(SurfaceRaster, EdgesSharedByTrianglesAreFilledOnce) {
  std::vector<SDL_Vertex> fan;
  const SDL_Color glass{255, 255, 255, 128};
  for (int i = 0; i < 11; ++i) {
    // Eleven corners on an ellipse that stays inside the surface, so no pixel of the fan is lost
    // at a side. Their fractional positions make the shared edges slope in many ways.
    const float a = 6.2831853f * static_cast<float>(i) / 11.f;
    fan.push_back(Vertex(31.5f + 19.3f * std::cos(a), 23.7f + 17.9f * std::sin(a), glass));
  }
  fan.push_back(Vertex(1.f, 47.f, glass));  // and one triangle outside it, to a far corner
  std::vector<int> indices;
  // Nine triangles around corner 0. The one added after them shares the edge from corner 3 to
  // corner 4 with the fan, so an outer edge is tested for overlap as well.
  for (int i = 1; i + 1 < 11; ++i) indices.insert(indices.end(), {0, i, i + 1});
  indices.insert(indices.end(), {3, 4, 11});
  Surface once = MakeSurface(), solid = MakeSurface();
  Clear(*once, SDL_Color{0, 0, 0, 255});
  Clear(*solid, SDL_Color{0, 0, 0, 255});
  SurfaceRaster raster;
  raster.Target(once.get());
  raster.FillTriangles(fan.data(), static_cast<int>(fan.size()), indices.data(), indices.size(),
                       true);
  // The same outline drawn opaque and unblended serves as a mask of the covered pixels. A pixel
  // hit twice looks the same in it, so the mask says where and the blended picture says how often.
  for (SDL_Vertex& v : fan) v.color.a = 255;
  raster.Target(solid.get());
  raster.FillTriangles(fan.data(), static_cast<int>(fan.size()), indices.data(), indices.size(),
                       false);
  int covered = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const bool in = ColorAt(*solid, x, y).r == 255;
      covered += in;
      // White at alpha 128 over black gives 128. A second hit would give about 192 and a missed
      // pixel 0, so one comparison catches both.
      ASSERT_EQ(ColorAt(*once, x, y).r, in ? 128 : 0) << "at " << x << ", " << y;
    }
  // If nothing were drawn, mask and picture would agree everywhere. The ideal eleven-cornered
  // outline has an area of about 1027 pixels, so 900 leaves room for cutting corners to pixels.
  EXPECT_GT(covered, 900);
}

// out = round((s * a + d * (255 - a)) / 255) in every channel, alpha included, whatever path
// a pixel takes (four at a time or one by one).
TEST(SurfaceRaster, BlendsSourceOverRoundedToTheNearest) {
  const Uint8 values[] = {0, 1, 77, 127, 128, 200, 254, 255};
  // Adding 127 before the integer division rounds to the nearest, and 255 being odd there are no
  // ties. For s = 200, a = 128, d = 77 the sum is 35379; 35379 + 127 over 255 gives 139, the exact
  // value being 138.74.
  auto expected = [](int s, int a, int d) { return (s * a + d * (255 - a) + 127) / 255; };
  // Seven pixels are one group of four and three left over, so a single row goes through both
  // paths.
  Surface s = MakeSurface(SDL_PIXELFORMAT_RGBA32, 7, 1);
  SurfaceRaster raster;
  raster.Target(s.get());
  // The counter is an int because a Uint8 would wrap from 255 to 0 and the loop would not end.
  for (int a = 0; a < 256; ++a)
    for (Uint8 src : values)
      for (Uint8 dst : values) {
        // Green runs opposite to red in both colours, so a mix-up of the two shows. Blue repeats
        // red and is not checked.
        Clear(*s, SDL_Color{dst, static_cast<Uint8>(255 - dst), dst, dst});
        raster.FillRect(SDL_Rect{0, 0, 7, 1},
                        SDL_Color{src, static_cast<Uint8>(255 - src), src, static_cast<Uint8>(a)},
                        true);
        for (int x = 0; x < 7; ++x) {
          const SDL_Color c = ColorAt(*s, x, 0);
          ASSERT_EQ(c.r, expected(src, a, dst)) << a << " " << int(src) << " " << int(dst);
          ASSERT_EQ(c.g, expected(255 - src, a, 255 - dst));
          // For the alpha channel the source value is 255, not `a`: with a = 128 over 77 the
          // result is 166.
          ASSERT_EQ(c.a, expected(255, a, dst));
        }
      }
}

// What text drawing needs: a tinted image with alpha, blended, mirrored, cut by the clip.
TEST(SurfaceRaster, BlitsAnImageTintedMirroredAndClipped) {
  // The image has another byte order than the target, so the blit must convert between layouts and
  // not copy pixels as they are.
  Surface image = MakeSurface(SDL_PIXELFORMAT_ARGB8888, 3, 2);
  const SDL_Color pixels[2][3] = {{{255, 255, 255, 255}, {255, 255, 255, 128}, {0, 0, 0, 0}},
                                  {{255, 0, 0, 255}, {0, 255, 0, 255}, {255, 255, 255, 64}}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      const SDL_Color c = pixels[y][x];
      const Uint32 p = SDL_MapRGBA(image->format, c.r, c.g, c.b, c.a);
      const std::ptrdiff_t at = std::ptrdiff_t{y} * image->pitch + std::ptrdiff_t{4} * x;
      SDL_memcpy(static_cast<Uint8*>(image->pixels) + at, &p, 4);
    }
  Surface target = MakeSurface(SDL_PIXELFORMAT_RGBA32, 8, 4);
  SurfaceRaster raster;
  const SDL_Color tint{100, 200, 50, 255}, under{0, 0, 0, 255};
  auto over = [](int s, int a, int d) { return (s * a + d * (255 - a) + 127) / 255; };

  raster.Target(target.get());
  Clear(*target, under);
  raster.Blit(*image, 2, 1, tint, false);
  EXPECT_EQ(ColorAt(*target, 2, 1).g, 200);
  // The tint multiplies first, then the image's alpha blends: white times 200 stays 200, and at
  // alpha 128 over black that leaves 100.
  EXPECT_EQ(ColorAt(*target, 3, 1).g, over(200, 128, 0));
  EXPECT_EQ(ColorAt(*target, 4, 1).g, 0) << "transparent";
  EXPECT_EQ(ColorAt(*target, 2, 2).r, 100);
  EXPECT_EQ(ColorAt(*target, 2, 2).g, 0) << "red tinted keeps no green";
  EXPECT_EQ(ColorAt(*target, 3, 2).g, 200);
  EXPECT_EQ(ColorAt(*target, 4, 2).b, over(50, 64, 0));

  Clear(*target, under);
  raster.Blit(*image, 2, 1, SDL_Color{255, 255, 255, 51}, true);
  EXPECT_EQ(ColorAt(*target, 4, 1).r, 51) << "mirrored: the first column is on the right";
  // Image alpha and tint alpha multiply, rounded to the nearest, before blending: 128 * 51 / 255
  // becomes 26, and white at 26 over black reads 26.
  EXPECT_EQ(ColorAt(*target, 3, 1).r, over(255, (128 * 51 + 127) / 255, 0));
  EXPECT_EQ(ColorAt(*target, 2, 1).r, 0);

  Clear(*target, under);
  // Reaches past the right side of the 8 pixel wide target on purpose, covering columns from 3 on
  // and rows 0 and 1. The clip has to be combined with the surface's own bounds.
  const SDL_Rect clip{3, 0, 8, 2};
  raster.SetClip(&clip);
  raster.Blit(*image, 2, 1, tint, false);
  EXPECT_EQ(ColorAt(*target, 2, 1).g, 0) << "left of the clip";
  EXPECT_EQ(ColorAt(*target, 3, 1).g, over(200, 128, 0));
  EXPECT_EQ(ColorAt(*target, 3, 2).g, 0) << "below the clip";
  // No expectation follows; the call has to cope with a negative position. Just the image's
  // bottom-right pixel would fall on the surface, at (0, 0).
  raster.Blit(*image, -2, -1, tint, false);  // mostly off the surface
}

// Window surfaces come in other byte orders, some without alpha: the same picture in each.
TEST(SurfaceRaster, DrawsTheSamePictureInEveryByteOrder) {
  const SDL_Color a{250, 120, 10, 255}, b{20, 60, 240, 160};
  // The first three vertices make an opaque flat triangle, the next three a translucent flat one,
  // and the last three a translucent one with mixed colours.
  const std::vector<SDL_Vertex> v = {Vertex(3, 3, a),     Vertex(50, 9, a),  Vertex(20, 40, a),
                                     Vertex(10, 30, b),   Vertex(60, 20, b), Vertex(30, 45, b),
                                     Vertex(5.5f, 20, b), Vertex(9, 3, a),   Vertex(14, 41, b)};
  const std::vector<int> indices = {0, 1, 2, 3, 4, 5};
  const std::vector<int> shaded = {6, 7, 8};
  auto paint = [&](Uint32 format) {
    Surface s = MakeSurface(format);
    Clear(*s, SDL_Color{30, 30, 30, 255});
    SurfaceRaster raster;
    raster.Target(s.get());
    // Shows a refused format by name here; otherwise it would appear later as a puzzling
    // difference in the picture.
    EXPECT_EQ(raster.target(), s.get()) << SDL_GetPixelFormatName(format);
    raster.FillTriangles(v.data(), 9, indices.data(), 3, false);
    raster.FillTriangles(v.data(), 9, indices.data() + 3, 3, true);
    raster.FillTriangles(v.data(), 9, shaded.data(), 3, true);
    raster.FillRect(SDL_Rect{40, 30, 10, 10}, b, true);
    return s;
  };
  const Surface reference = paint(SDL_PIXELFORMAT_RGBA32);
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_BGRA8888, SDL_PIXELFORMAT_RGB888,
                        SDL_PIXELFORMAT_BGR888}) {
    const Surface other = paint(format);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const SDL_Color p = ColorAt(*reference, x, y), q = ColorAt(*other, x, y);
        // Alpha is left out because the RGB888 and BGR888 surfaces do not store any.
        ASSERT_TRUE(p.r == q.r && p.g == q.g && p.b == q.b)
            << SDL_GetPixelFormatName(format) << " at " << x << ", " << y;
      }
  }
  const Surface narrow = MakeSurface(SDL_PIXELFORMAT_RGB565);
  EXPECT_FALSE(SurfaceRaster::CanDrawInto(narrow.get()));
  SurfaceRaster raster;
  raster.Target(narrow.get());
  // A refused surface leaves the raster without a target; RGB565 has two bytes per pixel where the
  // other formats here have four.
  EXPECT_EQ(raster.target(), nullptr);
}

// A polygon filled as one covers, and blends, every pixel as its triangle fan does: round
// outlines whose corners cut to whole pixels turn back here and there, tiny ones whose
// corners fall together, outlines that are not convex or go round twice, clipped or not.
TEST(SurfaceRaster, FillsAPolygonAsItsTriangleFan) {
  struct Case {
    const char* name;
    float radius, wobble;  // a round outline: radius, and how far corners stray from it
    int corners, turns;    // turns: times the outline goes round
  } cases[] = {
      {"round", 19.7f, 0.f, 32, 1},         {"small round", 4.3f, 0.f, 32, 1},
      {"tiny round", 1.2f, 0.f, 24, 1},     {"hexagon", 14.f, 0.f, 6, 1},
      {"not convex", 16.f, 7.f, 12, 1},     {"rough and round", 15.f, 1.5f, 40, 1},
      {"round twice", 15.f, 0.f, 20, 2},    {"big beyond the sides", 70.f, 0.f, 32, 1},
      {"many corners", 21.f, 0.3f, 200, 1},
  };
  std::mt19937 random(5);
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  const SDL_Rect clip{7, 5, 41, 33};
  Surface fan = MakeSurface(), whole = MakeSurface();
  for (const Case& c : cases)
    for (int i = 0; i < 40; ++i) {
      // Four kinds in turn, ten of each per case: opaque, blended, opaque clipped, blended
      // clipped.
      const bool blend = i % 2 == 1, clipped = i % 4 >= 2;
      const SDL_Color color{200, 90, 40, static_cast<Uint8>(blend ? 128 : 255)};
      const float cx = -8.f + (kW + 16.f) * unit(random), cy = -8.f + (kH + 16.f) * unit(random);
      // The squash of 0.4 to 1.4 makes ellipses that are flat or tall, and the start angle turns
      // the corners so that they meet the pixel grid differently each time.
      const float squash = 0.4f + unit(random), start = 6.2831853f * unit(random);
      std::vector<SDL_Vertex> v;
      for (int k = 0; k < c.corners; ++k) {
        // With two turns and 20 corners, corner 10 has gone 2 * 10 / 20 = 1 whole turn and lands
        // on corner 0 again.
        const float a =
            start + 6.2831853f * static_cast<float>(c.turns * k) / static_cast<float>(c.corners);
        // Strays by at most the wobble either way: the outline that is not convex has radii from
        // 16 - 7 = 9 to 16 + 7 = 23.
        const float r = c.radius + c.wobble * (2.f * unit(random) - 1.f);
        v.push_back(Vertex(cx + r * std::cos(a), cy + squash * r * std::sin(a), color));
      }
      std::vector<int> indices;
      for (int k = 1; k + 1 < c.corners; ++k) indices.insert(indices.end(), {0, k, k + 1});
      Clear(*fan, kUnder);
      Clear(*whole, kUnder);
      SurfaceRaster raster;
      raster.Target(fan.get());
      raster.SetClip(clipped ? &clip : nullptr);
      raster.FillTriangles(v.data(), c.corners, indices.data(), indices.size(), blend);
      raster.Target(whole.get());
      // Set again after Target, so the test does not depend on whether a clip survives a change of
      // target.
      raster.SetClip(clipped ? &clip : nullptr);
      // Gets the outline together with the same fan indices. Despite the method's name the outline
      // may be dented or go round twice, and the result must still equal the fan, including pixels
      // that several triangles blend over.
      raster.FillConvex(v.data(), c.corners, 0, c.corners, indices.data(), indices.size(), blend);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const SDL_Color a = ColorAt(*fan, x, y), b = ColorAt(*whole, x, y);
          ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a)
              << c.name << " " << i << " at " << x << ", " << y;
        }
    }
}

// Vertices a broken transform can make, and indices a drawer got wrong: nothing drawn for
// them, nothing read or written outside the surface.
TEST(SurfaceRaster, BrokenVerticesAndIndicesDrawNothingAmiss) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const SDL_Color red{255, 0, 0, 255};
  const std::vector<SDL_Vertex> v = {Vertex(nan, 3, red),     Vertex(40, 9, red),
                                     Vertex(20, 40, red),     Vertex(-inf, -inf, red),
                                     Vertex(inf, 1e30f, red), Vertex(1e30f, -1e30f, red)};
  Surface s = MakeSurface();
  Clear(*s, kUnder);
  SurfaceRaster raster;
  raster.Target(s.get());
  // Three triangles, each with one bad corner: vertex 0 is not a number, 6 is one past the last
  // index, and -1 lies before the first. Vertices 1 and 2 are on screen, so a triangle drawn in
  // spite of its bad corner could leave red pixels.
  const std::vector<int> broken = {0, 1, 2, 1, 2, 6, -1, 1, 2};
  raster.FillTriangles(v.data(), static_cast<int>(v.size()), broken.data(), broken.size(), false);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) ASSERT_EQ(ColorAt(*s, x, y).r, kUnder.r);
  // Held at a far bound, a huge triangle still covers what it covers on screen.
  const std::vector<int> huge = {3, 4, 5};
  raster.FillTriangles(v.data(), static_cast<int>(v.size()), huge.data(), huge.size(), false);
  // Held at the same bound on both axes, the corners are top left, bottom right and top right,
  // with the long edge along x = y. Pixel (63, 0) lies on the filled side and (0, 47) on the
  // other.
  EXPECT_EQ(ColorAt(*s, kW - 1, 0).r, 255);
  EXPECT_EQ(ColorAt(*s, 0, kH - 1).r, kUnder.r);
}

}  // namespace
