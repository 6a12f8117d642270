// The binding's own overlap pass for triggers on non-dynamic bodies: it remembers each pair's
// answer while the two bodies keep their relative pose, so these check that a change of
// shape, of relative pose or of layers is still seen while the pair stands still.

#include "PhysicsFixture.h"
#include "engine/physics/CircleCollider.h"

namespace testing_support {
namespace {

using engine::CircleCollider;
using engine::Physics;

Journal Entered(const std::string& a, const std::string& b, int times = 1) {
  Journal j;
  for (int i = 0; i < times; ++i) {
    j.push_back(a + ".trigger:" + b);
    j.push_back(b + ".trigger:" + a);
  }
  return j;
}

TEST_F(PhysicsTest, TriggerGrowingIntoAStillBodyEnters) {
  // The circle's box already overlaps the box's corner; the shapes do not touch yet.
  auto& sensor = Make("sensor");
  sensor.AddComponent<engine::Rigidbody>().setIsKinematic(true);
  auto& circle = sensor.AddComponent<CircleCollider>(0.5f);
  circle.setIsTrigger(true);
  sensor.AddComponent<ContactLog>(journal_, "sensor");
  Body("part", Kind::Kinematic, false, {0.9f, 0.9f});
  Step(3);
  ASSERT_TRUE(journal_.empty());

  circle.setRadius(0.7f);
  Step(2);
  EXPECT_EQ(journal_, Entered("sensor", "part"));

  // Shrunk apart and grown again: a new enter.
  circle.setRadius(0.5f);
  Step(2);
  circle.setRadius(0.7f);
  Step(2);
  EXPECT_EQ(journal_, Entered("sensor", "part", 2));
}

TEST_F(PhysicsTest, PairsMovingAsOneEnterOnceAndAgainAfterParting) {
  auto& fighter = Make("fighter");
  auto& arrow = Body("arrow", Kind::Kinematic, true, {0.f, 0.f});
  auto& part = Body("part", Kind::Kinematic, false, {0.5f, 0.f});
  arrow.transform().SetParent(&fighter.transform());
  part.transform().SetParent(&fighter.transform());
  for (int i = 0; i < 20; ++i) {  // the whole fighter moves and turns; the two stay together
    fighter.transform().setPosition({0.1f * static_cast<float>(i), 0.f, 0.f});
    fighter.transform().setLocalEulerAngles({0.f, 0.f, 9.f * static_cast<float>(i)});
    Step();
  }
  EXPECT_EQ(journal_, Entered("arrow", "part"));

  // Turned off the arrow's corner, their boxes still overlapping: the pair ends...
  part.transform().setLocalPosition({0.9f, 0.9f, 0.f});
  part.transform().setLocalEulerAngles({0.f, 0.f, 45.f});
  Step(2);
  // ...so coming back enters again.
  part.transform().setLocalPosition({0.5f, 0.f, 0.f});
  part.transform().setLocalEulerAngles({0.f, 0.f, 0.f});
  Step(2);
  EXPECT_EQ(journal_, Entered("arrow", "part", 2));
}

TEST_F(PhysicsTest, LayersAllowedAgainWhileStillEnter) {
  auto& sensor = Body("sensor", Kind::Kinematic, true, {0.f, 0.f});
  auto& part = Body("part", Kind::Static, false, {0.5f, 0.f});
  sensor.setLayer(3);
  part.setLayer(4);
  Physics::IgnoreLayerCollision(3, 4);
  Step(3);
  ASSERT_TRUE(journal_.empty());

  Physics::IgnoreLayerCollision(3, 4, false);
  Step(2);
  EXPECT_EQ(journal_, Entered("sensor", "part"));
}

}  // namespace
}  // namespace testing_support
