// Switching objects off and on, and events whose objects went away before delivery.

#include <stdexcept>

#include <box2d/b2_body.h>

#include "PhysicsFixture.h"
#include "engine/physics/CircleCollider.h"

namespace testing_support {
namespace {

using engine::Physics;

TEST_F(PhysicsTest, SwitchedOffStopsCollidingAndSwitchedOnEntersAgain) {
  auto& sensor = Body("sensor", Kind::Kinematic, true, {0.f, 0.f});
  auto& part = Body("part", Kind::Kinematic, false, {0.5f, 0.f});
  Step(3);
  ASSERT_EQ(journal_.size(), 2u);

  part.SetActive(false);
  Step(3);
  EXPECT_EQ(journal_.size(), 2u);
  std::vector<engine::Collider*> found;
  Physics::OverlapCircle({0.5f, 0.f, 0.f}, 0.1f, Physics::kAllLayers, found);
  EXPECT_EQ(found, std::vector<engine::Collider*>{&Col(sensor)});

  part.SetActive(true);
  Step(3);
  Journal expected = {"sensor.trigger:part", "part.trigger:sensor", "sensor.trigger:part",
                      "part.trigger:sensor"};
  EXPECT_EQ(journal_, expected);
}

TEST_F(PhysicsTest, SwitchedOffPlatformLetsTheBallFall) {
  Physics::setGravity({0.f, -9.81f});
  auto& platform = Body("platform", Kind::Static, false, {0.f, 0.f}, {4.f, 0.5f});
  auto& ball = Body("ball", Kind::Dynamic, false, {0.f, 1.f});
  Step(60);
  EXPECT_NEAR(ball.transform().position().y, 0.75f, 0.05f);  // resting on it
  EXPECT_EQ(journal_.size(), 2u);

  platform.SetActive(false);
  Step(60);
  EXPECT_LT(ball.transform().position().y, -2.f);
  EXPECT_EQ(journal_.size(), 2u);
}

TEST_F(PhysicsTest, ObjectSwitchedOnWhereItWasMovedMeanwhile) {
  auto& sensor = Body("sensor", Kind::Kinematic, true, {0.f, 0.f});
  auto& arrow = Body("arrow", Kind::Dynamic, false, {5.f, 0.f});
  Step();
  arrow.SetActive(false);
  arrow.transform().setPosition({0.2f, 0.f, 0.f});  // a pooled copy placed before it is lent
  arrow.SetActive(true);
  Step();
  EXPECT_NEAR(BodyPosition(arrow).x, 0.2f, 1e-5f);
  Journal expected = {"sensor.trigger:arrow", "arrow.trigger:sensor"};
  EXPECT_EQ(journal_, expected);
  (void)sensor;
}

TEST_F(PhysicsTest, EventsOfObjectsSwitchedOffMeanwhileAreSkipped) {
  // a, b and c all overlap. a hears of b first and switches b off: b hears nothing, and the
  // pair b-c is dropped; c still hears of a.
  auto& a = Body("a", Kind::Kinematic, true, {0.f, 0.f});
  auto& b = Body("b", Kind::Kinematic, false, {0.3f, 0.f});
  Body("c", Kind::Kinematic, true, {0.1f, 0.3f});
  a.GetComponent<ContactLog>()->onTrigger = [&](engine::Collider& other) {
    if (&other.gameObject() == &b) b.SetActive(false);
  };
  Step();
  Journal expected = {"a.trigger:b", "a.trigger:c", "c.trigger:a"};
  EXPECT_EQ(journal_, expected);
}

TEST_F(PhysicsTest, TurningKinematicInsideATargetDoesNotEnterAgain) {
  // An arrow flies into a body part and stops there (kinematic); later the fighter dies and
  // the part drops (dynamic). The pair stays the same overlap throughout.
  auto& part = Body("part", Kind::Kinematic, false, {0.f, 0.f});
  auto& arrow = Body("arrow", Kind::Dynamic, true, {-2.f, 0.f}, {0.8f, 0.1f});
  Rb(arrow).setVelocity({20.f, 0.f, 0.f});
  arrow.GetComponent<ContactLog>()->onTrigger = [&](engine::Collider&) {
    Rb(arrow).setIsKinematic(true);
    arrow.transform().SetParent(&part.transform());
  };
  Step(10);
  Journal once = {"part.trigger:arrow", "arrow.trigger:part"};
  EXPECT_EQ(journal_, once);
  EXPECT_EQ(Rb(arrow).velocity(), glm::vec3(0.f));

  Physics::setGravity({0.f, -9.81f});
  Rb(part).setIsKinematic(false);
  Step(10);
  EXPECT_EQ(journal_, once);
  EXPECT_LT(part.transform().position().y, -0.1f);
  EXPECT_NEAR(BodyPosition(arrow).y, part.transform().position().y, 1e-3f);
}

TEST_F(PhysicsTest, FailingHandlerIsLoggedAndTheOtherSideStillHears) {
  auto& a = Body("a", Kind::Kinematic, true, {0.f, 0.f});
  Body("b", Kind::Kinematic, false, {0.3f, 0.f});
  a.GetComponent<ContactLog>()->onTrigger = [](engine::Collider&) {
    throw std::runtime_error("boom");
  };
  Step();
  Journal expected = {"a.trigger:b", "b.trigger:a"};
  EXPECT_EQ(journal_, expected);
  EXPECT_TRUE(log_.Contains("a.OnTriggerEnter failed: boom"));
}

TEST_F(PhysicsTest, DestroyedObjectLeavesThePhysicsWorld) {
  auto& a = Body("a", Kind::Dynamic, false, {0.f, 0.f});
  Body("b", Kind::Kinematic, true, {0.3f, 0.f});
  Step();
  engine::Destroy(a);
  Step(2);
  std::vector<engine::Collider*> found;
  EXPECT_EQ(Physics::OverlapCircle({-0.45f, 0.f, 0.f}, 0.01f, Physics::kAllLayers, found), 0);
  EXPECT_EQ(physics().pairCount(), 0u);
  int bodies = 0;
  for (b2Body* body = physics().box2d().GetBodyList(); body; body = body->GetNext()) ++bodies;
  EXPECT_EQ(bodies, 1);
}

}  // namespace
}  // namespace testing_support
