// Whole frames drawn straight into a surface: no heap in steady drawing, and a window that SDL
// draws in software gets the same picture as the offscreen one.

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
  }

  std::vector<engine::Color32> Picture() {
    std::vector<engine::Color32> pixels;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  }
};

TEST_F(SoftwareDrawTest, SteadyFramesDrawWithoutTheHeap) {
  BuildScene();
  Step(30);  // the label's glyphs are made, the particles fill their buffer
  ASSERT_TRUE(world().Get<engine::RenderSystem>().drawsIntoSurface());
  AllocationCounter counter;
  Step(10);
  EXPECT_EQ(counter.count(), 0u);
}

TEST_F(SoftwareDrawTest, AWindowDrawnInSoftwareGetsTheOffscreenPicture) {
  BuildScene();
  auto& render = world().Get<engine::RenderSystem>();
  // Both pictures of one frame: the particles move on from frame to frame.
  Step(5);
  render.DrawNow();
  const std::vector<engine::Color32> offscreen = Picture();

  // A window in memory: SDL's dummy video driver, whatever the machine has.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("software", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    GTEST_SKIP() << "no software window: " << SDL_GetError();
  }
  render.SetTarget(renderer);
  render.DrawNow();
  EXPECT_TRUE(render.drawsIntoSurface());
  const std::vector<engine::Color32> windowed = Picture();
  render.SetTarget(nullptr);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);

  int lit = 0;
  for (size_t i = 0; i < offscreen.size(); ++i) {
    const engine::Color32 a = offscreen[i], b = windowed[i];
    ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b)
        << "pixel " << i % kWidth << ", " << i / kWidth;
    lit += a.r + a.g + a.b > 0;
  }
  EXPECT_GT(lit, kWidth * kHeight / 10) << "the scene was drawn";
}

}  // namespace
}  // namespace testing_support
