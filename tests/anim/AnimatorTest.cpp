/*
 * Drives an Animator through a small controller and checks the state it reports and the pose it
 * writes to a child object. The fixture builds a figure with an arm below it and parses the
 * controller from JSON. Each test then sets parameters, advances frames with Step and reads back
 * the state name and the arm's local transform.
 */
#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "engine/anim/Animator.h"

namespace testing_support {
namespace {

class AnimatorTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::GameObject& figure = Make("figure");
    // The poses address this object by the path "arm", so its name and its place directly under
    // the figure must match the JSON below.
    arm_ = &Make("arm");
    arm_->transform().SetParent(&figure.transform(), false);
    animator_ = &figure.AddComponent<engine::Animator>();
    animator_->setController(
        std::make_shared<engine::AnimatorController>(nlohmann::json::parse(R"({
      "parameters": [{"name": "Drag", "type": "bool"}, {"name": "Hit", "type": "trigger"}],
      "states": [{"name": "Idle"},
                 {"name": "Drawing", "pose": [{"path": "arm", "rotation": 90}]},
                 {"name": "Hurt", "pose": [{"path": "arm", "position": [0, -1, 0]}]}],
      "transitions": [
        {"from": "Idle", "to": "Drawing", "duration": 0.5, "conditions": [{"parameter": "Drag", "when": true}]},
        {"from": "Drawing", "to": "Idle", "duration": 0, "conditions": [{"parameter": "Drag", "when": false}]},
        {"to": "Hurt", "duration": 0, "conditions": [{"parameter": "Hit"}]},
        {"from": "Hurt", "to": "Idle", "exitTime": 0.25, "duration": 0}]})")
                                                         .get<engine::AnimatorController>()));
  }

  float ArmAngle() const { return arm_->transform().localEulerAngles().z; }

  engine::GameObject* arm_ = nullptr;
  engine::Animator* animator_ = nullptr;
};

TEST_F(AnimatorTest, BoolBlendsIntoThePoseAndBack) {
  Step();
  EXPECT_EQ(animator_->currentState(), "Idle");
  animator_->SetBool("Drag", true);
  // 16 frames at 60 per second are about 0.27 s, or 53 % of the blend: near 48 degrees if it runs
  // evenly. The state already reads as the target while the blend is still under way.
  Step(16);  // just over 0.25 s of a 0.5 s blend
  EXPECT_EQ(animator_->currentState(), "Drawing");
  EXPECT_GT(ArmAngle(), 30.f);
  EXPECT_LT(ArmAngle(), 60.f);
  Step(30);
  EXPECT_NEAR(ArmAngle(), 90.f, 0.1f);
  animator_->SetBool("Drag", false);
  Step(2);
  EXPECT_EQ(animator_->currentState(), "Idle");
  EXPECT_NEAR(ArmAngle(), 0.f, 0.1f);
}

TEST_F(AnimatorTest, TriggerFlinchesOnceThenReturns) {
  Step();
  animator_->SetTrigger("Hit");
  Step();
  EXPECT_EQ(animator_->currentState(), "Hurt");
  EXPECT_FLOAT_EQ(arm_->transform().localPosition().y, -1.f);
  // 20 frames are about 0.33 s, against an exitTime of 0.25. Idle has no pose of its own, so the
  // arm must return to where it started.
  Step(20);  // past the exit time; the used-up trigger does not fire again
  EXPECT_EQ(animator_->currentState(), "Idle");
  EXPECT_FLOAT_EQ(arm_->transform().localPosition().y, 0.f);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsStillAndUnknownNamesWarnOnce) {
  Step();
  animator_->setEnabled(false);
  animator_->SetBool("Drag", true);
  // Long enough for the whole 0.5 s blend, had the animator been running. The value set meanwhile
  // is kept and takes effect once it is enabled again.
  Step(40);
  EXPECT_EQ(animator_->currentState(), "Idle");
  animator_->setEnabled(true);
  Step(40);
  EXPECT_EQ(animator_->currentState(), "Drawing");

  animator_->SetBool("Nope", true);
  animator_->SetBool("Nope", true);
  animator_->SetBool("Hit", true);  // a trigger, not a bool
  // Three bad calls give two warnings: the repeated "Nope" counts once, and "Hit" adds one for
  // being of the wrong type.
  EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 2u);
}

}  // namespace
}  // namespace testing_support
