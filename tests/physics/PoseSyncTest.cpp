// Poses between transforms and bodies, both ways, and the fixed step.

#include <box2d/b2_body.h>
#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"

namespace testing_support {
namespace {

using engine::Physics;

TEST_F(PhysicsTest, KinematicChildFollowsMovingParent) {
  auto& skeleton = Make("skeleton");
  auto& arm = Body("arm", Kind::Kinematic, false, {0.f, 0.f});
  arm.transform().SetParent(&skeleton.transform());
  arm.transform().setLocalPosition({1.f, 0.f, 0.f});
  for (int frame = 1; frame <= 5; ++frame) {
    skeleton.transform().setPosition({0.5f * frame, 2.f, 0.f});
    skeleton.transform().setEulerAngles({0.f, 0.f, 90.f});
    Step();
    // Read after the step, so this compares the body with the transform as the step left it. Both
    // could still be wrong together, which is why fixed numbers are checked after the loop.
    glm::vec3 want = arm.transform().position();
    EXPECT_NEAR(BodyPosition(arm).x, want.x, 1e-5f);
    EXPECT_NEAR(BodyPosition(arm).y, want.y, 1e-5f);
    EXPECT_NEAR(Rb(arm).body()->GetAngle(), glm::radians(90.f), 1e-5f);
  }
  // The transform is not pushed about by the body it drives.
  EXPECT_NEAR(arm.transform().position().x, 2.5f, 1e-5f);
  // In the last frame the parent is at (2.5, 2), and its quarter turn swings the local offset (1,
  // 0) to (0, 1), giving (2.5, 3).
  EXPECT_NEAR(arm.transform().position().y, 3.f, 1e-5f);
}

TEST_F(PhysicsTest, DetachedPartMadeDynamicFallsOnItsOwn) {
  Physics::setGravity({0.f, -9.81f});
  auto& skeleton = Make("skeleton");
  auto& part = Body("part", Kind::Kinematic, false, {0.f, 0.f});
  part.transform().SetParent(&skeleton.transform());
  part.transform().setLocalPosition({1.f, 0.f, 0.5f});
  skeleton.transform().setPosition({2.f, 3.f, 0.f});
  Step(3);
  EXPECT_NEAR(part.transform().position().y, 3.f, 1e-5f);  // held by the skeleton

  // The part is at (2 + 1, 3 + 0, 0.5) here. It has to leave the parent before the loop: the
  // skeleton moves 30 units in x and y, and a part still carried along would miss the x = 3 check
  // below.
  part.transform().SetParent(nullptr);  // keeps its world pose
  Rb(part).setIsKinematic(false);
  Rb(part).setAngularVelocity(1.f);
  for (int frame = 0; frame < 30; ++frame) {
    skeleton.transform().Translate({1.f, 1.f, 0.f});  // no longer its parent
    Step();
  }
  glm::vec3 p = part.transform().position();
  EXPECT_NEAR(p.x, 3.f, 1e-4f);
  // Thirty frames are 0.5 s, so free fall covers about 1.23; nine tenths of that is asked for,
  // which puts the limit near y = 1.9.
  EXPECT_LT(p.y, 3.f - 0.5f * 9.81f * 0.25f * 0.9f);  // about half a second of falling
  EXPECT_FLOAT_EQ(p.z, 0.5f);                         // z only orders drawing
  EXPECT_NEAR(p.y, BodyPosition(part).y, 1e-5f);
  EXPECT_NEAR(engine::QuatToEuler(part.transform().rotation()).z,
              glm::degrees(Rb(part).body()->GetAngle()), 1e-2f);  // it tumbles, too
  // One radian per second for half a second is about 0.5 rad, so 0.4 leaves some slack.
  EXPECT_GT(Rb(part).body()->GetAngle(), 0.4f);
}

TEST_F(PhysicsTest, TransformMovedByCodeIsWhereItSaysAtTheNextStep) {
  auto& ball = Body("ball", Kind::Dynamic, false, {0.f, 0.f});
  Rb(ball).setVelocity({1.f, 0.f, 0.f});
  Step();
  ball.transform().setPosition({10.f, -4.f, 0.f});
  Step();
  // The new position reaches the body before the step integrates, so one step of travel at 1 unit
  // per second is added to 10. Had the body's old position won, x would be near 0.03.
  EXPECT_NEAR(BodyPosition(ball).x, 10.f + 1.f / 60.f, 1e-4f);
  EXPECT_NEAR(BodyPosition(ball).y, -4.f, 1e-4f);
  EXPECT_NEAR(Rb(ball).velocity().x, 1.f, 1e-5f);  // a move by code keeps the velocity
  std::vector<engine::Collider*> found;
  EXPECT_EQ(Physics::OverlapCircle({10.f, -4.f, 0.f}, 0.1f, Physics::kAllLayers, found), 1);
}

TEST_F(PhysicsTest, ColliderMovedByItsTransformEntersKinematicTrigger) {
  // A power-up without a rigid body, falling by its transform onto a kinematic body part.
  Body("part", Kind::Kinematic, true, {0.f, 0.f});
  auto& powerUp = Body("powerUp", Kind::Static, false, {0.f, 3.f});
  // Stops at the first contact, so the final height shows where it happened. Unit boxes touch when
  // their centres are 1 apart, about 20 frames down from 3; the tolerance allows one 0.1 move. The
  // cap of 30 ends the loop if no contact comes.
  for (int frame = 0; frame < 30 && journal_.empty(); ++frame) {
    powerUp.transform().Translate({0.f, -0.1f, 0.f});
    Step();
  }
  Journal expected = {"part.trigger:powerUp", "powerUp.trigger:part"};
  EXPECT_EQ(journal_, expected);
  EXPECT_NEAR(powerUp.transform().position().y, 1.f, 0.11f);
}

TEST_F(PhysicsTest, NailedArrowRidesTheBodyItStuckIn) {
  Physics::setGravity({0.f, -9.81f});
  auto& part = Body("part", Kind::Dynamic, false, {0.f, 0.f});
  auto& arrow = Body("arrow", Kind::Kinematic, true, {0.3f, 0.f}, {0.8f, 0.1f});
  arrow.transform().SetParent(&part.transform());
  Step(20);
  glm::vec3 partAt = part.transform().position();
  EXPECT_LT(partAt.y, -0.2f);
  // The arrow must match where the part is after the step. After 20 frames the part falls about
  // 0.05 per frame, so an arrow one frame behind would fail the y check.
  EXPECT_NEAR(BodyPosition(arrow).x, partAt.x + 0.3f, 1e-4f);
  EXPECT_NEAR(BodyPosition(arrow).y, partAt.y, 1e-4f);
}

TEST_F(PhysicsTest, ScaledTransformScalesTheShape) {
  auto& box = Body("box", Kind::Kinematic, false, {0.f, 0.f});
  box.transform().setLocalScale({2.f, 3.f, 1.f});
  Step();
  engine::Bounds b = Col(box).bounds();
  EXPECT_NEAR(b.size().x, 2.f, 1e-5f);
  EXPECT_NEAR(b.size().y, 3.f, 1e-5f);
}

TEST_F(PhysicsTest, FixedStepsFollowTheFrameTime) {
  Physics::setGravity({0.f, -10.f});
  auto& ball = Body("ball", Kind::Dynamic, false, {0.f, 0.f});
  std::uint64_t before = physics().stepCount();
  // Each step adds -10/60 to the velocity, so two give about -0.333.
  Step(1, 1.f / 30.f);  // two fixed steps
  EXPECT_EQ(physics().stepCount() - before, 2u);
  EXPECT_NEAR(Rb(ball).velocity().y, -10.f * 2.f / 60.f, 1e-5f);
  Step(1, 1.f / 120.f);  // half a step waits in the accumulator
  EXPECT_EQ(physics().stepCount() - before, 2u);
  Step(1, 1.f / 120.f);
  EXPECT_EQ(physics().stepCount() - before, 3u);
}

TEST_F(PhysicsTest, RigidbodyAddedLaterTakesOverTheCollider) {
  auto& box = Make("box");
  box.AddComponent<engine::BoxCollider>();
  Step();
  EXPECT_EQ(Col(box).attachedRigidbody(), nullptr);
  auto& rb = box.AddComponent<engine::Rigidbody>();
  // Checked without a step in between: adding the body claims the existing collider at once.
  EXPECT_EQ(Col(box).attachedRigidbody(), &rb);
  EXPECT_NEAR(rb.mass(), 1.f, 1e-5f);
  engine::Destroy(rb);
  Step();
  EXPECT_EQ(Col(box).attachedRigidbody(), nullptr);
  // Only the rigid body was destroyed; its collider must stay in the simulation without one.
  EXPECT_TRUE(Col(box).simulated());
}

}  // namespace
}  // namespace testing_support
