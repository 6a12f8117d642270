// The window's letterbox: where the picture goes at each window size and pixel density, and a
// click or a tap on a button hitting it wherever the window puts the button.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include <SDL.h>

#include "TestWorld.h"
#include "engine/render/Letterbox.h"
#include "engine/runtime/SdlEvents.h"
#include "engine/runtime/WindowMapping.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

using namespace testing_support;
using engine::Letterbox;
using engine::WindowMapping;

namespace {

constexpr float kDesignAspect = 1280.f / 720.f;

TEST(Letterbox, ThePictureFillsOneSideAndIsCentredOnTheOther) {
  struct Case {
    int w, h;
    Letterbox expected;
  };
  const Case cases[] = {
      {1280, 720, {0, 0, 1280, 720}},
      {1920, 1080, {0, 0, 1920, 1080}},
      {2000, 720, {360, 0, 1280, 720}},   // bars left and right
      {1000, 1000, {0, 218, 1000, 563}},  // bars above and below
      {720, 1280, {0, 437, 720, 405}},    // a phone held upright
      {1, 1, {0, 0, 1, 1}},               // never empty
      {0, -5, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    const Letterbox box = Letterbox::Fit(c.w, c.h, kDesignAspect);
    EXPECT_EQ(box.x, c.expected.x);
    EXPECT_EQ(box.y, c.expected.y);
    EXPECT_EQ(box.width, c.expected.width);
    EXPECT_EQ(box.height, c.expected.height);
  }
}

TEST(WindowMapping, WindowPointsMapThroughThePixelDensityAndTheBars) {
  // 800 x 600 points drawn at twice the pixels: the picture is 1600 x 900 at y 150.
  const WindowMapping m(800, 600, 1600, 1200, kDesignAspect);
  ASSERT_EQ(m.picture().y, 150);
  ASSERT_EQ(m.picture().height, 900);
  struct Case {
    glm::vec2 point, screen;
  };
  for (Case c : {Case{{0.f, 75.f}, {0.f, 900.f}},        // the picture's top-left corner
                 Case{{400.f, 300.f}, {800.f, 450.f}},   // the middle
                 Case{{800.f, 525.f}, {1600.f, 0.f}},    // its bottom-right corner
                 Case{{10.f, 10.f}, {20.f, 1030.f}}}) {  // over the top bar: above the screen
    SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
    const glm::vec2 s = m.FromWindowPoint(c.point.x, c.point.y);
    EXPECT_FLOAT_EQ(s.x, c.screen.x);
    EXPECT_FLOAT_EQ(s.y, c.screen.y);
    const glm::vec2 back = m.ToWindowPoint(s);
    EXPECT_FLOAT_EQ(back.x, c.point.x);
    EXPECT_FLOAT_EQ(back.y, c.point.y);
  }
  // A touch is a fraction of the window.
  const glm::vec2 t = m.FromWindowFraction(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(t.x, 800.f);
  EXPECT_FLOAT_EQ(t.y, 450.f);
}

// A canvas laid out for the design size, as the game's screens are, with buttons at its
// corners and middle; the window's events reach it through the platform's translation.
class WindowClicks : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::GameObject& root = Make("Canvas");
    canvas_ = &root.AddComponent<engine::Canvas>();
    canvas_->referenceResolution = {1280.f, 720.f};
    namespace anchor = engine::anchor;
    AddButton(root, "pause",
              {.anchor = anchor::kTopRight, .offset = {-60.f, -50.f}, .size = {80.f, 60.f}});
    AddButton(root, "play", {.size = {240.f, 80.f}});
    AddButton(root, "back",
              {.anchor = anchor::kBottomLeft, .offset = {70.f, 40.f}, .size = {100.f, 50.f}});
  }
  void AddButton(engine::GameObject& root, const std::string& name,
                 const engine::Placement& place) {
    engine::GameObject& go = engine::AddWidget(root, name, place);
    rects_[name] = go.GetComponent<engine::RectTransform>();
    go.AddComponent<engine::Image>();
    go.AddComponent<engine::Button>().onClick.Add([this, name] { clicked_ += name + " "; });
  }
  // The window as the platform sees it: the world's screen is the picture.
  void UseWindow(const WindowMapping& mapping) {
    events_.SetMapping(mapping);
    world().input().Queue(
        engine::InputEvent::Resize(mapping.picture().width, mapping.picture().height));
    Step();
  }
  // The middle of a button in window points, from where it is drawn: its rect in the
  // picture's pixels (top-left origin), which the window shows at the picture's place.
  glm::vec2 ScreenMiddleOf(const std::string& name) {
    const engine::UiRect drawn = canvas_->ToTargetPixels(rects_.at(name)->canvasRect());
    const glm::vec2 middle = drawn.min + drawn.size * 0.5f;
    const float height = static_cast<float>(events_.mapping().picture().height);
    return {middle.x, height - middle.y};
  }
  glm::vec2 WindowPointOf(const std::string& name) {
    return events_.mapping().ToWindowPoint(ScreenMiddleOf(name));
  }
  // A finger's tap there, as a touch screen reports it: in fractions of the window.
  void TapAt(glm::vec2 point) {
    const WindowMapping& m = events_.mapping();
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
      SDL_Event e{};
      e.type = type;
      e.tfinger.fingerId = 7;
      e.tfinger.x = point.x / static_cast<float>(m.windowWidth());
      e.tfinger.y = point.y / static_cast<float>(m.windowHeight());
      events_.Translate(e, world());
      Step();
    }
  }
  void ClickAt(glm::vec2 point) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<Sint32>(std::lround(point.x));
      e.button.y = static_cast<Sint32>(std::lround(point.y));
      events_.Translate(e, world());
      Step();
    }
  }

  engine::Canvas* canvas_ = nullptr;
  engine::SdlEvents events_;
  std::map<std::string, engine::RectTransform*> rects_;
  std::string clicked_;
};

TEST_F(WindowClicks, AClickOrATapOnAButtonHitsItAtEveryWindowSize) {
  struct Case {
    int w, h, ow, oh;  // window points, drawable pixels
  };
  const Case cases[] = {{1280, 720, 1280, 720},  {1600, 900, 1600, 900}, {1920, 720, 1920, 720},
                        {800, 800, 800, 800},    {480, 854, 480, 854},   {640, 360, 1280, 720},
                        {1000, 700, 2000, 1400}, {320, 180, 320, 180}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.w << " x " << c.h << " points, " << c.ow << " x " << c.oh << " pixels");
    UseWindow(WindowMapping(c.w, c.h, c.ow, c.oh, kDesignAspect));
    for (const std::string name : {"pause", "play", "back"}) {
      clicked_.clear();
      ClickAt(WindowPointOf(name));
      TapAt(WindowPointOf(name));
      EXPECT_EQ(clicked_, name + " " + name + " ") << "a click and a tap";
    }
    // The bars hold no button: a click there, just beside one, reaches none.
    clicked_.clear();
    const engine::Letterbox& picture = events_.mapping().picture();
    if (picture.x > 2) ClickAt(events_.mapping().ToWindowPoint({-2.f, ScreenMiddleOf("back").y}));
    if (picture.y > 2)
      ClickAt(events_.mapping().ToWindowPoint(
          {ScreenMiddleOf("pause").x, static_cast<float>(picture.height) + 2.f}));
    EXPECT_EQ(clicked_, "");
  }
}

}  // namespace
