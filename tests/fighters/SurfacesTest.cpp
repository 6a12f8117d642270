// What projectiles stick in and what they meet: platform surfaces, obstacle blocks and
// shields.

#include <cstddef>
#include <vector>

#include "AllocationCounter.h"
#include "FighterFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "fighters/BodyPath.h"
#include "fighters/Ground.h"
#include "fighters/Human.h"
#include "fighters/Obstacle.h"
#include "fighters/Shield.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "match/Group.h"
#include "match/HumanGroup.h"
#include "services/VoPoolInitiator.h"
#include "weapons/Weapon.h"

using namespace fighters_test;

namespace {

class Surfaces : public FighterWorld {
 protected:
  // An obstacle block free of gravity, with a trigger box, switched on with `velocity`.
  Obstacle& Block(glm::vec3 at, glm::vec2 size, glm::vec3 velocity) {
    engine::GameObject& go = Make("obstacle");
    go.SetActive(false);
    go.setTag(config().tag.groundTag);
    go.transform().setPosition(at);
    go.AddComponent<engine::Rigidbody>().setGravityScale(0.f);
    go.AddComponent<engine::BoxCollider>(size).setIsTrigger(true);
    Obstacle& block = go.AddComponent<Obstacle>();
    block.startVelocity = velocity;
    go.SetActive(true);
    return block;
  }
};

TEST_F(Surfaces, AReloadGivesASurfacesNailedArrowsBackUnderThePoolInitiator) {
  Fighter f = MakeFighter(ControlArea::Computer, {5.f, 0.f, 0.f});
  Step();
  std::vector<Weapon*> arrows;
  for (int i = 0; i < 3; ++i) {
    Weapon& a = NailArrow(*f.floor, nullptr);
    a.transform().SetParent(&f.floor->transform(), true);
    arrows.push_back(&a);
  }
  ASSERT_EQ(f.floor->nailedWeapons().size(), 3u);
  Ground& floor = *f.floor;
  ConCreate::onLevelReload.Invoke();
  EXPECT_TRUE(floor.nailedWeapons().empty());
  engine::Transform* pools = &VoPoolInitiator::instance->transform();
  for (Weapon* a : arrows) {
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(a->transform().parent(), pools);
  }
}

TEST_F(Surfaces, ASwitchedOffSurfaceNoLongerHearsTheReload) {
  Ground& surface = Make("surface").AddComponent<Ground>();
  Step();
  Weapon& a = NailArrow(surface, nullptr);
  // A fired arrow hears the reload itself and goes back to its pool; kept deaf here, so only
  // the surface could give it back.
  a.setEnabled(false);
  surface.gameObject().SetActive(false);
  ConCreate::onLevelReload.Invoke();
  EXPECT_EQ(surface.nailedWeapons().size(), 1u);
  EXPECT_TRUE(a.gameObject().activeSelf());
  surface.gameObject().SetActive(true);  // and hears it again once back on
  ConCreate::onLevelReload.Invoke();
  EXPECT_TRUE(surface.nailedWeapons().empty());
  EXPECT_FALSE(a.gameObject().activeSelf());
}

TEST_F(Surfaces, AnObstacleHurtsALivingArmByItsDamageWithBloodAndNoPush) {
  Fighter f = MakeFighter(ControlArea::Computer, {0.f, 0.f, 0.f});
  Step();
  const glm::vec3 arm = f.arm->transform().position();
  Block(arm + glm::vec3(0.1f, 0.f, 0.f), {0.1f, 0.1f}, {0.f, 0.f, 0.f});
  Step();
  EXPECT_FLOAT_EQ(f.human->health(), 80.f);
  EXPECT_EQ(Lent("Blood"), 1);
  EXPECT_TRUE(f.arm->body()->isKinematic());
  EXPECT_TRUE(Near(f.arm->transform().position(), arm));
  EXPECT_FALSE(f.human->dying());
}

TEST_F(Surfaces, AnObstacleFlingsADeadPartAlongItsTravel) {
  config().game.defaultForce = 2.f;
  Fighter f = MakeFighter(ControlArea::Computer, {0.f, 0.f, 0.f});
  // Heavy enough that the push moves it only a little in one step.
  f.torso->gameObject().GetComponent<engine::Collider>()->setDensity(1000.f);
  Step();
  ASSERT_TRUE(f.head->ApplyDamage());
  engine::Rigidbody& torso = *f.torso->body();
  torso.setGravityScale(0.f);
  const float dt = engine::Time::fixedDeltaTime();
  Step(1, dt);
  torso.setVelocity({0.f, 0.f, 0.f});
  const float health = f.human->health();
  Obstacle& block = Block(f.torso->transform().position(), {0.05f, 0.05f}, {3.f, 0.f, 0.f});
  EXPECT_TRUE(Near(block.body()->velocity(), {3.f, 0.f, 0.f}));
  Step(1, dt);  // the touch: the push acts in the next step
  Step(1, dt);
  // (3, 0, 0) x defaultForce 2 x applyForce 1000, over one step.
  EXPECT_NEAR(torso.velocity().x, 6000.f / torso.mass() * dt, 1e-2f);
  EXPECT_NEAR(torso.velocity().y, 0.f, 1e-3f);
  EXPECT_FLOAT_EQ(f.human->health(), health);  // nothing more to take
  EXPECT_EQ(Lent("Blood"), 1);
}

TEST_F(Surfaces, ABlockMovesOnItsAuthoredVelocity) {
  Obstacle& block = Block({0.f, 10.f, 0.f}, {0.5f, 0.5f}, {2.f, 0.f, 0.f});
  Step(30, 1.f / 60.f);
  EXPECT_NEAR(block.transform().position().x, 1.f, 0.05f);
  EXPECT_NEAR(block.transform().position().y, 10.f, 1e-3f);
}

TEST_F(Surfaces, AnObstacleTouchingNoBodyPartDoesNothing) {
  Fighter f = MakeFighter(ControlArea::Computer, {0.f, 0.f, 0.f});
  Step();
  Weapon& arrow = MakeArrow(nullptr, {0.f, 20.f, 0.f}, {0.f, 0.f, 0.f});
  Block({0.f, 20.f, 0.f}, {0.5f, 0.5f}, {0.f, 0.f, 0.f});
  Step(2);
  EXPECT_EQ(Lent("Blood"), 0);
  EXPECT_TRUE(
      Near(arrow.gameObject().GetComponent<engine::Rigidbody>()->velocity(), {0.f, 0.f, 0.f}));
  EXPECT_FLOAT_EQ(f.human->health(), Human::defaultHealth);
}

TEST_F(Surfaces, TheBloodOfAnObstacleShowsAtTheContactPoint) {
  Fighter f = MakeFighter(ControlArea::Computer, {0.f, 0.f, 0.f});
  Step();
  engine::Collider& arm = *f.arm->gameObject().GetComponent<engine::Collider>();
  const glm::vec3 at = f.arm->transform().position() + glm::vec3(0.2f, 0.f, 0.f);
  Block(at, {0.15f, 0.1f}, {0.f, 0.f, 0.f});
  const glm::vec3 contact = arm.ClosestPoint(at);
  Step();
  std::vector<engine::GameObject*> blood = LentCopies("Blood");
  ASSERT_EQ(blood.size(), 1u);
  EXPECT_TRUE(Near(blood[0]->transform().position(), contact));
}

// A pillar under the platform stays on while the dead fighter's floor is gone: an arrow that
// sticks in it then must go back to its pool with the platform, not ride it out of the pool.
TEST_F(Surfaces, AnArrowStuckInAPillarGoesBackWithItsPlatform) {
  Fighter f = MakeFighter(ControlArea::Computer, {0.f, 0.f, 0.f});
  engine::GameObject& pillarObject = Make("pillar");
  pillarObject.transform().SetParent(&f.root->transform(), false);
  pillarObject.transform().setLocalPosition({0.f, -2.f, 0.f});
  pillarObject.setTag(config().tag.groundTag);
  pillarObject.AddComponent<engine::BoxCollider>(glm::vec2(0.5f, 3.f));
  Ground& pillar = pillarObject.AddComponent<Ground>();
  pillar.applyChildValue = true;
  f.platform->grounds.push_back(&pillar);
  Step();

  const float groundDelay = config().player.groundDisableDelay;
  const float groupDelay = config().player.groupDisableDelay;
  ASSERT_TRUE(f.head->ApplyDamage());
  Step(1, groundDelay + 0.1f);  // the floor is gone; the platform waits for its way back
  ASSERT_FALSE(f.floor->gameObject().activeSelf());
  Weapon& arrow = MakeArrow(nullptr, {1.f, -2.f, 0.f}, {-20.f, 0.f, 0.f});
  Step(6);
  ASSERT_TRUE(arrow.nailed);
  ASSERT_EQ(pillar.nailedWeapons().size(), 1u);
  Step(1, groupDelay);
  ASSERT_FALSE(f.root->activeSelf());  // back in its pool
  EXPECT_FALSE(arrow.gameObject().activeSelf());
  EXPECT_EQ(arrow.nailedInto, nullptr);
  EXPECT_TRUE(pillar.nailedWeapons().empty());

  f.root->SetActive(true);  // lent again: nothing of the last match is stuck in it
  Step();
  EXPECT_TRUE(pillar.nailedWeapons().empty());
  EXPECT_FALSE(arrow.gameObject().activeSelf());
}

// Steady play: hits that do not kill, projectiles nailing into a surface and going back.
TEST_F(Surfaces, HitsNailsAndReturnsAllocateNothingOnceWarm) {
  Fighter f = MakeFighter(ControlArea::Computer, {0.f, 0.f, 0.f});
  Step();
  std::vector<Weapon*> arrows;
  for (int i = 0; i < 8; ++i) arrows.push_back(&NailArrow(*f.floor, nullptr));
  f.floor->Clear();
  auto play = [&] {
    f.human->setHealth(Human::defaultHealth);
    EXPECT_FALSE(f.torso->ApplyDamage());
    for (Weapon* a : arrows) {
      a->gameObject().SetActive(true);
      f.floor->nailedWeapons().push_back(a);
    }
    f.floor->Clear();
    Step();
  };
  play();
  play();
  testing_support::AllocationCounter counter;
  play();
  EXPECT_EQ(counter.count(), 0u);
}

// A pooled platform is often first lent in play: the room for what rides in its surfaces is
// made with the surface, so the first projectiles that nail into it cost no heap call.
TEST_F(Surfaces, AFreshSurfaceTakesItsFirstNailedProjectilesWithoutAHeapCall) {
  Ground& floor = Make("floor").AddComponent<Ground>();
  Obstacle& block = Make("block").AddComponent<Obstacle>();
  Step();
  std::vector<engine::GameObject*> arrows;
  for (int i = 0; i < 16; ++i) arrows.push_back(&Make("arrow"));
  testing_support::AllocationCounter counter;
  for (std::size_t i = 0; i < arrows.size(); ++i)
    arrows[i]->transform().SetParent(i % 2 ? &block.transform() : &floor.transform(), true);
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_EQ(floor.transform().childCount(), 8u);
  EXPECT_EQ(block.transform().childCount(), 8u);
}

class Shields : public FighterWorld {
 protected:
  void SetUp() override {
    FighterWorld::SetUp();
    config().shield.reflection = 0.5f;
    left_ = &Team(ControlArea::Left, false);
    right_ = &Team(ControlArea::Right, true);
    shielded_ = MakeFighter(ControlArea::Left, {-5.f, 0.f, 0.f}, left_);
    other_ = MakeFighter(ControlArea::Right, {5.f, 0.f, 0.f}, right_);
    shielded_.shield->gameObject().SetActive(true);
    Step();
  }
  // Somewhere inside the shield, clear of the body.
  glm::vec3 InShield() const {
    return shielded_.shield->transform().position() + glm::vec3(0.8f, 0.3f, 0.f);
  }
  Group* left_ = nullptr;
  Group* right_ = nullptr;
  Fighter shielded_, other_;
};

TEST_F(Shields, AProjectileOfTheOtherSideComesBackAsTheShieldedSidesShot) {
  Weapon& arrow = MakeArrow(other_.human, InShield(), {-6.f, 2.f, 0.f});
  engine::Rigidbody& rb = *arrow.gameObject().GetComponent<engine::Rigidbody>();
  Step();
  EXPECT_TRUE(Near(rb.velocity(), {3.f, -1.f, 0.f}));
  EXPECT_EQ(arrow.owner, shielded_.human);
}

TEST_F(Shields, TheShieldedSidesOwnProjectilePassesUntouched) {
  Weapon& arrow = MakeArrow(shielded_.human, InShield(), {6.f, 2.f, 0.f});
  engine::Rigidbody& rb = *arrow.gameObject().GetComponent<engine::Rigidbody>();
  Step();
  EXPECT_TRUE(Near(rb.velocity(), {6.f, 2.f, 0.f}));
  EXPECT_EQ(arrow.owner, shielded_.human);
}

TEST_F(Shields, AnObstacleIsSentBackAtTheSameSpeed) {
  engine::GameObject& go = Make("obstacle");
  go.SetActive(false);
  go.setTag(config().tag.groundTag);
  go.transform().setPosition(InShield());
  go.AddComponent<engine::Rigidbody>().setGravityScale(0.f);
  go.AddComponent<engine::BoxCollider>(glm::vec2(0.1f, 0.1f));
  Obstacle& block = go.AddComponent<Obstacle>();
  block.startVelocity = {-2.f, 0.5f, 0.f};
  go.SetActive(true);
  Step();
  EXPECT_TRUE(Near(block.body()->velocity(), {2.f, -0.5f, 0.f}));
}

}  // namespace
