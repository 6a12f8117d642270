// Text drawn from the glyph atlas: the picture SDL2_ttf makes of a whole text, glyph for glyph,
// straight into a surface and through a renderer's own calls.

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "TestWorld.h"
#include "engine/core/Color.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextTexture.h"

namespace testing_support {
namespace {

constexpr int kWidth = 320, kHeight = 180;
constexpr int kLeft = 7, kTop = 5;  // where the texts are drawn

engine::Color32 PixelOf(const SDL_Surface& s, int x, int y) {
  Uint32 p = 0;
  SDL_memcpy(
      &p, static_cast<const Uint8*>(s.pixels) + std::ptrdiff_t{y} * s.pitch + std::ptrdiff_t{4} * x,
      4);
  engine::Color32 c;
  SDL_GetRGBA(p, s.format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

class AtlasText : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    world().input().Queue(engine::InputEvent::Resize(kWidth, kHeight));
    world().input().BeginFrame();
    ASSERT_EQ(TTF_Init(), 0);
  }
  void TearDown() override {
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    TTF_Quit();
    TestWorld::TearDown();
  }
  engine::RenderSystem& Render() { return world().Get<engine::RenderSystem>(); }

  // The text as SDL2_ttf renders it whole, white on transparent.
  SDL_Surface* Whole(const std::string& text, int size) {
    TTF_Font*& font = fonts_[size];
    if (!font) font = TTF_OpenFont(engine::FontCache::FontPath().string().c_str(), size);
    if (!font) return nullptr;
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  }

  // Draws `label` white at (kLeft, kTop) over the black of an empty frame.
  void DrawOnce(engine::TextTexture& label, const std::string& text, int size, bool mirrored) {
    engine::RenderSystem& render = Render();
    const engine::OverlayHandle overlay = render.AddOverlay([&](engine::RenderContext& context) {
      if (label.Prepare(render, text, size))
        label.Draw(context, kLeft, kTop, engine::Color::White(), mirrored);
    });
    render.DrawNow();
    render.RemoveOverlay(overlay);
  }

  // Pixels of `read` (x, y: red channel) that differ from `whole` laid at (kLeft, kTop) over
  // black by more than `tolerance`.
  template <typename Read>
  int Differences(SDL_Surface* whole, bool mirrored, int tolerance, Read read) {
    int differ = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        int expected = 0;
        const int u = x - kLeft, v = y - kTop;
        if (u >= 0 && v >= 0 && u < whole->w && v < whole->h) {
          const int column = mirrored ? whole->w - 1 - u : u;
          expected = PixelOf(*whole, column, v).a;  // white over black at that alpha
        }
        differ += std::abs(read(x, y) - expected) > tolerance;
      }
    return differ;
  }

  struct Case {
    const char* text;
    int size;
    bool mirrored;
  };
  static std::vector<Case> Cases() {
    return {{"Score 12", 32, false},
            {"NOCKOUT", 57, false},
            {"Two players", 24, false},
            {"0:09", 48, true},
            {"Wj_|@Qy,", 18, false},
            {"Two\nlines", 20, false},
            {"ends\n", 20, false},
            {"a\n\nb", 16, true},
            {"\xc3\xa9t\xc3\xa9 \xc3\x9f", 30, false},
            {"bad \xff byte", 14, false}};
  }

  // Draws each case and compares the frame, as `read` gives it, with SDL2_ttf's picture.
  template <typename Read>
  void ExpectEveryCaseAsWhole(int tolerance, Read read) {
    for (const Case& c : Cases()) {
      SCOPED_TRACE(c.text);
      SDL_Surface* whole = Whole(c.text, c.size);
      ASSERT_NE(whole, nullptr) << TTF_GetError();
      engine::TextTexture label;
      DrawOnce(label, c.text, c.size, c.mirrored);
      EXPECT_EQ(label.width(), whole->w);
      EXPECT_EQ(label.height(), whole->h);
      EXPECT_EQ(Differences(whole, c.mirrored, tolerance, read), 0);
      SDL_FreeSurface(whole);
    }
  }

  std::map<int, TTF_Font*> fonts_;
};

TEST_F(AtlasText, GlyphsLieWhereTheWholeTextPutsThem) {
  ExpectEveryCaseAsWhole(
      0, [&](int x, int y) { return static_cast<int>(Render().ReadPixel(x, y).r); });
}

TEST_F(AtlasText, ARendererDrawsTheSameGlyphsFromTheAtlasTexture) {
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(target, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  Render().SetTarget(renderer);
  auto red = [&](int x, int y) {
    SDL_RenderFlush(renderer);
    return static_cast<int>(PixelOf(*target, x, y).r);
  };
  ExpectEveryCaseAsWhole(2, red);  // the renderer's own blending may round a level otherwise
  EXPECT_FALSE(Render().drawsIntoSurface());
  Render().SetTarget(nullptr);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

TEST_F(AtlasText, EachGlyphIsRenderedOnceForEveryTextOfItsSize) {
  engine::TextTexture clock, other;
  DrawOnce(clock, "1:30", 40, false);
  engine::GlyphAtlas* atlas = Render().fonts().Atlas(40);
  ASSERT_NE(atlas, nullptr);
  const std::size_t glyphs = atlas->glyphCount();
  EXPECT_EQ(glyphs, 4u);  // '1', ':', '3', '0'
  for (const char* text : {"0:31", "1:03", "3:10"}) DrawOnce(clock, text, 40, false);
  DrawOnce(other, "13:00", 40, false);
  EXPECT_EQ(atlas->glyphCount(), glyphs);
  EXPECT_EQ(clock.renderCount(), 4u);  // laid out again for each new text
  DrawOnce(other, "4", 40, false);
  EXPECT_EQ(atlas->glyphCount(), glyphs + 1);
  DrawOnce(other, "4", 24, false);  // another size, another atlas
  EXPECT_EQ(atlas->glyphCount(), glyphs + 1);
}

}  // namespace
}  // namespace testing_support
