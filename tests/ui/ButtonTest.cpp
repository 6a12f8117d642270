#include "UiFixture.h"

namespace testing_support {
namespace {

TEST_F(UiTest, ClickRunsTheHandlersOfAnInteractableButton) {
  int clicks = 0;
  MakeButton("ok", {10.f, 10.f}, {100.f, 40.f}, clicks);
  Click({50.f, 30.f});
  EXPECT_EQ(clicks, 1);
  Click({200.f, 30.f});  // beside it
  EXPECT_EQ(clicks, 1);
  // Down on the button, up elsewhere: no click.
  world().input().Queue(engine::InputEvent::MouseDown({50.f, 30.f}));
  Step();
  world().input().Queue(engine::InputEvent::MouseUp({200.f, 30.f}));
  Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, TouchPressesAButton) {
  int clicks = 0;
  MakeButton("ok", {10.f, 10.f}, {100.f, 40.f}, clicks);
  world().input().Queue(engine::InputEvent::TouchDown(0, {50.f, 30.f}));
  Step();
  world().input().Queue(engine::InputEvent::TouchUp(0, {52.f, 31.f}));
  Step(2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ButtonThatIsNotInteractableIsGreyAndIgnoresPresses) {
  int clicks = 0;
  engine::Button& button = MakeButton("buy", {10.f, 10.f}, {100.f, 40.f}, clicks);
  button.setInteractable(false);
  Click({50.f, 30.f});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button.Press());
  Step();
  // Drawn with the disabled tint over the (black) background: darker than white.
  EXPECT_LT(Pixel(50, 180 - 30).r, 200);
  button.setInteractable(true);
  Click({50.f, 30.f});
  EXPECT_EQ(clicks, 1);
  Step();
  EXPECT_EQ(Pixel(50, 180 - 30).r, 255);
}

TEST_F(UiTest, HitsFollowDrawOrderAndSkipSwitchedOffObjects) {
  int under = 0, covered = 0, hidden = 0;
  MakeButton("under", {0.f, 0.f}, {100.f, 100.f}, under);
  // A panel switched off, with a button on top of "under".
  engine::GameObject& panel = Widget("panel", {0.f, 0.f}, {320.f, 180.f});
  MakeButton("hidden", {0.f, 0.f}, {100.f, 100.f}, hidden, &panel);
  panel.SetActive(false);
  Click({50.f, 50.f});
  EXPECT_EQ(under, 1);
  EXPECT_EQ(hidden, 0);

  // A later sibling image draws on top of a button and takes its presses.
  MakeButton("covered", {150.f, 0.f}, {100.f, 100.f}, covered);
  Widget("cover", {150.f, 0.f}, {50.f, 100.f}).AddComponent<engine::Image>();
  Click({170.f, 50.f});
  EXPECT_EQ(covered, 0);
  Click({230.f, 50.f});
  EXPECT_EQ(covered, 1);

  panel.SetActive(true);
  Click({50.f, 50.f});
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(under, 1);
}

TEST_F(UiTest, HigherCanvasTakesThePress) {
  int low = 0, high = 0;
  MakeButton("low", {0.f, 0.f}, {100.f, 100.f}, low);
  engine::GameObject& top = Make("Top canvas");
  auto& topCanvas = top.AddComponent<engine::Canvas>();
  topCanvas.referenceResolution = {320.f, 180.f};
  topCanvas.setSortingOrder(10);
  MakeButton("high", {0.f, 0.f}, {100.f, 100.f}, high, &top);
  Click({50.f, 50.f});
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 0);
}

}  // namespace
}  // namespace testing_support
