// Input across frames: touch phases, the mouse button, keys, game controllers.

#include <glm/geometric.hpp>

#include "TestWorld.h"
#include "engine/input/Input.h"

using namespace testing_support;
using engine::InputEvent;
using engine::TouchPhase;

namespace {

// Feeds queued events to the world's input state and reads the results back through the static
// Input and Screen calls. An event shows after the Step that follows its Queue, so the tests
// alternate queueing and stepping, and one-frame states such as Began or a button going down have
// passed one step later. The first fixture covers touch, mouse, keys and screen size; the second
// covers controllers, which are addressed by slot.
class Inputs : public TestWorld {
 protected:
  engine::InputState& in() { return world().input(); }
};

TEST_F(Inputs, TouchGoesThroughItsPhases) {
  in().Queue(InputEvent::TouchDown(0, {10, 20}));
  Step(1);
  ASSERT_EQ(engine::Input::touchCount(), 1);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, TouchPhase::Began);
  Step(1);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, TouchPhase::Stationary);
  in().Queue(InputEvent::TouchMove(0, {30, 20}));
  Step(1);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(engine::Input::GetTouch(0).position.x, 30.f);
  in().Queue(InputEvent::TouchUp(0, {31, 20}));
  Step(1);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, TouchPhase::Ended);
  // An ended touch stays readable for one frame, then the next step drops it from the count.
  Step(1);
  EXPECT_EQ(engine::Input::touchCount(), 0);
}

TEST_F(Inputs, ATapWithinOneFrameBeginsThenEnds) {
  in().Queue(InputEvent::TouchDown(3, {1, 1}));
  // Both events reach the same step, but a touch shows one phase per frame, so Ended has to wait
  // for the next step. Otherwise code that looks for Began would miss a quick tap. GetTouch takes
  // an index, here 0, while the finger keeps its own id, 3.
  in().Queue(InputEvent::TouchUp(3, {1, 1}));
  Step(1);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, TouchPhase::Began);
  Step(1);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 3);
}

TEST_F(Inputs, MouseButtonDownHeldUp) {
  in().Queue(InputEvent::MouseDown({5, 6}));
  Step(1);
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
  EXPECT_TRUE(engine::Input::GetMouseButton(0));
  EXPECT_EQ(engine::Input::mousePosition(), glm::vec2(5, 6));
  Step(1);
  EXPECT_FALSE(engine::Input::GetMouseButtonDown(0));
  EXPECT_TRUE(engine::Input::GetMouseButton(0));
  in().Queue(InputEvent::MouseUp({7, 6}));
  Step(1);
  EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
  EXPECT_FALSE(engine::Input::GetMouseButton(0));
}

TEST_F(Inputs, TheBackKeyGoesDownOncePerPress) {
  in().Queue(InputEvent::KeyDown(engine::KeyCode::Escape));
  Step(1);
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
  in().Queue(InputEvent::KeyDown(engine::KeyCode::Escape));  // a repeat while held
  Step(1);
  EXPECT_FALSE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
  EXPECT_EQ(static_cast<int>(engine::KeyCode::Escape), 27);
}

TEST_F(Inputs, ScreenSizeFollowsResizes) {
  in().Queue(InputEvent::Resize(1080, 1920));
  Step(1);
  EXPECT_EQ(engine::Screen::width(), 1080);
  EXPECT_EQ(engine::Screen::height(), 1920);
}

}  // namespace

namespace {

class Pads : public TestWorld {
 protected:
  engine::InputState& in() { return world().input(); }
};

TEST_F(Pads, AControllerReadsOnlyWhileConnectedAndComesAndGoesAtRest) {
  using engine::PadAxis;
  in().Queue(InputEvent::PadAxisMove(0, PadAxis::RightTrigger, 1.f));  // before it is there
  Step(1);
  EXPECT_FALSE(engine::Input::GetGamePad(0).connected());
  EXPECT_EQ(engine::Input::GetGamePad(0).trigger(), 0.f);

  // The connect goes ahead of the axis moves because a move for an empty slot is dropped, as slot
  // 0 has just shown.
  in().Queue(InputEvent::PadConnect(1));
  in().Queue(InputEvent::PadAxisMove(1, PadAxis::LeftX, -1.f));
  in().Queue(InputEvent::PadAxisMove(1, PadAxis::LeftTrigger, 0.7f));
  Step(1);
  // Held by reference, so the later checks read slot 1 as it stands after further steps.
  const engine::GamePad& pad = engine::Input::GetGamePad(1);
  EXPECT_TRUE(pad.connected());
  EXPECT_FALSE(engine::Input::GetGamePad(0).connected()) << "slot 0 is still empty";
  EXPECT_FLOAT_EQ(pad.stick().x, -1.f);
  EXPECT_FLOAT_EQ(pad.trigger(), 0.7f);

  // Both events fall in one step, so connected() cannot show the gap; the stick and trigger back
  // at 0 from -1 and 0.7 do.
  in().Queue(InputEvent::PadDisconnect(1));
  in().Queue(InputEvent::PadConnect(1));
  Step(1);
  EXPECT_TRUE(pad.connected());
  EXPECT_EQ(pad.stick(), glm::vec2(0.f)) << "plugged back in, it holds nothing from before";
  EXPECT_EQ(pad.trigger(), 0.f);

  // Slots the game does not have read as an empty one.
  for (int slot : {-1, engine::kMaxGamePads, 1000}) {
    in().Queue(InputEvent::PadConnect(slot));
    Step(1);
    EXPECT_FALSE(engine::Input::GetGamePad(slot).connected());
  }
}

TEST_F(Pads, SticksHaveADeadZoneAndReachFullDeflection) {
  using engine::PadAxis;
  in().Queue(InputEvent::PadConnect(0));
  Step(1);
  struct Case {
    float x, y, length;
  };
  const float dz = engine::GamePad::kDeadZone;
  // The expected length fits (length - dz) / (1 - dz), kept within 0 to 1 and taken over both axes
  // together. For example, (1, 1) has length about 1.41 and reads 1, while (1 + dz) / 2 gives ((1
  // - dz) / 2) / (1 - dz) = 0.5.
  for (Case c : {Case{0.1f, 0.1f, 0.f}, Case{dz, 0.f, 0.f}, Case{1.f, 0.f, 1.f},
                 Case{0.f, -1.f, 1.f}, Case{1.f, 1.f, 1.f}, Case{(1.f + dz) / 2.f, 0.f, 0.5f}}) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    in().Queue(InputEvent::PadAxisMove(0, PadAxis::RightX, c.x));
    in().Queue(InputEvent::PadAxisMove(0, PadAxis::RightY, c.y));
    Step(1);
    const glm::vec2 stick = engine::Input::GetGamePad(0).stick();
    EXPECT_NEAR(glm::length(stick), c.length, 1e-5f);
    if (c.length > 0.f) {
      // The direction is the stick's own.
      EXPECT_NEAR(stick.x * c.y - stick.y * c.x, 0.f, 1e-5f);
      // A zero cross product also fits a stick pointing the opposite way; the positive dot product
      // rules that out.
      EXPECT_GT(stick.x * c.x + stick.y * c.y, 0.f);
    }
  }
}

}  // namespace
