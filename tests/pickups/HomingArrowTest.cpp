// The homing arrow: its lifetime, where it aims, whom it hurts, which way a kill flies, and a
// level reload during its flight.

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "PickupFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "fighters/BodyPath.h"
#include "fighters/Human.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "match/Group.h"
#include "persistence/GameData.h"
#include "pickups/PSuperArrow.h"
#include "services/VoPool.h"

using namespace fighters_test;
using namespace pickups_test;

namespace {

glm::quat AboutZ(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.f, 0.f, 1.f));
}

float ZDegrees(const glm::quat& q) {
  return glm::degrees(glm::eulerAngles(q).z);
}

class HomingArrow : public PickupWorld {
 protected:
  void SetUp() override {
    PickupWorld::SetUp();
    GameConfig::SuperArrow& s = config().superArrow;
    s.duration = 5;
    s.seargTime = 0.1f;
    s.minAngularRotation = 2.f;
    s.maxAngularRotation = 3.f;
    s.moveSpeed = 0.f;
    left = &Team(ControlArea::Human, false);
    right = &Team(ControlArea::Computer, true);
  }

  // The pool's copy, set up while it waits, then lent, aimed at `team` and placed.
  PSuperArrow& Launch(Group* team, glm::vec3 at, bool noRandomDirection = false,
                      glm::quat rotation = glm::quat(1.f, 0.f, 0.f, 0.f)) {
    engine::GameObject& copy = *(*VoPool::Copies("PSuperArrow"))[0];
    auto* arrow = copy.GetComponent<PSuperArrow>();
    arrow->NoRandomDirection = noRandomDirection;
    copy.transform().setRotation(rotation);
    EXPECT_EQ(VoPool::GetPool<PSuperArrow>("PSuperArrow"), arrow);
    arrow->setTarget(team);
    arrow->transform().setPosition(at);
    return *arrow;
  }

  Group* left = nullptr;
  Group* right = nullptr;
};

TEST_F(HomingArrow, LivesItsBaseTimePlusTheLevelsSecondsThenBursts) {
  config().shop.superArrowDurationPerLevel = 1;
  GameData::instance().superArrowLevel = 2;
  PSuperArrow& arrow = Launch(nullptr, {1.f, 2.f, 0.f});
  Step(414);  // 6.9 s
  EXPECT_TRUE(arrow.gameObject().activeSelf());
  EXPECT_EQ(Lent("SArrowExplosion"), 0);
  Step(9);  // 7.05 s
  EXPECT_FALSE(arrow.gameObject().activeSelf());
  std::vector<engine::GameObject*> bursts = LentCopies("SArrowExplosion");
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_TRUE(Near(bursts[0]->transform().position(), {1.f, 2.f, 0.f}));
}

TEST_F(HomingArrow, HoldsItsRotationUntilItsFirstSearchThenAimsAtTheFighterAbove) {
  Fighter target = MakeFighter(ControlArea::Computer, {5.f, 0.f, 0.f}, right);
  const glm::vec3 below = target.human->transform().position() - glm::vec3(0.f, 3.f, 0.f);
  PSuperArrow& arrow = Launch(right, below, false, AboutZ(30.f));
  Step(3);  // 0.05 s, before the first search
  EXPECT_FALSE(arrow.findingTarget);
  EXPECT_NEAR(ZDegrees(arrow.transform().rotation()), 30.f, 1e-3f);
  Step(7);
  EXPECT_TRUE(arrow.findingTarget);
  EXPECT_NEAR(ZDegrees(arrow.axisAngle), 90.f, 1e-3f);
  Step(60);  // turns gently, then snaps onto the goal (or close enough to count as on it)
  EXPECT_NEAR(ZDegrees(arrow.transform().rotation()), 90.f, 0.2f);
  EXPECT_FLOAT_EQ(arrow.timer, 0.f);
}

TEST_F(HomingArrow, WithNoRandomDirectionEveryFlightStartsAlongX) {
  PSuperArrow& arrow = Launch(nullptr, {0.f, 3.f, 0.f}, true, AboutZ(45.f));
  EXPECT_NEAR(ZDegrees(arrow.transform().rotation()), 0.f, 1e-3f);
  EXPECT_NEAR(ZDegrees(arrow.axisAngle), 0.f, 1e-3f);
}

// Flying straight along x at the torsos' height through the player's fighter, a two-player
// fighter and a computer fighter, it hurts only the computer's and flies on.
TEST_F(HomingArrow, HurtsOnlyComputerFightersAndFliesOn) {
  config().superArrow.moveSpeed = 9.f;
  config().superArrow.seargTime = 100.f;
  Fighter player = MakeFighter(ControlArea::Human, {-5.f, 0.f, 0.f}, left);
  Fighter other = MakeFighter(ControlArea::Left, {0.f, 0.f, 0.f});
  Fighter computer = MakeFighter(ControlArea::Computer, {5.f, 0.f, 0.f}, right);
  PSuperArrow& arrow = Launch(right, {-8.f, 1.1f, 0.f}, true);
  Step(110);
  EXPECT_FLOAT_EQ(player.human->health(), 100.f);
  EXPECT_FLOAT_EQ(other.human->health(), 100.f);
  EXPECT_FLOAT_EQ(computer.human->health(), 100.f - 34.f);
  EXPECT_EQ(Lent("Blood"), 1);
  EXPECT_TRUE(arrow.gameObject().activeSelf());
  EXPECT_NEAR(arrow.transform().position().x, -8.f + 9.f * 110.f / 60.f, 1e-2f);
}

// From left of the origin, a push along its position would send the head back left; a kill
// flies along the flight instead.
TEST_F(HomingArrow, AKilledPartFliesAlongTheFlight) {
  config().superArrow.moveSpeed = 9.f;
  config().superArrow.seargTime = 100.f;
  Fighter computer = MakeFighter(ControlArea::Computer, {-5.f, 0.f, 0.f}, right);
  Launch(right, {-6.5f, 1.6f, 0.f}, true);
  Step(15);
  ASSERT_LE(computer.human->health(), 0.f);
  const glm::vec3 v = computer.head->body()->velocity();
  EXPECT_GT(v.x, 0.f);
  EXPECT_GT(std::abs(v.x), 10.f * std::abs(v.y));
}

TEST_F(HomingArrow, AReloadEndsTheFlightWithoutABurst) {
  Fighter target = MakeFighter(ControlArea::Computer, {5.f, 0.f, 0.f}, right);
  PSuperArrow& arrow = Launch(right, {0.f, 0.f, 0.f});
  Step(10);
  ConCreate::onLevelReload.Invoke();
  EXPECT_FALSE(arrow.gameObject().activeSelf());
  EXPECT_EQ(arrow.target(), nullptr);
  Step(400);
  EXPECT_EQ(Lent("SArrowExplosion"), 0);
}

// Should its team go without a reload, the arrow notices instead of reading freed memory:
// its searches find nobody and its goal stays.
TEST_F(HomingArrow, ATeamThatIsGoneIsNobodyToAimAt) {
  Fighter target = MakeFighter(ControlArea::Computer, {5.f, 0.f, 0.f}, right);
  PSuperArrow& arrow = Launch(right, {5.f, -3.f, 0.f});
  Step(10);
  ASSERT_NEAR(ZDegrees(arrow.axisAngle), 90.f, 1e-3f);
  match_->groupRight = nullptr;
  world().DestroyImmediate(right->gameObject());
  arrow.transform().setPosition({0.f, 0.f, 0.f});
  Step(10);
  EXPECT_EQ(arrow.target(), nullptr);
  EXPECT_TRUE(arrow.gameObject().activeSelf());
  EXPECT_NEAR(ZDegrees(arrow.axisAngle), 90.f, 1e-3f);
}

}  // namespace
