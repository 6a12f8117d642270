// Forces against Box2D itself, mass from density, closest points on bounds, circle queries.

#include <box2d/box2d.h>
#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"

namespace testing_support {
namespace {

using engine::Physics;

// Checks the numbers and results the physics wrapper gives for forces, masses, closest points,
// circle queries and the layer matrix. The force test rebuilds the same box in a bare Box2D world
// and uses that as its reference, while the other numeric tests compare with values worked out
// from sizes, densities and positions. Poses are set on transforms and reach the bodies during a
// step, which is why some tests step once before they act.
TEST_F(PhysicsTest, ForceAtPointGivesTheVelocityBox2DGives) {
  auto& go = Make("block");
  go.transform().setPosition({1.f, 2.f, 0.f});
  go.transform().setEulerAngles({0.f, 0.f, 30.f});
  auto& rb = go.AddComponent<engine::Rigidbody>();
  go.AddComponent<engine::BoxCollider>(glm::vec2(1.f, 2.f)).setDensity(2.f);
  // Area 1 x 2 times density 2.
  EXPECT_NEAR(rb.mass(), 4.f, 1e-5f);
  Step();  // settle the pose; no force yet
  ASSERT_EQ(rb.velocity(), glm::vec3(0.f));

  const glm::vec3 force(3.f, -4.f, 0.f), point(1.5f, 2.7f, 0.f);
  rb.AddForceAtPosition(force, point);
  Step();

  b2World bare(b2Vec2(0.f, 0.f));
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position.Set(1.f, 2.f);
  def.angle = glm::radians(30.f);
  b2Body* body = bare.CreateBody(&def);
  b2PolygonShape box;
  // SetAsBox takes half extents, so this is the same 1 x 2 box as above.
  box.SetAsBox(0.5f, 1.f);
  body->CreateFixture(&box, 2.f);
  body->ApplyForce(b2Vec2(force.x, force.y), b2Vec2(point.x, point.y), true);
  // The step length must match the fixture's, since the velocity gained is proportional to it.
  bare.Step(1.f / 60.f, 8, 3);

  EXPECT_NEAR(rb.velocity().x, body->GetLinearVelocity().x, 1e-6f);
  EXPECT_NEAR(rb.velocity().y, body->GetLinearVelocity().y, 1e-6f);
  EXPECT_NEAR(rb.angularVelocity(), body->GetAngularVelocity(), 1e-6f);
  // v = F / m dt, and the off-centre point turns it.
  EXPECT_NEAR(rb.velocity().x, 3.f / 4.f / 60.f, 1e-6f);
  // The comparison with Box2D would also hold if neither body turned. Here the point lies (0.5,
  // 0.7) from the centre, so the torque is 0.5 * -4 - 0.7 * 3 = -4.1; the turn is negative, hence
  // the abs.
  EXPECT_GT(std::abs(rb.angularVelocity()), 1e-3f);

  // The speed stays at 0.0125; a force still acting would have doubled it to 0.025.
  Step();  // a force lasts one step
  EXPECT_NEAR(rb.velocity().x, 3.f / 4.f / 60.f, 1e-6f);
}

TEST_F(PhysicsTest, KinematicBodyIgnoresForcesButKeepsItsMass) {
  auto& part = Body("part", Kind::Kinematic, false, {0.f, 0.f}, {1.f, 2.f});
  Rb(part).AddForceAtPosition({100.f, 0.f, 0.f}, {0.f, 1.f, 0.f});
  Step();
  EXPECT_EQ(Rb(part).velocity(), glm::vec3(0.f));
  // Box2D itself reports zero mass for a kinematic body, so the 2 has to be worked out from the
  // collider's 1 x 2 area and its density.
  EXPECT_NEAR(Rb(part).mass(), 2.f, 1e-5f);
}

TEST_F(PhysicsTest, MassComesFromTheCollidersDensity) {
  auto& arrow = Make("arrow");
  auto& rb = arrow.AddComponent<engine::Rigidbody>();
  arrow
      .AddComponent<engine::CapsuleCollider>(glm::vec2(2.f, 0.5f),
                                             engine::CapsuleDirection::Horizontal)
      .setDensity(3.f);
  // A 2 x 0.5 capsule is a 1.5 x 0.5 rectangle with a half circle of radius 0.25 at each end. No
  // step is taken in this test, so the mass has to be current as soon as a collider or density
  // changes.
  const float capsuleArea = 1.5f * 0.5f + 3.14159265f * 0.25f * 0.25f;
  EXPECT_NEAR(rb.mass(), 3.f * capsuleArea, 1e-4f);

  auto& head = Make("head");  // a child collider adds to the body above it
  head.transform().SetParent(&arrow.transform());
  head.AddComponent<engine::CircleCollider>(0.5f).setDensity(2.f);
  EXPECT_NEAR(rb.mass(), 3.f * capsuleArea + 2.f * 3.14159265f * 0.25f, 1e-3f);
}

struct ClosestCase {
  glm::vec3 point;
  glm::vec3 expected;
};

TEST_F(PhysicsTest, ClosestPointOnBounds) {
  // A 2 x 1 box at (3, 1, 0.5) turned by 90 degrees: its bounds are x 2.5..3.5, y 0..2.
  auto& box = Body("box", Kind::Static, false, {3.f, 1.f}, {2.f, 1.f});
  // Gives the box a z unlike that of any query point, so the cases can tell that the result takes
  // the box's z.
  box.transform().setPosition({3.f, 1.f, 0.5f});
  box.transform().setEulerAngles({0.f, 0.f, 90.f});
  const ClosestCase cases[] = {
      {{0.f, 1.f, 0.f}, {2.5f, 1.f, 0.5f}},     // left of it
      {{3.2f, 5.11f, 0.f}, {3.2f, 2.f, 0.5f}},  // above it
      {{9.f, -9.f, 7.f}, {3.5f, 0.f, 0.5f}},    // beyond a corner
      {{3.1f, 0.4f, 0.f}, {3.1f, 0.4f, 0.5f}},  // inside: the point itself, on the box's z
  };
  // The first pass runs before any step, so the answer has to follow the transform even though the
  // body has not been synced yet.
  for (bool stepped : {false, true}) {  // moved by code, then synced by a step
    if (stepped) Step();
    for (const auto& c : cases) {
      glm::vec3 got = Col(box).ClosestPoint(c.point);
      EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
      EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
      EXPECT_NEAR(got.z, c.expected.z, 1e-5f);
    }
  }
  auto& ball = Make("ball");
  ball.transform().setPosition({-2.f, 0.f, 0.f});
  ball.AddComponent<engine::CircleCollider>(0.5f);
  // The bounds are clamped to, not the round outline: they span x -2.5..-1.5 and y -0.5..0.5, so
  // the answer is their corner (-1.5, 0.5), which lies outside the circle itself.
  glm::vec3 got = ball.GetComponent<engine::Collider>()->ClosestPoint({0.f, 3.f, 0.f});
  EXPECT_NEAR(got.x, -1.5f, 1e-5f);
  EXPECT_NEAR(got.y, 0.5f, 1e-5f);
}

TEST_F(PhysicsTest, OverlapCircleByMaskInCreationOrder) {
  // Made right to left, so the creation order is unlike any spatial order.
  auto& far = Body("far", Kind::Static, false, {6.f, 0.f});
  auto& l5 = Body("l5", Kind::Dynamic, false, {1.2f, 0.f});
  auto& l3 = Body("l3", Kind::Kinematic, true, {0.f, 1.f});
  auto& l0 = Body("l0", Kind::Static, false, {-1.f, 0.f});
  auto& off = Body("off", Kind::Static, false, {0.f, -1.f});
  l5.setLayer(5);
  l3.setLayer(3);
  // Shares layer 3 with l3 but lies out of reach, so the mask alone must not bring it in.
  far.setLayer(3);
  // Near enough to be found and on a layer the first mask includes; only being switched off keeps
  // it out.
  off.SetActive(false);
  Step();

  struct QueryCase {
    std::uint32_t mask;
    std::vector<engine::Collider*> expected;
  };
  const QueryCase cases[] = {
      {Physics::kAllLayers, {&Col(l5), &Col(l3), &Col(l0)}},
      {engine::LayerBit(3), {&Col(l3)}},
      {engine::LayerBit(0) | engine::LayerBit(5), {&Col(l5), &Col(l0)}},
      {engine::LayerBit(7), {}},
  };
  // Reused by all cases, so each query must replace what the one before it left; the last case
  // expects it empty.
  std::vector<engine::Collider*> found;
  for (const auto& c : cases) {
    // The centre's z of 3 must make no difference, as the bodies lie at z 0.
    EXPECT_EQ(Physics::OverlapCircle({0.f, 0.f, 3.f}, 1.f, c.mask, found),
              static_cast<int>(c.expected.size()));
    EXPECT_EQ(found, c.expected);
  }
}

TEST_F(PhysicsTest, LayerMatrixIsSymmetricAndAppliesToLiveColliders) {
  Physics::setGravity({0.f, -9.81f});
  auto& ground = Body("ground", Kind::Static, false, {0.f, 0.f}, {4.f, 0.5f});
  auto& ball = Body("ball", Kind::Dynamic, false, {0.f, 1.f});
  ground.setLayer(4);
  ball.setLayer(6);
  Step(30);
  EXPECT_GT(ball.transform().position().y, 0.5f);  // standing on the ground

  // The ball is already resting on the ground here, so the change has to end a contact that
  // exists, not just prevent new ones. Set as (6, 4) and read back as (4, 6) to show the symmetry.
  Physics::IgnoreLayerCollision(6, 4);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 6));
  EXPECT_EQ(Physics::GetLayerCollisionMask(4) & engine::LayerBit(6), 0u);
  Step(60);
  EXPECT_LT(ball.transform().position().y, -1.f);  // fell through
}

TEST_F(PhysicsTest, BadLayerIsReported) {
  // The call has to return normally and leave only a log entry; an exception would fail the test.
  Physics::IgnoreLayerCollision(40, 1);
  EXPECT_TRUE(log_.Contains("layer 40 is outside 0..31"));
}

}  // namespace
}  // namespace testing_support
