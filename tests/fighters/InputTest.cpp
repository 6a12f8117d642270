// A fighter's input: the mouse or first touch of the single player, one finger per half of the
// screen in two-player mode (and the mouse on either half), a game controller per player, the
// cooldown after a release, the computer's sweep, and the aim indicator that shows a person's
// drag.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "FighterFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "fighters/Drawer.h"
#include "fighters/Human.h"
#include "fighters/IKRecovery.h"
#include "fighters/PersonInput.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "match/Group.h"
#include "match/HumanGroup.h"
#include "services/VoPoolInitiator.h"
#include "weapons/Equipment.h"

using namespace fighters_test;
using engine::InputEvent;

namespace {

// Exact comparison with no tolerance, alpha included: a blended or nearly equal colour counts as a
// different one.
bool Same(const engine::Color& a, const engine::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Tests build fighters with MakeFighter, feed screen events through Send, one frame per event, and
// read the result from the Human (finger, drag points, cooldown) and from the Drawer (what the
// indicator shows). Drag points are world positions, so expected values go through At, which uses
// the same camera.
class FighterInput : public FighterWorld {
 protected:
  void SetUp() override {
    FighterWorld::SetUp();
    aimParts_ = true;
    world().input().SetScreenSize(1080, 720);
    engine::GameObject& eye = Make("camera");
    eye.transform().setPosition({0.f, 0.f, -10.f});
    camera_ = &eye.AddComponent<engine::Camera>();
    camera_->setAspect(1.5f);  // fills the 1080 x 720 screen: no letterbox
    // At 60 frames a second these make round counts that the tests rely on: a 0.5 s cooldown is 30
    // frames, a 2 s sweep is 120 and a 1 s rest is 60.
    config().player.attackCooldown = 0.5f;
    config().player.autoAttackDuration = 2.f;
    config().player.autoAttackCooldown = 1.f;
    // In world units, not pixels: with this camera one unit is 72 pixels.
    config().bow.minDrag = 1.f;
    // 30 s is 1800 frames, far longer than any test here runs while frozen, so a freeze does not
    // wear off in the middle of one.
    config().ice.duration = 30.f;
  }
  void TearDown() override {
    // The pause hook is static and would outlive this world, so a test that ends while paused must
    // not leave it set for the next one.
    Pause(false);
    FighterWorld::TearDown();
  }

  // The world point under a screen point, as the fighter sees it.
  glm::vec3 At(glm::vec2 pixel) {
    // The depth is the near plane's, so z has to match as well when a drag point is compared with
    // this.
    return camera_->ScreenToWorldPoint({pixel.x, pixel.y, camera_->nearClipPlane()});
  }
  // The event is handled in the frame that follows at once. Each call therefore costs one frame,
  // which counts towards cooldowns and sweeps.
  void Send(const InputEvent& e) {
    world().input().Queue(e);
    Step();
  }
  // Pausing works through the game-over query: the whole function is replaced by one that returns
  // the captured value, so a pause lasts until the next call.
  static void Pause(bool paused) {
    ConCreate::isGameOver = std::function<bool()>([paused] { return paused; });
  }
  // Shown needs the line and both markers on, Hidden needs all three off. A half-shown indicator
  // fails both, so neither can stand in for the negation of the other.
  static bool Shown(const Fighter& f) {
    return f.aimLine->enabled() && f.drawer->init->gameObject().activeSelf() &&
           f.drawer->current->gameObject().activeSelf();
  }
  static bool Hidden(const Fighter& f) {
    return !f.aimLine->enabled() && !f.drawer->init->gameObject().activeSelf() &&
           !f.drawer->current->gameObject().activeSelf();
  }
  // False also when no finger is followed, so the id is read only if there is one.
  static bool Following(const Fighter& f, int finger) {
    return f.human->currentFinger() && f.human->currentFinger()->fingerId == finger;
  }

  engine::Camera* camera_ = nullptr;
};

// --- Touch halves -------------------------------------------------------------------------

TEST_F(FighterInput, TouchHalvesSplitAtTheScreenCentreWhichBelongsToTheLeft) {
  Fighter left = MakeFighter(ControlArea::Left, {-5.f, 0.f, 0.f});
  Fighter right = MakeFighter(ControlArea::Right, {5.f, 0.f, 0.f});
  ASSERT_EQ(left.human->screenCenter(), 540);
  ASSERT_EQ(right.human->screenCenter(), 540);
  struct Case {
    float x;
    bool leftTakes;
  };
  // The centre of 1080 pixels is 540: that pixel still goes left and 541 goes right. 0 and 1079
  // are the outermost pixels.
  for (Case c : {Case{540.f, true}, Case{541.f, false}, Case{0.f, true}, Case{1079.f, false}}) {
    SCOPED_TRACE(c.x);
    Send(InputEvent::TouchDown(0, {c.x, 300.f}));
    Fighter& taker = c.leftTakes ? left : right;
    Fighter& other = c.leftTakes ? right : left;
    EXPECT_TRUE(Following(taker, 0));
    EXPECT_FALSE(other.human->currentFinger());
    EXPECT_TRUE(Near(taker.human->dragStart(), At({c.x, 300.f})));
    // Even a tap that never moved starts the cooldown, and only for the fighter that followed the
    // finger.
    Send(InputEvent::TouchUp(0, {c.x, 300.f}));
    EXPECT_FALSE(taker.human->currentFinger());
    EXPECT_TRUE(taker.human->cooldown());
    EXPECT_FALSE(other.human->cooldown());
    // 40 frames are 0.67 s, more than the 0.5 s cooldown, so the next case starts with both
    // fighters ready.
    Step(40);  // past the cooldown
  }
  // The single player's zone is the whole screen; the computer has none.
  Fighter player = MakeFighter(ControlArea::Human, {0.f, 0.f, 0.f});
  Fighter computer = MakeFighter(ControlArea::Computer, {0.f, 0.f, 0.f});
  for (float x : {0.f, 540.f, 1079.f}) {
    EXPECT_TRUE(player.human->isControlableZone(x));
    EXPECT_FALSE(computer.human->isControlableZone(x));
  }
}

TEST_F(FighterInput, EachFighterFollowsOneFingerAndNeverTakesOverAnother) {
  Fighter left = MakeFighter(ControlArea::Left, {-5.f, 0.f, 0.f});
  Fighter right = MakeFighter(ControlArea::Right, {5.f, 0.f, 0.f});
  Send(InputEvent::TouchDown(0, {100.f, 300.f}));
  Send(InputEvent::TouchDown(1, {200.f, 400.f}));  // a second finger on the left half
  Send(InputEvent::TouchDown(2, {900.f, 300.f}));  // and one on the right
  EXPECT_TRUE(Following(left, 0));
  EXPECT_TRUE(Following(right, 2));

  // The ignored finger moves inside the left half, so its position alone would qualify it; only
  // its id keeps it from steering.
  Send(InputEvent::TouchMove(1, {250.f, 100.f}));
  EXPECT_TRUE(Near(left.human->dragCurrent(), At({100.f, 300.f})));  // finger 1 moves nothing
  Send(InputEvent::TouchMove(0, {300.f, 200.f}));
  EXPECT_TRUE(Near(left.human->dragStart(), At({100.f, 300.f})));
  EXPECT_TRUE(Near(left.human->dragCurrent(), At({300.f, 200.f})));
  EXPECT_TRUE(Near(right.human->dragCurrent(), At({900.f, 300.f})));

  // Finger 1 is still down on the left half at this point. A fighter picks up a finger when it
  // goes down, not because it is being held.
  Send(InputEvent::TouchUp(0, {300.f, 200.f}));
  EXPECT_TRUE(left.human->cooldown());
  EXPECT_FALSE(left.human->currentFinger()) << "finger 1 began earlier: it is not taken over";
  // The drag stays where finger 0 let go, since the move belongs to a finger nobody follows.
  Send(InputEvent::TouchMove(1, {50.f, 50.f}));
  EXPECT_TRUE(Near(left.human->dragCurrent(), At({300.f, 200.f})));
  EXPECT_TRUE(Following(right, 2));
}

TEST_F(FighterInput, ACancelledTouchEndsTheDragWithoutAShotAndFreesItsId) {
  Fighter left = MakeFighter(ControlArea::Left, {-5.f, 0.f, 0.f});
  Send(InputEvent::TouchDown(0, {100.f, 300.f}));
  // 300 pixels across and 200 down are about 4.2 + 2.8 = 7 units, so this drag was long enough to
  // fire and only the cancel prevents it.
  Send(InputEvent::TouchMove(0, {400.f, 100.f}));
  ASSERT_TRUE(Shown(left));
  Send(InputEvent::TouchCancel(0));
  EXPECT_FALSE(left.human->currentFinger());
  EXPECT_FALSE(left.human->cooldown()) << "nothing was released";
  EXPECT_TRUE(Hidden(left));

  // The next touch with the same id is a drag of its own, from its own start.
  Send(InputEvent::TouchDown(0, {200.f, 500.f}));
  EXPECT_TRUE(Following(left, 0));
  EXPECT_TRUE(Near(left.human->dragStart(), At({200.f, 500.f})));
  EXPECT_TRUE(Near(left.human->dragCurrent(), At({200.f, 500.f})));
  // Released where it went down. Were the old drag's end kept, dragCurrent would still be the
  // point under (400, 100) and the tap would count as a long pull.
  Send(InputEvent::TouchUp(0, {200.f, 500.f}));
  EXPECT_TRUE(left.human->cooldown());
  EXPECT_TRUE(Near(left.human->dragStart(), At({200.f, 500.f})));
  EXPECT_TRUE(Near(left.human->dragCurrent(), At({200.f, 500.f})))
      << "a tap releases a drag of length 0, not one to where the last drag went";
}

// --- Mouse --------------------------------------------------------------------------------

TEST_F(FighterInput, TheMousePlaysTheSinglePlayerAndEitherHalfOfTheTwoPlayerScreen) {
  Fighter player = MakeFighter(ControlArea::Human, {0.f, 0.f, 0.f});
  Send(InputEvent::MouseDown({700.f, 300.f}));  // went down and is held: starts and moves
  EXPECT_TRUE(Near(player.human->dragStart(), At({700.f, 300.f})));
  EXPECT_TRUE(Near(player.human->dragCurrent(), At({700.f, 300.f})));
  Send(InputEvent::MouseMove({800.f, 200.f}));
  EXPECT_TRUE(Near(player.human->dragCurrent(), At({800.f, 200.f})));
  // A second move checks that the drag keeps following the pointer after the first.
  Send(InputEvent::MouseMove({900.f, 100.f}));
  EXPECT_TRUE(Near(player.human->dragCurrent(), At({900.f, 100.f})));
  Send(InputEvent::MouseUp({900.f, 100.f}));
  EXPECT_TRUE(player.human->cooldown());
  EXPECT_FALSE(player.human->currentFinger());
  // The old fighter goes away so that the next one alone answers the pointer, and the wait takes
  // the world past the cooldown.
  engine::Destroy(*player.root);
  Step(40);

  // On a touch screen the first touch is the single player's pointer.
  Fighter touched = MakeFighter(ControlArea::Human, {0.f, 0.f, 0.f});
  Send(InputEvent::TouchDown(3, {1000.f, 600.f}));
  // The later touch is ignored although the whole screen is this player's zone.
  Send(InputEvent::TouchDown(4, {10.f, 10.f}));
  EXPECT_TRUE(Following(touched, 3));
  Send(InputEvent::TouchUp(3, {1000.f, 600.f}));
  EXPECT_TRUE(touched.human->cooldown());
  engine::Destroy(*touched.root);
  // Finger 4 is lifted too, so that no touch is left over when the two-player fighters arrive.
  Send(InputEvent::TouchUp(4, {10.f, 10.f}));

  Fighter left = MakeFighter(ControlArea::Left, {-5.f, 0.f, 0.f});
  Fighter right = MakeFighter(ControlArea::Right, {5.f, 0.f, 0.f});
  Send(InputEvent::MouseDown({900.f, 300.f}));
  // In two-player mode the mouse is followed like a touch, under an id of its own, and the side is
  // chosen by where the button goes down.
  EXPECT_TRUE(Following(right, Human::mouseFinger));
  EXPECT_FALSE(left.human->currentFinger());
  // The pointer stays on the right half here; the drag follows the id, and the half only matters
  // at the start.
  Send(InputEvent::MouseMove({700.f, 100.f}));
  EXPECT_TRUE(Near(right.human->dragCurrent(), At({700.f, 100.f})));
  Send(InputEvent::MouseUp({700.f, 100.f}));
  EXPECT_TRUE(right.human->cooldown());
  // The right fighter is still cooling down, but the left one has its own cooldown and takes the
  // centre pixel.
  Send(InputEvent::MouseDown({540.f, 300.f}));
  EXPECT_TRUE(Following(left, Human::mouseFinger));
  EXPECT_FALSE(right.human->currentFinger());
}

// --- Cooldown -----------------------------------------------------------------------------

TEST_F(FighterInput, TheCooldownRunsFromTheFirstReleaseAndASecondReleaseDoesNotRestartIt) {
  Fighter player = MakeFighter(ControlArea::Human, {0.f, 0.f, 0.f});
  // One shot takes two frames, and the release is in the second. The drag is about 5.6 + 2.8 = 8.3
  // units, well over the minimum.
  auto shot = [&] {
    Send(InputEvent::MouseDown({500.f, 300.f}));
    Send(InputEvent::MouseUp({100.f, 100.f}));
  };
  shot();
  ASSERT_TRUE(player.human->cooldown());
  Step(10);
  // The count after this is 10 frames of waiting plus 2 for the shot, 12 / 60 = 0.2 s. A restart
  // would have put it back to 0.
  shot();  // within the cooldown: the launcher keeps it, the count goes on
  EXPECT_TRUE(player.human->cooldown());
  EXPECT_NEAR(player.human->cooldownCount(), 12.f / 60.f, 1e-4f);
  Step(16);  // 28 frames after the first release
  EXPECT_TRUE(player.human->cooldown());
  // 31 frames make 0.517 s, just past the limit. Counted from the second release it would be 19
  // frames, 0.317 s, and the fighter would still be cooling down.
  Step(3);
  EXPECT_FALSE(player.human->cooldown()) << "0.5 s after the first release, not the second";
  EXPECT_EQ(player.human->cooldownCount(), 0.f);
}

TEST_F(FighterInput, ADeadFighterCountsItsCooldownDownButTakesNoInput) {
  Fighter player = MakeFighter(ControlArea::Human, {0.f, 0.f, 0.f});
  Send(InputEvent::MouseDown({500.f, 300.f}));
  Send(InputEvent::MouseUp({100.f, 100.f}));
  ASSERT_TRUE(player.human->cooldown());
  // Only the health is set to zero and Death is not called, so this covers the check on input
  // itself.
  player.human->setHealth(0.f);
  Send(InputEvent::MouseDown({600.f, 300.f}));
  EXPECT_FALSE(player.human->currentFinger());
  EXPECT_TRUE(Hidden(player));
  // With the frame of the mouse press this makes 36 frames after the release, past the 30 of the
  // cooldown.
  Step(35);
  EXPECT_FALSE(player.human->cooldown());
}

// --- Pose ---------------------------------------------------------------------------------

TEST_F(FighterInput, AReleaseEasesTheArmsBackToTheirRestPose) {
  Fighter f = MakeFighter(ControlArea::Left, {-5.f, 0.f, 0.f});
  engine::Transform& point = Make("aim target").transform();
  point.SetParent(&f.human->transform(), false);
  const glm::vec3 rest{0.5f, 1.f, 0.f}, pulled{2.f, 3.f, 0.f};
  point.setLocalPosition(rest);
  IKRecovery& recovery = f.human->gameObject().AddComponent<IKRecovery>();
  // Filled before the first step for the same reason as in any use of the component: the rest
  // places are recorded once, on its first frame.
  recovery.iks = {&point};
  recovery.recoverySpeed = 4.f;  // a quarter of a second
  // The release reaches the recovery through this pointer.
  f.human->ikRecovery = &recovery;
  Step();                          // the rest place is taken here
  point.setLocalPosition(pulled);  // where the drag took it
  Send(InputEvent::TouchDown(0, {100.f, 300.f}));
  Send(InputEvent::TouchMove(0, {400.f, 100.f}));
  EXPECT_TRUE(Near(point.localPosition(), pulled)) << "drawing leaves the pose alone";
  // The recovery takes its first step in the frame of the release, so the point has already left
  // the pulled pose when it is read below.
  Send(InputEvent::TouchUp(0, {400.f, 100.f}));
  EXPECT_FALSE(Near(point.localPosition(), pulled)) << "the release starts the way back";
  // At speed 4 each frame advances by 4 / 60, so 15 frames complete the way and 20 leave a margin.
  Step(20);
  EXPECT_TRUE(Near(point.localPosition(), rest));
}

// --- Freeze and pause ---------------------------------------------------------------------

TEST_F(FighterInput, AFrozenFighterTakesNoInputAndLosesTheDragItHad) {
  Fighter left = MakeFighter(ControlArea::Left, {-5.f, 0.f, 0.f});
  Send(InputEvent::TouchDown(0, {100.f, 300.f}));
  Send(InputEvent::TouchMove(0, {400.f, 100.f}));
  ASSERT_TRUE(Shown(left));
  // The freeze is set between frames; the drag is dropped and the indicator hidden by the step
  // that follows.
  left.human->Freezen(0);
  Step();
  EXPECT_FALSE(left.human->currentFinger());
  EXPECT_TRUE(Hidden(left));
  Send(InputEvent::TouchUp(0, {400.f, 100.f}));
  EXPECT_FALSE(left.human->cooldown()) << "the drag the freeze ended does not fire";

  // A new finger id and then the mouse are tried, so neither a fresh touch nor the other device
  // gets through a freeze.
  Send(InputEvent::TouchDown(1, {100.f, 300.f}));
  EXPECT_FALSE(left.human->currentFinger());
  Send(InputEvent::TouchUp(1, {100.f, 300.f}));
  Send(InputEvent::MouseDown({100.f, 300.f}));
  Send(InputEvent::MouseUp({300.f, 300.f}));
  EXPECT_FALSE(left.human->cooldown());
  EXPECT_TRUE(Hidden(left));
}

TEST_F(FighterInput, APauseEndsAPersonsDragAndTheHeldButtonDoesNotFireAfterIt) {
  Fighter player = MakeFighter(ControlArea::Human, {0.f, 0.f, 0.f});
  Send(InputEvent::MouseDown({500.f, 300.f}));
  Send(InputEvent::MouseMove({100.f, 100.f}));
  ASSERT_TRUE(player.human->currentFinger());
  // The button is never lifted in between: the test covers a press that began before the pause and
  // ends after it.
  Pause(true);
  Step();
  EXPECT_FALSE(player.human->currentFinger());
  EXPECT_TRUE(Hidden(player));
  Pause(false);
  Send(InputEvent::MouseMove({50.f, 50.f}));
  Send(InputEvent::MouseUp({50.f, 50.f}));
  EXPECT_FALSE(player.human->cooldown());
  // The last point before the pause is kept. The moves made after it with the button still held
  // belong to no drag.
  EXPECT_TRUE(Near(player.human->dragCurrent(), At({100.f, 100.f})));
}

// --- Aim indicator ------------------------------------------------------------------------

TEST_F(FighterInput, TheIndicatorShowsTheValidColourOnlyForADragThatWouldFire) {
  Fighter f = MakeFighter(ControlArea::Left, {0.f, 0.f, 0.f});
  Drawer& drawer = *f.drawer;
  EXPECT_TRUE(Hidden(f));
  struct Case {
    glm::vec3 to;
    bool cooling;
    bool valid;
  };
  // The length is |x| + |y|, not the straight line: (0.6, -0.5) gives 1.1 and is valid although
  // its straight length is only 0.78. The limit itself counts as valid, and a cooldown overrules
  // any length.
  for (Case c : {Case{{0.6f, -0.5f, 0.f}, false, true},   // 1.1
                 Case{{0.5f, -0.4f, 0.f}, false, false},  // 0.9
                 Case{{0.5f, -0.4f, 7.f}, false, false},  // depth does not count
                 Case{{-1.f, 0.f, 0.f}, false, true},     // exactly the minimum
                 Case{{3.f, 3.f, 0.f}, true, false}}) {   // cooling down
    SCOPED_TRACE(c.to.x + c.to.y);
    // Set by hand before the drag, so that the last case differs in state and not only in
    // distance.
    f.human->setCooldown(c.cooling);
    drawer.BeginDrag(glm::vec3(0.f));
    EXPECT_TRUE(Shown(f));
    drawer.Drag(glm::vec3(0.f), c.to);
    const engine::Color& expected = c.valid ? drawer.validColor : drawer.errorColor;
    EXPECT_TRUE(Same(drawer.init->color(), expected));
    EXPECT_TRUE(Same(drawer.current->color(), expected));
    EXPECT_TRUE(Same(f.aimLine->startColor, expected));
    EXPECT_TRUE(Same(f.aimLine->endColor, expected));
    EXPECT_TRUE(Near(f.aimLine->GetPosition(0), glm::vec3(0.f)));
    EXPECT_TRUE(Near(f.aimLine->GetPosition(1), c.to));
    EXPECT_TRUE(Near(drawer.current->transform().position(), c.to));
    // Release hides the indicator for a refused drag just as for a valid one, which leaves each
    // case starting from hidden.
    drawer.Release(glm::vec3(0.f), c.to);
    EXPECT_TRUE(Hidden(f));
  }
}

TEST_F(FighterInput, ANewDragStartsInTheColourTheLastOneEndedIn) {
  Fighter f = MakeFighter(ControlArea::Left, {0.f, 0.f, 0.f});
  Drawer& drawer = *f.drawer;
  drawer.BeginDrag(glm::vec3(0.f));
  // 2 units are above the minimum of 1, so the valid colour is what stays behind after the
  // release.
  drawer.Drag(glm::vec3(0.f), {2.f, 0.f, 0.f});
  drawer.Release(glm::vec3(0.f), {2.f, 0.f, 0.f});
  // The drag has length 0 here, which would be an error colour if BeginDrag judged it. Only Drag
  // picks the colour; BeginDrag just puts both ends of the line and the marker at the start.
  drawer.BeginDrag({1.f, 1.f, 0.f});
  EXPECT_TRUE(Same(f.aimLine->startColor, drawer.validColor));
  EXPECT_TRUE(Near(f.aimLine->GetPosition(0), {1.f, 1.f, 0.f}));
  EXPECT_TRUE(Near(f.aimLine->GetPosition(1), {1.f, 1.f, 0.f}));
  EXPECT_TRUE(Near(drawer.init->transform().position(), {1.f, 1.f, 0.f}));
  // 0.2 units are too short, so the first Drag call corrects the inherited colour.
  drawer.Drag({1.f, 1.f, 0.f}, {1.2f, 1.f, 0.f});
  EXPECT_TRUE(Same(f.aimLine->startColor, drawer.errorColor));
}

TEST_F(FighterInput, APersonsDragShowsTheIndicatorUntilReleaseOrDeathAndTheComputerNever) {
  Fighter left = MakeFighter(ControlArea::Left, {-5.f, 0.f, 0.f});
  Step();
  // The platform lifts the indicator out on its first frame, so it stays where the drag is.
  VoPoolInitiator* pools = VoPoolInitiator::instance.get();
  ASSERT_NE(pools, nullptr);
  EXPECT_EQ(left.drawer->transform().parent(), &pools->transform());
  EXPECT_EQ(left.human->drawer(), left.drawer);

  Send(InputEvent::TouchDown(0, {100.f, 300.f}));
  EXPECT_TRUE(Shown(left));
  Send(InputEvent::TouchMove(0, {400.f, 100.f}));
  EXPECT_TRUE(Near(left.drawer->current->transform().position(), At({400.f, 100.f})));
  EXPECT_TRUE(Same(left.drawer->init->color(), left.drawer->validColor));
  Send(InputEvent::TouchUp(0, {400.f, 100.f}));
  EXPECT_TRUE(Hidden(left));

  // The fighter is cooling down from the shot above. That changes the colour, not whether the
  // indicator is shown.
  Send(InputEvent::TouchDown(1, {100.f, 300.f}));
  ASSERT_TRUE(Shown(left));
  // No finger is lifted and no frame passes: Death itself hides the indicator.
  left.human->Death(false);
  EXPECT_TRUE(Hidden(left));

  Fighter computer = MakeFighter(ControlArea::Computer, {5.f, 0.f, 0.f});
  // 30 frames are a quarter of the 120-frame sweep, so the computer is in the middle of a drag
  // when the indicator is checked.
  Step(30);
  EXPECT_EQ(computer.human->currentState, AutoPlayState::OnDrag);
  EXPECT_TRUE(Hidden(computer));
}

// --- Game controllers ---------------------------------------------------------------------

class PadInput : public FighterInput {
 protected:
  // One frame with the controller in `slot` held so.
  void Hold(int slot, glm::vec2 stick, float trigger) {
    using engine::PadAxis;
    // All three axes are queued before the single step, so the fighter never sees a frame with the
    // new stick and the old trigger.
    world().input().Queue(InputEvent::PadAxisMove(slot, PadAxis::LeftX, stick.x));
    world().input().Queue(InputEvent::PadAxisMove(slot, PadAxis::LeftY, stick.y));
    world().input().Queue(InputEvent::PadAxisMove(slot, PadAxis::RightTrigger, trigger));
    Step();
  }
  // Reads the line's start colour only, which is enough because Drag gives the markers and both
  // line ends the same colour.
  static bool Valid(const Fighter& f) { return Same(f.aimLine->startColor, f.drawer->validColor); }
  // The screen point of a world point.
  glm::vec2 OnScreen(const glm::vec3& world) {
    // The way back from At, with the depth dropped.
    return glm::vec2(camera_->WorldToScreenPoint(world));
  }
  static constexpr float kPixelsPerUnit = 72.f;  // 720 pixels show 10 units
};

TEST_F(PadInput, ATriggerDrawsAtTheFighterTheStickAimsAndLettingGoFires) {
  Fighter player = MakeFighter(ControlArea::Human, {2.f, -1.f, 0.f});
  Send(InputEvent::PadConnect(0));
  // The drag begins at the fighter's aim pivot.
  ASSERT_NE(player.human->controller(), nullptr);
  // Taken in pixels because the pull is added on the screen: padPull units times 72 pixels, then
  // turned back into a world point with At.
  const glm::vec2 fighter = OnScreen(player.human->controller()->position());

  Hold(0, {-1.f, 0.f}, 1.f);
  EXPECT_TRUE(Following(player, PersonInput::padFinger(0)));
  EXPECT_TRUE(Near(player.human->dragStart(), At(fighter)));
  EXPECT_TRUE(Shown(player));
  // The first frame of a pull begins the drag, and the aim is read after a second frame with the
  // stick held.
  Hold(0, {-1.f, 0.f}, 1.f);
  // A full push is a pull of padPull units, the way the stick points.
  const glm::vec2 pulled = fighter + glm::vec2(-PersonInput::padPull * kPixelsPerUnit, 0.f);
  EXPECT_TRUE(Near(player.human->dragCurrent(), At(pulled), 1e-3f));
  EXPECT_TRUE(Valid(player));
  Hold(0, {0.f, -1.f}, 0.4f);  // eased off, still past the release point: still drawing
  EXPECT_TRUE(Near(player.human->dragCurrent(),
                   At(fighter + glm::vec2(0.f, -PersonInput::padPull * kPixelsPerUnit)), 1e-3f));
  ASSERT_TRUE(Shown(player));
  // The trigger lets go somewhere between 0.4, which still draws, and 0.2, which fires. The gap
  // below a full pull keeps a slightly loosened finger from firing.
  Hold(0, {0.f, -1.f}, 0.2f);
  EXPECT_TRUE(player.human->cooldown()) << "letting go fired";
  EXPECT_FALSE(player.human->currentFinger());
  EXPECT_TRUE(Hidden(player));

  // The same rules as a finger: during the cooldown the aim shows the error colour and a
  // release does not fire (the cooldown keeps counting from the first shot).
  Hold(0, {1.f, 0.f}, 1.f);
  Hold(0, {1.f, 0.f}, 1.f);
  EXPECT_FALSE(Valid(player));
  Hold(0, {1.f, 0.f}, 0.f);
  // With the three frames above this is 33 after the shot, 0.55 s. The refused release in between
  // did not start the count again, or the fighter would still be cooling down.
  Step(30);
  ASSERT_FALSE(player.human->cooldown());
  // A stick barely past its dead zone pulls less than the minimum drag: it would not fire.
  const float small = engine::GamePad::kDeadZone + 0.1f;
  // The indicator is shown all the same: a drag too short to fire is still a drag, only in the
  // error colour.
  Hold(0, {small, 0.f}, 1.f);
  Hold(0, {small, 0.f}, 1.f);
  EXPECT_TRUE(Shown(player));
  EXPECT_FALSE(Valid(player));
  EXPECT_LT(Equipment::DragLength(player.human->dragStart(), player.human->dragCurrent()),
            config().bow.minDrag);
}

TEST_F(PadInput, TheFirstControllerIsTheSinglePlayersOrTheLeftOneTheSecondTheRight) {
  Send(InputEvent::PadConnect(0));
  Send(InputEvent::PadConnect(1));
  Fighter left = MakeFighter(ControlArea::Left, {-5.f, 0.f, 0.f});
  Fighter right = MakeFighter(ControlArea::Right, {5.f, 0.f, 0.f});
  Step();  // the fighters find the controllers at rest
  // Only the right fighter may react, which shows that the slot decides and not which trigger is
  // pulled first.
  Hold(1, {1.f, 0.f}, 1.f);
  EXPECT_TRUE(Following(right, PersonInput::padFinger(1)));
  EXPECT_FALSE(left.human->currentFinger());
  Hold(0, {-1.f, 0.f}, 1.f);
  EXPECT_TRUE(Following(left, PersonInput::padFinger(0)));
  EXPECT_TRUE(Following(right, PersonInput::padFinger(1)));
  // While a finger steers a fighter its controller waits: one hand at a time.
  Hold(0, {0.f, 0.f}, 0.f);
  Send(InputEvent::TouchDown(0, {100.f, 300.f}));
  // A pull in the other input's time does not replace the finger; the fighter keeps following
  // touch 0.
  Hold(0, {-1.f, 0.f}, 1.f);
  EXPECT_TRUE(Following(left, 0));
  engine::Destroy(*left.root);
  engine::Destroy(*right.root);
  // Both triggers are let go before the next fighter exists, because one that arrives during a
  // pull waits for a release first.
  Hold(0, {0.f, 0.f}, 0.f);
  Hold(1, {0.f, 0.f}, 0.f);

  Fighter player = MakeFighter(ControlArea::Human, {0.f, 0.f, 0.f});
  Step();
  // Touch 0 was never lifted, yet the new player follows nothing: it neither takes an old touch
  // nor listens to the second controller.
  Hold(1, {1.f, 0.f}, 1.f);
  EXPECT_FALSE(player.human->currentFinger()) << "the second controller is not the single player's";
  Hold(0, {-1.f, 0.f}, 1.f);
  EXPECT_TRUE(Following(player, PersonInput::padFinger(0)));
}

TEST_F(PadInput, UnpluggingPausingOrFreezingEndsTheDragWithoutAShotAndNeedsAFreshPull) {
  Fighter player = MakeFighter(ControlArea::Human, {0.f, 0.f, 0.f});
  Send(InputEvent::PadConnect(0));
  Hold(0, {-1.f, 0.f}, 1.f);
  Hold(0, {-1.f, 0.f}, 1.f);
  ASSERT_TRUE(Shown(player));
  // The trigger was fully drawn when the controller vanished. That counts as a cancel, not as
  // letting go, so no cooldown starts.
  Send(InputEvent::PadDisconnect(0));
  EXPECT_FALSE(player.human->currentFinger());
  EXPECT_TRUE(Hidden(player));
  EXPECT_FALSE(player.human->cooldown());

  Send(InputEvent::PadConnect(0));
  // Both ways of blocking input go through the same steps: pause first, then freeze. Each round
  // ends with the trigger let go, which readies the next.
  for (bool freeze : {false, true}) {
    SCOPED_TRACE(freeze ? "freeze" : "pause");
    Hold(0, {-1.f, 0.f}, 1.f);
    Hold(0, {-1.f, 0.f}, 1.f);
    ASSERT_TRUE(player.human->currentFinger());
    if (freeze)
      player.human->Freezen(0);
    else
      Pause(true);
    // The trigger stays fully drawn through the blocked frame, so what ends the drag is the block
    // and not a release.
    Hold(0, {-1.f, 0.f}, 1.f);
    EXPECT_FALSE(player.human->currentFinger());
    EXPECT_TRUE(Hidden(player));
    // Cleared by hand, since the 30 s freeze would otherwise run for 1800 frames.
    if (freeze)
      player.human->isFreezen = false;
    else
      Pause(false);
    Hold(0, {-1.f, 0.f}, 1.f);
    EXPECT_FALSE(player.human->currentFinger()) << "the trigger held through it begins nothing";
    // Letting go here ends no drag, so nothing fires; it only makes the next pull count as a fresh
    // one.
    Hold(0, {-1.f, 0.f}, 0.f);
    EXPECT_FALSE(player.human->cooldown());
  }
  Hold(0, {-1.f, 0.f}, 1.f);
  EXPECT_TRUE(player.human->currentFinger()) << "a fresh pull begins a drag again";

  // A fighter that comes while the trigger is held waits for it to be let go too.
  engine::Destroy(*player.root);
  Fighter next = MakeFighter(ControlArea::Human, {0.f, 0.f, 0.f});
  Hold(0, {-1.f, 0.f}, 1.f);
  EXPECT_FALSE(next.human->currentFinger());
  // The release is what frees the waiting fighter; the pull in the next frame then begins a drag.
  Hold(0, {-1.f, 0.f}, 0.f);
  Hold(0, {-1.f, 0.f}, 1.f);
  EXPECT_TRUE(next.human->currentFinger());
}

TEST_F(PadInput, TheStickAimsOnTheScreenWhenTheCameraMirrorsTheWorld) {
  // Scaling x by -1 flips the picture left to right while the world positions stay as they are.
  camera_->setProjectionMatrix(glm::scale(camera_->projectionMatrix(), {-1.f, 1.f, 1.f}));
  Fighter player = MakeFighter(ControlArea::Human, {2.f, 0.f, 0.f});
  Send(InputEvent::PadConnect(0));
  Hold(0, {-1.f, 0.f}, 1.f);
  Hold(0, {-1.f, 0.f}, 1.f);
  // Both ends are compared in pixels, because the stick's direction is defined on the screen. In
  // world units the same pull has the opposite sign.
  const glm::vec2 start = OnScreen(player.human->dragStart());
  const glm::vec2 now = OnScreen(player.human->dragCurrent());
  EXPECT_NEAR(now.x - start.x, -PersonInput::padPull * kPixelsPerUnit, 1e-2f)
      << "pushed left, the drag goes left on the screen";
  EXPECT_GT(player.human->dragCurrent().x, player.human->dragStart().x)
      << "which is the world's right in a mirrored view";
}

TEST_F(FighterInput, TheHalvesMeetAtTheMiddleOfTheScreenAsItIsNow) {
  Fighter left = MakeFighter(ControlArea::Left, {-5.f, 0.f, 0.f});
  Fighter right = MakeFighter(ControlArea::Right, {5.f, 0.f, 0.f});
  Step();
  // The window grew after the fighters were made.
  Send(InputEvent::Resize(1600, 720));
  EXPECT_EQ(left.human->screenCenter(), 800);
  // 700 is the telling value: it is right of the old middle at 540 but left of the new one at 800,
  // so a centre stored at creation would give the touch to the other fighter.
  Send(InputEvent::TouchDown(0, {700.f, 300.f}));
  EXPECT_TRUE(Following(left, 0)) << "700 is left of the middle of a 1600-pixel screen";
  EXPECT_FALSE(right.human->currentFinger());
}

// --- Computer -----------------------------------------------------------------------------

class ComputerPlay : public FighterInput {
 protected:
  // A computer on the left against a player on the right standing `opponentY` high.
  void Match(float computerY, float opponentY) {
    // Each side gets its own group, the computer at x = -5 and the player at x = 5. Only the
    // heights vary, and they decide whether the computer pulls to a lower or an upper point.
    Group& computers = Team(ControlArea::Computer, false);
    Group& players = Team(ControlArea::Human, true);
    computer_ = MakeFighter(ControlArea::Computer, {-5.f, computerY, 0.f}, &computers);
    player_ = MakeFighter(ControlArea::Human, {5.f, opponentY, 0.f}, &players);
  }
  // Frames until the computer's release (cooldown goes on), at most `limit`.
  int FramesToRelease(int limit, const std::function<void(int)>& each = nullptr) {
    for (int frame = 1; frame <= limit; ++frame) {
      // Called before the step, so a change made for frame n already holds during frame n.
      if (each) each(frame);
      Step();
      // The cooldown serves as the sign of a release. The caller must therefore start while the
      // computer is not cooling down, or the first frame would be returned.
      if (computer_.human->cooldown()) return frame;
    }
    // -1 means no release within the limit; tests use it both as a failure and as the expected
    // result.
    return -1;
  }
  int PointIndex(const std::vector<engine::Transform*>& points) {
    // Finds the point the computer is pulling to by its address. -1 says it is not in this list,
    // which is how upper and lower points are told apart.
    auto it = std::find(points.begin(), points.end(), computer_.human->currentDragPosition());
    return it == points.end() ? -1 : static_cast<int>(it - points.begin());
  }

  Fighter computer_, player_;
};

TEST_F(ComputerPlay, ASweepLastsItsDurationAimsFromItsOwnPointAndReleases) {
  // The computer stands at -3. The origin and the opponent at 2 are both above it, so the target
  // is up and the pull goes to a lower point.
  Match(-3.f, 2.f);
  const int frames = FramesToRelease(400);
  EXPECT_NEAR(frames, 120, 2) << "autoAttackDuration 2 s at 60 frames a second";
  // The first shot of a new copy sweeps from the origin, which is above: a lower point.
  EXPECT_GE(PointIndex(computer_.lowerPoints), 0);
  EXPECT_TRUE(
      Near(computer_.human->dragCurrent(), computer_.human->currentDragPosition()->position()));
  EXPECT_TRUE(Near(computer_.human->dragStart(), player_.human->transform().position()));
  // Then it rests autoAttackCooldown (1 s) before the next sweep, which begins where the
  // opponent stood.
  const glm::vec3 released = computer_.human->dragCurrent();
  // 58 frames are just short of the 60 of the rest. The state already reads OnDrag while the
  // computer waits, so the unmoved drag point is what proves the rest.
  Step(58);
  EXPECT_EQ(computer_.human->currentState, AutoPlayState::OnDrag);
  EXPECT_TRUE(Near(computer_.human->dragCurrent(), released));
  // 62 frames after the release the new sweep is about 2 of 120 frames old, under 2 percent of its
  // way, so the drag point must lie within 5 percent of the opponent's place.
  Step(4);
  const glm::vec3 opponent = player_.human->transform().position();
  EXPECT_LT(glm::length(computer_.human->dragCurrent() - opponent),
            0.05f * glm::length(released - opponent));
}

TEST_F(ComputerPlay, AnOpponentBelowIsAimedAtFromAnUpperPoint) {
  // The signs are turned round: from a height of 3 both the origin and the opponent at -4 lie
  // below.
  Match(3.f, -4.f);
  ASSERT_GT(FramesToRelease(400), 0);  // the first shot starts from the origin, below too
  EXPECT_GE(PointIndex(computer_.upperPoints), 0);
  // 80 frames are the 60 of the rest and about 20 of the second sweep, so its point has been
  // chosen and it has not been released.
  Step(80);  // the second shot, from the opponent's stored position
  ASSERT_EQ(computer_.human->currentState, AutoPlayState::OnDrag);
  EXPECT_GE(PointIndex(computer_.upperPoints), 0);
}

TEST_F(ComputerPlay, PausesStretchTheSweep) {
  Match(-3.f, 2.f);
  // Paused from frame 30 up to and including frame 89, which is 60 frames: 120 + 60 = 180. The
  // limit of 600 leaves room for a late release to show as a wrong number.
  const int frames = FramesToRelease(600, [](int frame) {
    if (frame == 30) Pause(true);
    if (frame == 90) Pause(false);
  });
  EXPECT_NEAR(frames, 180, 3) << "60 paused frames add to the 120 of the sweep";
}

TEST_F(ComputerPlay, AFreezeLetsARunningSweepMoveButNotRelease) {
  Match(-3.f, 2.f);
  // A quarter of the sweep is done, so the freeze falls in the middle of a drag.
  Step(30);
  ASSERT_EQ(computer_.human->currentState, AutoPlayState::OnDrag);
  computer_.human->Freezen(0);
  const glm::vec3 before = computer_.human->dragCurrent();
  Step(10);
  EXPECT_FALSE(Near(computer_.human->dragCurrent(), before)) << "the sweep goes on";
  // About 80 frames of the sweep remain, so 200 go well past its end. All 210 frozen frames fit
  // into the 30 s freeze.
  EXPECT_EQ(FramesToRelease(200), -1) << "no release while frozen";
  EXPECT_EQ(computer_.human->currentState, AutoPlayState::BeginDrag) << "and no new sweep";
}

TEST_F(ComputerPlay, TheSameSeedGivesTheSameShots) {
  struct Shot {
    int point;
    glm::vec3 start, current;
  };
  auto play = [&](std::uint64_t seed) {
    // Seeded before the fighters are made, so that a random draw during their setup is repeated as
    // well.
    engine::Random::InitState(seed);
    // The first run has no pair yet. Later runs remove the old one and let a frame pass before the
    // next pair is made.
    if (computer_.root) {
      engine::Destroy(*computer_.root);
      engine::Destroy(*player_.root);
      Step();
    }
    Match(-3.f, 2.f);
    std::vector<Shot> shots;
    bool cooling = false;
    // A cycle is about 120 frames of sweep and 60 of rest, so 1200 frames hold at least six shots;
    // the check below asks for five.
    for (int frame = 0; frame < 1200; ++frame) {
      Step();
      // The cooldown lasts many frames, so a shot is recorded only in the frame where it turns on.
      // The lower points suffice as the index, as this match always aims upwards.
      if (computer_.human->cooldown() && !cooling)
        shots.push_back({PointIndex(computer_.lowerPoints), computer_.human->dragStart(),
                         computer_.human->dragCurrent()});
      cooling = computer_.human->cooldown();
    }
    return shots;
  };
  const std::vector<Shot> first = play(11);
  ASSERT_GE(first.size(), 5u);
  const std::vector<Shot> again = play(11);
  // The counts must agree before the loop, which reads both lists with the same index.
  ASSERT_EQ(again.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(again[i].point, first[i].point);
    EXPECT_TRUE(Near(again[i].start, first[i].start));
    EXPECT_TRUE(Near(again[i].current, first[i].current));
  }
  // The choice is random: some other seed picks another sequence of points.
  bool differs = false;
  // One other seed could by chance pick the same points, so up to six are tried and the loop ends
  // at the first difference.
  for (std::uint64_t seed = 1; seed <= 6 && !differs; ++seed) {
    const std::vector<Shot> other = play(seed);
    // The runs may differ in length, so only the shots both have are compared.
    for (size_t i = 0; i < std::min(other.size(), first.size()); ++i)
      differs = differs || other[i].point != first[i].point;
  }
  EXPECT_TRUE(differs);
}

}  // namespace
