// Whole frames drawn straight into a surface: no heap in steady drawing, and a window that SDL
// draws in software gets the same picture as the offscreen one (between the letterbox's bars
// when the window is larger, through SDL's own calls when it is scaled).

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>

#include "AllocationCounter.h"
#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace testing_support {
namespace {

using engine::Color;

class SoftwareDrawTest : public RenderTest {
 protected:
  // Something of every kind a frame draws: opaque and translucent shapes, a shaded line,
  // particles and a label.
  void BuildScene() {
    Square({-3.f, 1.f, 0.f}, Color::Red(), {2.f, 3.f});
    Square({-2.f, 0.f, -1.f}, Color{0.f, 0.3f, 1.f, 0.5f}, {3.f, 1.5f});
    auto& disc = Square({2.f, -1.f, 0.f}, Color::Green());
    disc.SetCircle(2.5f, 24);
    disc.gameObject().transform().setRotation(glm::quat(glm::vec3(0.f, 0.f, 0.4f)));

    engine::GameObject& line = Make("line");
    auto& strip = line.AddComponent<engine::LineRenderer>();
    strip.SetPositions({{-6.f, -3.f, 0.f}, {0.f, 2.f, 0.f}, {6.f, -2.5f, 0.f}});
    strip.startWidth = 0.4f;
    strip.endWidth = 0.1f;
    strip.startColor = Color::White();
    strip.endColor = Color{1.f, 0.8f, 0.f, 0.6f};

    engine::GameObject& sparks = Make("sparks");
    auto& ps = sparks.AddComponent<engine::ParticleSystem>(32);
    ps.main.startSpeed = 2.f;
    ps.main.startColor = Color{1.f, 0.6f, 0.1f, 0.8f};
    ps.emission.rateOverTime = 60.f;

    engine::GameObject& canvas = Make("Canvas");
    canvas.AddComponent<engine::Canvas>().referenceResolution = {160.f, 90.f};
    engine::GameObject& label = Make("label");
    label.transform().SetParent(&canvas.transform(), false);
    auto& rect = label.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {120.f, 30.f};
    auto& text = label.AddComponent<engine::Text>();
    text.setText("Score 12");
    text.fontSize = 18.f;
    text.setColor(Color{1.f, 1.f, 1.f, 0.9f});
    label_ = &text;
  }

  std::vector<engine::Color32> Picture() {
    std::vector<engine::Color32> pixels;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  }

  engine::Text* label_ = nullptr;
};

TEST_F(SoftwareDrawTest, SteadyFramesDrawWithoutTheHeap) {
  BuildScene();
  Step(30);  // the label's glyphs are made, the particles fill their buffer
  ASSERT_TRUE(world().Get<engine::RenderSystem>().drawsIntoSurface());
  AllocationCounter counter;
  Step(10);
  EXPECT_EQ(counter.count(), 0u);
}

// A label that changes, as a score does, to glyphs it has shown before renders no glyph and
// touches no heap; its text's storage keeps the room its longest text needed.
TEST_F(SoftwareDrawTest, LabelsThatChangeDrawWithoutTheHeapOnceTheirGlyphsAreMade) {
  BuildScene();
  engine::Text& text = *label_;
  Step(30);  // the particles fill their buffer
  for (const char* score : {"Score 7", "Score 1234567890", "Score 0"}) {
    text.setText(score);
    Step();
  }
  const auto laidOut = text.renderCount();
  AllocationCounter counter;
  for (int frame = 0; frame < 20; ++frame) {
    // Every frame another text: the digits of the ones above, in new orders and lengths.
    char score[16];
    std::snprintf(score, sizeof score, "Score %d", (frame + 1) * 7919 % 2222);
    text.setText(score);
    Step();
  }
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_EQ(text.renderCount(), laidOut + 20);
}

// A window in memory that SDL draws in software: the dummy video driver, whatever the
// machine has.
class SoftwareWindow {
 public:
  SoftwareWindow(int w, int h) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error_ = SDL_GetError();
      return;
    }
    video_ = true;
    window_ = SDL_CreateWindow("software", 0, 0, w, h, SDL_WINDOW_HIDDEN);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) error_ = SDL_GetError();
  }
  ~SoftwareWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SoftwareWindow(const SoftwareWindow&) = delete;
  SoftwareWindow& operator=(const SoftwareWindow&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  const std::string& error() const { return error_; }
  // The window's pixel at (x, y), once what the renderer holds back is drawn.
  engine::Color32 Pixel(int x, int y) const {
    SDL_RenderFlush(renderer_);
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    Uint32 p = 0;
    SDL_memcpy(
        &p,
        static_cast<const Uint8*>(s->pixels) + std::ptrdiff_t{y} * s->pitch + std::ptrdiff_t{4} * x,
        4);
    engine::Color32 c;
    SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }

 private:
  bool video_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string error_;
};

bool SameColour(engine::Color32 a, engine::Color32 b, int tolerance = 0) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

TEST_F(SoftwareDrawTest, AWindowDrawnInSoftwareGetsTheOffscreenPicture) {
  BuildScene();
  auto& render = world().Get<engine::RenderSystem>();
  // Both pictures of one frame: the particles move on from frame to frame.
  Step(5);
  render.DrawNow();
  const std::vector<engine::Color32> offscreen = Picture();

  SoftwareWindow window(kWidth, kHeight);
  if (!window.renderer()) GTEST_SKIP() << "no software window: " << window.error();
  render.SetTarget(window.renderer());
  render.DrawNow();
  EXPECT_TRUE(render.drawsIntoSurface());
  int lit = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const engine::Color32 a = offscreen[static_cast<size_t>(y * kWidth + x)];
      ASSERT_TRUE(SameColour(a, window.Pixel(x, y))) << "pixel " << x << ", " << y;
      lit += a.r + a.g + a.b > 0;
    }
  render.SetTarget(nullptr);
  EXPECT_GT(lit, kWidth * kHeight / 10) << "the scene was drawn";
}

// A window larger than the picture: the frame goes into the area the letterbox gives it, pixel
// for pixel as offscreen, and the bars around it are the letterbox colour.
TEST_F(SoftwareDrawTest, AWindowsPictureGoesBetweenItsBars) {
  BuildScene();
  auto& render = world().Get<engine::RenderSystem>();
  Step(5);
  render.DrawNow();
  const std::vector<engine::Color32> offscreen = Picture();

  constexpr int kLeft = 24, kTop = 10;
  SoftwareWindow window(kWidth + 2 * kLeft, kHeight + 2 * kTop);
  if (!window.renderer()) GTEST_SKIP() << "no software window: " << window.error();
  render.SetTarget(window.renderer());
  render.SetTargetArea(SDL_Rect{kLeft, kTop, kWidth, kHeight});
  render.DrawNow();
  EXPECT_TRUE(render.drawsIntoSurface());
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      ASSERT_TRUE(SameColour(offscreen[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)],
                             window.Pixel(x + kLeft, y + kTop)))
          << "pixel " << x << ", " << y;
  const engine::Color32 black{0, 0, 0, 255};
  for (auto [x, y] : {std::pair{0, 0}, std::pair{kLeft - 1, kTop + 20},
                      std::pair{kWidth + kLeft, kTop + 5}, std::pair{kLeft + 30, kHeight + kTop},
                      std::pair{kWidth + 2 * kLeft - 1, kHeight + 2 * kTop - 1}})
    EXPECT_TRUE(SameColour(window.Pixel(x, y), black)) << "bar pixel " << x << ", " << y;
  // Reading the frame back reads the picture, not the bars.
  EXPECT_TRUE(SameColour(render.ReadPixel(22, 12), offscreen[size_t{12} * kWidth + 22]));
  render.SetTarget(nullptr);
}

// At two pixels a point the frame goes through the renderer's own calls, scaled: the shapes,
// their blending and the label are where the offscreen picture has them.
TEST_F(SoftwareDrawTest, AScaledWindowIsDrawnThroughTheRenderer) {
  BuildScene();
  auto& render = world().Get<engine::RenderSystem>();
  Resize(kWidth / 2, kHeight / 2);
  Step(5);
  render.DrawNow();
  struct Point {
    const char* what;
    int x, y;  // in points, inside a shape
    engine::Color32 offscreen;
  } points[] = {{"the red bar", 22, 12, {}},
                {"the blue glass over the red bar", 24, 24, {}},
                {"the green disc", 50, 32, {}},
                {"the background", 78, 2, {}}};
  for (Point& p : points) p.offscreen = Pixel(p.x, p.y);

  SoftwareWindow window(kWidth, kHeight);
  if (!window.renderer()) GTEST_SKIP() << "no software window: " << window.error();
  render.SetTarget(window.renderer());
  render.DrawNow();
  EXPECT_FALSE(render.drawsIntoSurface());
  for (const Point& p : points)
    EXPECT_TRUE(SameColour(p.offscreen, window.Pixel(2 * p.x + 1, 2 * p.y + 1), 3)) << p.what;
  // The label's glyphs, white where no line runs.
  int white = 0;
  for (int y = 30; y < 60; ++y)
    for (int x = 60; x < 140; ++x) {
      const engine::Color32 c = window.Pixel(x, y);
      white += c.r > 200 && c.g > 200 && c.b > 200;
    }
  render.SetTarget(nullptr);
  EXPECT_GT(white, 10) << "the label";
}

}  // namespace
}  // namespace testing_support
