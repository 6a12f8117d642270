// Input across frames: touch phases, the mouse button, keys.

#include "TestWorld.h"
#include "engine/input/Input.h"

using namespace testing_support;
using engine::InputEvent;
using engine::TouchPhase;

namespace {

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
  Step(1);
  EXPECT_EQ(engine::Input::touchCount(), 0);
}

TEST_F(Inputs, ATapWithinOneFrameBeginsThenEnds) {
  in().Queue(InputEvent::TouchDown(3, {1, 1}));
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
