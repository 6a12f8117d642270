// Kinematic bodies that follow their transforms: driven there by velocity, so that what rests
// on them rides along and what they strike is pushed, unless they are placed.

#include <cmath>
#include <functional>

#include <box2d/b2_body.h>
#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"
#include "engine/physics/CircleCollider.h"

namespace testing_support {
namespace {

using engine::Physics;

engine::Rigidbody& RbOf(engine::GameObject& go) {
  return *go.GetComponent<engine::Rigidbody>();
}

engine::GameObject& Ball(engine::GameObject& go, float radius) {
  go.AddComponent<engine::Rigidbody>();
  go.AddComponent<engine::CircleCollider>(radius);
  return go;
}

glm::quat TurnZ(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.f, 0.f, 1.f));
}

struct Carry {
  const char* name;
  glm::vec2 velocity;  // of the platform, metres per second
};

void PrintTo(const Carry& c, std::ostream* os) {
  *os << c.name;
}

class PlatformCarry : public PhysicsTest, public ::testing::WithParamInterface<Carry> {};

TEST_P(PlatformCarry, BoxRestingOnAMovingPlatformRidesAlong) {
  Physics::setGravity({0.f, -9.81f});
  auto& platform = Body("platform", Kind::Kinematic, false, {0.f, 0.f}, {4.f, 0.5f});
  auto& box = Body("box", Kind::Dynamic, false, {0.f, 0.5f}, {0.5f, 0.5f});
  Step(30);  // settles
  const glm::vec3 offset = box.transform().position() - platform.transform().position();

  const glm::vec2 v = GetParam().velocity;
  for (int frame = 0; frame < 90; ++frame) {
    platform.transform().Translate({v.x * kFrame, v.y * kFrame, 0.f});
    Step();
  }
  const glm::vec3 now = box.transform().position() - platform.transform().position();
  EXPECT_NEAR(now.x, offset.x, 0.2f);   // a little slip while friction takes it along
  EXPECT_NEAR(now.y, offset.y, 0.01f);  // resting on top as it did, not sunk in or left behind
  EXPECT_NEAR(Rb(box).velocity().x, v.x, 0.05f);
  EXPECT_NEAR(Rb(box).velocity().y, v.y, 0.05f);
  EXPECT_NEAR(Rb(platform).velocity().x, v.x, 1e-3f);
  EXPECT_NEAR(Rb(platform).velocity().y, v.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Physics, PlatformCarry,
                         ::testing::Values(Carry{"Rising", {0.f, 1.5f}},
                                           Carry{"Sinking", {0.f, -1.f}},
                                           Carry{"Sideways", {1.f, 0.f}},
                                           Carry{"RisingSideways", {-0.8f, 1.f}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PhysicsTest, BallStruckByAMovingKinematicPaddleFliesOff) {
  auto& paddle = Body("paddle", Kind::Kinematic, false, {-2.f, 0.f}, {0.5f, 2.f});
  auto& ball = Ball(Make("ball"), 0.25f);
  ball.AddComponent<ContactLog>(journal_, "ball");
  for (int frame = 0; frame < 60; ++frame) {
    paddle.transform().Translate({3.f * kFrame, 0.f, 0.f});
    Step();
  }
  Journal expected = {"paddle.collision:ball", "ball.collision:paddle"};
  EXPECT_EQ(journal_, expected);
  EXPECT_GT(Rb(ball).velocity().x, 2.9f);  // pushed at the paddle's own speed at least
  EXPECT_GT(ball.transform().position().x, paddle.transform().position().x + 0.5f);
}

TEST_F(PhysicsTest, KinematicBodyEndsEachStepAtItsTransformsPose) {
  // A body part under a platform that circles and turns; it stops when the platform does.
  auto& platform = Make("platform");
  auto& part = Body("part", Kind::Kinematic, false, {0.f, 0.f});
  part.transform().SetParent(&platform.transform());
  part.transform().setLocalPosition({0.5f, 1.f, 0.f});
  part.transform().setLocalRotation(TurnZ(20.f));
  platform.transform().setPosition({1.f, 0.f, 0.f});
  Step();
  for (int frame = 1; frame <= 40; ++frame) {
    const float t = static_cast<float>(frame) * kFrame;
    const glm::vec3 before = part.transform().position();
    platform.transform().SetPositionAndRotation({std::cos(t), std::sin(t), 0.f},
                                                TurnZ(3.f * static_cast<float>(frame)));
    Step();
    const engine::Transform& tr = part.transform();
    const b2Body& body = *Rb(part).body();
    ASSERT_NEAR(body.GetPosition().x, tr.position().x, 1e-4f) << "frame " << frame;
    ASSERT_NEAR(body.GetPosition().y, tr.position().y, 1e-4f) << "frame " << frame;
    const float angle = glm::radians(20.f + 3.f * static_cast<float>(frame));
    ASSERT_NEAR(body.GetTransform().q.c, std::cos(angle), 1e-4f) << "frame " << frame;
    ASSERT_NEAR(body.GetTransform().q.s, std::sin(angle), 1e-4f) << "frame " << frame;
    // It got there by moving, at the speed of the move.
    EXPECT_NEAR(body.GetLinearVelocity().x, (tr.position().x - before.x) / kFrame, 1e-2f);
    EXPECT_NEAR(body.GetLinearVelocity().y, (tr.position().y - before.y) / kFrame, 1e-2f);
    EXPECT_NEAR(body.GetAngularVelocity(), glm::radians(3.f) / kFrame, 1e-2f);
  }
  // The transform drives the body, never the other way round.
  EXPECT_EQ(part.transform().localPosition(), glm::vec3(0.5f, 1.f, 0.f));

  const b2Vec2 stoppedAt = Rb(part).body()->GetPosition();
  Step(3);
  EXPECT_EQ(Rb(part).velocity(), glm::vec3(0.f));
  EXPECT_EQ(Rb(part).angularVelocity(), 0.f);
  EXPECT_NEAR(Rb(part).body()->GetPosition().x, stoppedAt.x, 1e-6f);
  EXPECT_NEAR(Rb(part).body()->GetPosition().y, stoppedAt.y, 1e-6f);
}

TEST_F(PhysicsTest, KinematicTurnTakesTheShortWayAcrossPi) {
  auto& wheel = Body("wheel", Kind::Kinematic, false, {0.f, 0.f});
  wheel.transform().setRotation(TurnZ(170.f));
  Step();
  // 170 -> 174 -> 178 -> -178 -> ...: a steady 4 degrees a step the positive way, then on
  // and on for many turns.
  for (int frame = 1; frame <= 400; ++frame) {
    const float degrees = 170.f + 4.f * static_cast<float>(frame);
    wheel.transform().setRotation(TurnZ(degrees));
    Step();
    const b2Body& body = *Rb(wheel).body();
    ASSERT_NEAR(body.GetAngularVelocity(), glm::radians(4.f) / kFrame, 1e-2f) << degrees;
    ASSERT_NEAR(body.GetTransform().q.c, std::cos(glm::radians(degrees)), 1e-4f) << degrees;
    ASSERT_NEAR(body.GetTransform().q.s, std::sin(glm::radians(degrees)), 1e-4f) << degrees;
    // Box2D's angle is unbounded; it is kept near the turn so it keeps its precision.
    ASSERT_LE(std::abs(body.GetAngle()), 5.f * b2_pi) << degrees;
  }
}

TEST_F(PhysicsTest, KinematicBodyMovedByItsOwnVelocityKeepsIt) {
  // A kinematic body the game moves by velocity: the binding does not stop it, and its
  // transform follows it.
  auto& block = Body("block", Kind::Kinematic, false, {0.f, 0.f});
  Step();
  Rb(block).setVelocity({2.f, 0.f, 0.f});
  Rb(block).setAngularVelocity(1.f);
  Step(30);
  EXPECT_NEAR(Rb(block).velocity().x, 2.f, 1e-5f);
  EXPECT_NEAR(Rb(block).angularVelocity(), 1.f, 1e-5f);
  EXPECT_NEAR(block.transform().position().x, 1.f, 1e-3f);
  EXPECT_NEAR(glm::radians(block.transform().eulerAngles().z), 0.5f, 1e-3f);

  // Put somewhere else by code, it carries on from there.
  block.transform().Translate({0.2f, 0.f, 0.f}, engine::Space::World);
  Step();
  EXPECT_NEAR(BodyPosition(block).x, 1.2f + 2.f * kFrame, 1e-3f);
  EXPECT_NEAR(Rb(block).velocity().x, 2.f, 1e-5f);

  // Stopped by the game, it follows its transform again.
  Rb(block).setVelocity({0.f, 0.f, 0.f});
  Rb(block).setAngularVelocity(0.f);
  Step();
  block.transform().Translate({0.1f, 0.f, 0.f}, engine::Space::World);
  Step();
  EXPECT_NEAR(Rb(block).velocity().x, 0.1f / kFrame, 1e-2f);
  Step();
  EXPECT_EQ(Rb(block).velocity(), glm::vec3(0.f));
}

// A body that is placed somewhere jumps there: a ball between the old and the new place is
// left alone. The mover is thin and the jump short enough to be driven if it were a move.
struct Placement {
  const char* name;
  bool startDynamic;
  std::function<void(engine::GameObject& mover, engine::GameObject& holder,
                     engine::PhysicsWorld& physics)>
      place;
};

void PrintTo(const Placement& p, std::ostream* os) {
  *os << p.name;
}

class PlacedBody : public PhysicsTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(PlacedBody, JumpsWithoutSweepingAcross) {
  const Placement& p = GetParam();
  auto& holder = Make("holder");
  holder.transform().setPosition({0.45f, 0.f, 0.f});
  auto& mover = Body("mover", p.startDynamic ? Kind::Dynamic : Kind::Kinematic, false,
                     {-0.45f, 0.f}, {0.2f, 1.f});
  auto& ball = Ball(Make("ball"), 0.1f);
  ball.AddComponent<ContactLog>(journal_, "ball");
  Step(2);

  p.place(mover, holder, physics());
  Step(3);
  EXPECT_NEAR(BodyPosition(mover).x, holder.transform().position().x, 1e-5f);
  EXPECT_NEAR(mover.transform().position().x, holder.transform().position().x, 1e-5f);
  EXPECT_EQ(Rb(ball).velocity(), glm::vec3(0.f));
  EXPECT_NEAR(ball.transform().position().x, 0.f, 1e-6f);
  EXPECT_EQ(journal_, Journal{});
  EXPECT_EQ(RbOf(mover).velocity(), glm::vec3(0.f));
}

void MoveTo(engine::GameObject& mover, const engine::GameObject& holder) {
  mover.transform().setPosition(holder.transform().position());
}

INSTANTIATE_TEST_SUITE_P(Physics, PlacedBody,
                         ::testing::Values(
                             // A pooled copy: switched on, then placed by its user.
                             Placement{"LentFromAPool", false,
                                       [](auto& mover, auto& holder, auto&) {
                                         mover.SetActive(false);
                                         mover.SetActive(true);
                                         MoveTo(mover, holder);
                                       }},
                             Placement{"Teleported", false,
                                       [](auto& mover, auto& holder, auto&) {
                                         MoveTo(mover, holder);
                                         RbOf(mover).Teleport();
                                       }},
                             Placement{"ReParented", false,
                                       [](auto& mover, auto& holder, auto&) {
                                         mover.transform().SetParent(&holder.transform(), false);
                                         mover.transform().setLocalPosition({0.f, 0.f, 0.f});
                                       }},
                             // Revived: made kinematic and put back in one go.
                             Placement{"MadeKinematic", true,
                                       [](auto& mover, auto& holder, auto&) {
                                         RbOf(mover).setIsKinematic(true);
                                         MoveTo(mover, holder);
                                       }},
                             Placement{"FarJump", false,
                                       [](auto& mover, auto& holder, auto&) {
                                         holder.transform().setPosition({2.f, 0.f, 0.f});
                                         MoveTo(mover, holder);
                                       }},
                             Placement{"ZeroLengthStep", false,
                                       [](auto& mover, auto& holder, auto& physics) {
                                         MoveTo(mover, holder);
                                         physics.FixedStep(0.f);
                                       }}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace testing_support
