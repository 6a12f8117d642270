// A body taken out of the simulation (a projectile held in a hand) and put back, and
// collision groups: what meets, what reports, and where a body is when it comes back.

#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace testing_support {
namespace {

using engine::Collider;
using engine::Physics;

Journal Entered(const std::string& a, const std::string& b) {
  return {a + ".trigger:" + b, b + ".trigger:" + a};
}

bool Finds(const glm::vec2& at, const Collider& collider) {
  std::vector<Collider*> found;
  Physics::OverlapCircle({at.x, at.y, 0.f}, 0.1f, Physics::kAllLayers, found);
  return std::find(found.begin(), found.end(), &collider) != found.end();
}

TEST_F(PhysicsTest, ABodyOutOfTheSimulationMeetsNothingAndNoQueryFindsIt) {
  auto& held = Body("held", Kind::Dynamic, true, {0.f, 0.f});
  Rb(held).setSimulated(false);
  auto& part = Body("part", Kind::Kinematic, false, {0.4f, 0.f});
  Body("floor", Kind::Static, false, {-0.4f, 0.f});
  Step(3);
  EXPECT_TRUE(journal_.empty());
  EXPECT_EQ(physics().box2d().GetContactCount(), 0);
  EXPECT_FALSE(Finds({0.f, 0.f}, Col(held)));
  EXPECT_TRUE(Finds({0.4f, 0.f}, Col(part)));

  // Taken out while touching, it lets go of its contacts at once.
  auto& other = Body("other", Kind::Dynamic, true, {5.f, 0.f});
  auto& wall = Body("wall", Kind::Static, false, {5.5f, 0.f});
  Step(2);
  ASSERT_EQ(journal_, Entered("other", "wall"));
  Rb(other).setSimulated(false);
  EXPECT_EQ(physics().box2d().GetContactCount(), 0);
  Col(wall).setFriction(0.5f);  // still touches nothing
}

TEST_F(PhysicsTest, BackInTheSimulationABodyIsWhereItsTransformSaysAndMeetsOnlyWhatComesNext) {
  auto& held = Body("held", Kind::Dynamic, true, {0.f, 0.f});
  Rb(held).setSimulated(false);
  Body("inside", Kind::Static, false, {3.f, 0.f});
  Body("ahead", Kind::Static, false, {6.f, 0.f});
  Step();
  // Carried into a wall while out, then let go there.
  held.transform().setPosition({3.2f, 0.f, 0.f});
  Step(2);
  EXPECT_EQ(BodyPosition(held), glm::vec2(0.f, 0.f));  // out: it follows nothing
  Rb(held).setSimulated(true);
  Rb(held).setVelocity({30.f, 0.f, 0.f});
  Step();
  // It started from where its transform was, inside the wall, and that wall says nothing.
  EXPECT_GT(BodyPosition(held).x, 3.2f);
  EXPECT_TRUE(journal_.empty());
  Step(4);
  EXPECT_EQ(journal_, Entered("held", "ahead"));

  // Once it has left the wall, coming back to it is a meeting like any other.
  journal_.clear();
  Rb(held).setVelocity(glm::vec3(0.f));
  held.transform().setPosition({3.f, 0.f, 0.f});
  Step(2);
  EXPECT_EQ(journal_, Entered("held", "inside"));
}

TEST_F(PhysicsTest, AFlagChangedWhileSwitchedOffWaitsForTheSwitchOn) {
  auto& held = Body("held", Kind::Dynamic, true, {0.f, 0.f});
  Body("part", Kind::Static, false, {0.4f, 0.f});
  held.SetActive(false);
  Rb(held).setSimulated(false);
  held.SetActive(true);
  Step(3);
  EXPECT_TRUE(journal_.empty());
  held.SetActive(false);
  Rb(held).setSimulated(true);
  held.SetActive(true);  // an ordinary switch-on: it reports what it overlaps
  Step(2);
  EXPECT_EQ(journal_, Entered("held", "part"));
}

// Two overlapping colliders in the given groups, met through Box2D's contacts (a dynamic
// trigger and a kinematic solid) or through the binding's own pass (two kinematic ones).
struct GroupCase {
  int a, b;
  bool meet;
};

class CollisionGroups : public PhysicsTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(CollisionGroups, OnlyCollidersOfOneNonZeroGroupPassEachOther) {
  const GroupCase cases[] = {{0, 0, true}, {1, 2, true}, {1, 0, true}, {3, 3, false}};
  float x = 0.f;
  for (const GroupCase& c : cases) {
    journal_.clear();
    auto& a = Body("a", GetParam(), true, {x, 0.f});
    auto& b = Body("b", Kind::Kinematic, false, {x + 0.4f, 0.f});
    Col(a).setGroup(c.a);
    Col(b).setGroup(c.b);
    Step(2);
    EXPECT_EQ(journal_, c.meet ? Entered("a", "b") : Journal{}) << c.a << " " << c.b;
    x += 10.f;
  }
}

TEST_P(CollisionGroups, JoiningTheOthersGroupEndsTheMeetingAndLeavingItMeetsAgain) {
  auto& a = Body("a", GetParam(), true, {0.f, 0.f});
  auto& b = Body("b", Kind::Kinematic, false, {0.4f, 0.f});
  Col(b).setGroup(4);
  Step(2);
  ASSERT_EQ(journal_, Entered("a", "b"));
  Col(a).setGroup(4);
  Step(2);
  EXPECT_EQ(physics().pairCount(), 0u);
  Col(a).setGroup(0);
  Step(2);
  Journal twice = Entered("a", "b");
  const Journal once = twice;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(journal_, twice);
}

INSTANTIATE_TEST_SUITE_P(Paths, CollisionGroups, ::testing::Values(Kind::Dynamic, Kind::Kinematic),
                         [](const auto& param) {
                           return std::string(param.param == Kind::Dynamic ? "Box2DContacts"
                                                                           : "SensorPass");
                         });

}  // namespace
}  // namespace testing_support
