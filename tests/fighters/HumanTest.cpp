// A fighter's state: health bar, shield and freeze timers, death and the rise to heaven that
// gives its platform back, and the level reload.

#include <algorithm>
#include <string>
#include <vector>

#include "FighterFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "fighters/BodyPath.h"
#include "fighters/Ground.h"
#include "fighters/Human.h"
#include "fighters/Shield.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "match/Group.h"
#include "match/HumanGroup.h"
#include "services/VoPoolInitiator.h"
#include "weapons/Equipment.h"
#include "weapons/Weapon.h"

using namespace fighters_test;

namespace {

class Fighters : public FighterWorld {
 protected:
  float FillOf(engine::SpriteRenderer* sprite, const std::string& property) {
    return sprite->material().GetFloat(property, -99.f);
  }
};

TEST_F(Fighters, TheHealthBarShowsHealthOverAHundredUnclamped) {
  Fighter f = MakeFighter(ControlArea::Human, {0.f, 0.f, 0.f});
  const std::string& fill = config().player.fillProperties;
  struct Case {
    float health, shown;
  };
  for (Case c : {Case{25.f, 0.25f}, Case{-10.f, -0.1f}, Case{100.f, 1.f}, Case{130.f, 1.3f}}) {
    f.human->setHealth(c.health);
    EXPECT_FLOAT_EQ(f.human->health(), c.health);
    EXPECT_FLOAT_EQ(FillOf(f.healthBar, fill), c.shown) << "health " << c.health;
  }
}

TEST_F(Fighters, FirstEnableWiresThePartsThePlatformAndTheLauncher) {
  Fighter f = MakeFighter(ControlArea::Human, {0.f, 0.f, 0.f});
  EXPECT_EQ(f.human->group(), f.platform);
  for (BodyPath* part : f.human->body) EXPECT_EQ(part->human(), f.human);
  EXPECT_EQ(f.human->weapon(), f.human->bow);
  EXPECT_TRUE(f.human->bow->gameObject().activeSelf());
}

TEST_F(Fighters, TheShieldFadesInAtOnceAndOutAfterBonusPlusRoundedDuration) {
  config().shield.duration = 4.6f;  // rounds to 5: the fade-out starts 3 + 5 = 8 s later
  config().shield.fillSpeed = 1.f;  // a quarter per 0.25 s step
  const std::string& fill = config().shield.fillProperties;
  Fighter f = MakeFighter(ControlArea::Human, {0.f, 0.f, 0.f});
  Step(1, 0.25f);
  f.human->EnableShield(3);
  EXPECT_TRUE(f.shield->gameObject().activeSelf());
  Step(1, 0.25f);  // the first frame runs two steps: the wait's and the end of the frame's
  EXPECT_FLOAT_EQ(FillOf(f.shieldSprite, fill), 0.5f);
  Step(3, 0.25f);
  EXPECT_FLOAT_EQ(FillOf(f.shieldSprite, fill), 1.f);
  Step(27, 0.25f);  // 7.75 s after the call: still full
  EXPECT_TRUE(f.shield->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(FillOf(f.shieldSprite, fill), 1.f);
  Step(1, 0.25f);  // 8 s: fading
  EXPECT_FLOAT_EQ(FillOf(f.shieldSprite, fill), 0.5f);
  EXPECT_TRUE(f.shield->gameObject().activeSelf());
  Step(3, 0.25f);
  EXPECT_FLOAT_EQ(FillOf(f.shieldSprite, fill), 0.f);
  EXPECT_FALSE(f.shield->gameObject().activeSelf());
}

TEST_F(Fighters, ASecondShieldRestartsItsTime) {
  config().shield.duration = 2.f;
  config().shield.fillSpeed = 4.f;
  Fighter f = MakeFighter(ControlArea::Human, {0.f, 0.f, 0.f});
  Step(1, 0.25f);
  f.human->EnableShield(0);
  Step(6, 0.25f);  // 1.5 s
  f.human->EnableShield(0);
  Step(6, 0.25f);  // 3 s: 2 s after the first call, 1.5 s after the second
  EXPECT_TRUE(f.shield->gameObject().activeSelf());
  Step(4, 0.25f);  // 4 s
  EXPECT_FALSE(f.shield->gameObject().activeSelf());
}

TEST_F(Fighters, AFreezeOnAFrozenFighterRestartsTheThawFromTheSecondCall) {
  config().ice.duration = 2.f;
  config().ice.fillSpeed = 4.f;  // one 0.25 s frame per fade
  const std::string& fill = config().ice.fillProperties;
  Fighter f = MakeFighter(ControlArea::Human, {0.f, 0.f, 0.f});
  Step(1, 0.25f);
  f.human->Freezen(0);
  EXPECT_TRUE(f.human->isFreezen);
  Step(4, 0.25f);  // 1 s
  EXPECT_FLOAT_EQ(FillOf(f.ice, fill), 1.f);
  f.human->Freezen(0);
  EXPECT_TRUE(f.human->isFreezen);
  Step(6, 0.25f);  // 2.5 s: past the first call's thaw, short of the second's
  EXPECT_TRUE(f.human->isFreezen);
  EXPECT_TRUE(f.ice->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(FillOf(f.ice, fill), 1.f);
  Step(4, 0.25f);  // 3.5 s
  EXPECT_FALSE(f.human->isFreezen);
  EXPECT_FALSE(f.ice->gameObject().activeSelf());
}

// A platform goes back to its pool whatever its fighter was doing; lent again, the fighter
// starts with its cooldown over and its count at zero.
TEST_F(Fighters, ALentAgainFighterStartsWithItsCooldownOver) {
  config().player.attackCooldown = 1.f;
  Fighter f = MakeFighter(ControlArea::Left, {0.f, 0.f, 0.f});
  f.human->Release();
  ASSERT_TRUE(f.human->cooldown());
  Step(2, 0.25f);
  ASSERT_FLOAT_EQ(f.human->cooldownCount(), 0.5f);
  f.root->SetActive(false);  // back to the pool mid-cooldown
  f.root->SetActive(true);   // and lent again
  EXPECT_FALSE(f.human->cooldown());
  EXPECT_EQ(f.human->cooldownCount(), 0.f);
  // The next cooldown runs its whole time from the next release.
  f.human->Release();
  Step(3, 0.25f);
  EXPECT_TRUE(f.human->cooldown());
  Step(1, 0.25f);
  EXPECT_FALSE(f.human->cooldown());
}

TEST_F(Fighters, ADeadFighterIgnoresShieldAndFreeze) {
  Fighter f = MakeFighter(ControlArea::Human, {0.f, 0.f, 0.f});
  Step(1, 0.25f);
  f.human->setHealth(0.f);
  f.human->EnableShield(5);
  f.human->Freezen(5);
  EXPECT_FALSE(f.shield->gameObject().activeSelf());
  EXPECT_FALSE(f.human->isFreezen);
  EXPECT_EQ(f.platform->runningRoutineCount(), 0u);
}

class Timeline : public Fighters {
 protected:
  void SetUp() override {
    Fighters::SetUp();
    config().player.groundDisableDelay = 1.f;
    config().player.groupDisableDelay = 0.5f;
    left_ = &Team(ControlArea::Human, false);
    right_ = &Team(ControlArea::Computer, true);
    player_ = MakeFighter(ControlArea::Human, {-5.f, 0.f, 0.f}, left_);
    computer_ = MakeFighter(ControlArea::Computer, {5.f, 0.f, 0.f}, right_);
    right_->onGroupLostScore = [this] { journal_.push_back("lost"); };
    computer_.human->onHumanDeath = [this] { journal_.push_back("death"); };
    computer_.human->onGroundDisable = [this] { journal_.push_back("ground"); };
    Step(1, 0.25f);
    arrow_ = &NailArrow(*computer_.floor, player_.human);
  }
  Group* left_ = nullptr;
  Group* right_ = nullptr;
  Fighter player_, computer_;
  Weapon* arrow_ = nullptr;
};

TEST_F(Timeline, AKillScoresAndAnnouncesAtOnceThenDropsTheFloorThenGoesBackToThePool) {
  Human& h = *computer_.human;
  EXPECT_TRUE(computer_.head->ApplyDamage());
  EXPECT_TRUE(h.dying());
  EXPECT_EQ(journal_, (testing_support::Journal{"lost", "death"}));
  EXPECT_EQ(Lent("PickUp"), 1);
  EXPECT_EQ(Played("bounty"), 1);
  EXPECT_FALSE(h.healthBar()->enabled());
  EXPECT_FALSE(computer_.head->body()->isKinematic());
  EXPECT_EQ(computer_.head->transform().parent(), nullptr);

  Step(3, 0.25f);  // 0.75 s
  EXPECT_EQ(journal_.size(), 2u);
  EXPECT_TRUE(computer_.floor->gameObject().activeSelf());
  Step(2, 0.25f);  // 1.25 s
  EXPECT_EQ(journal_, (testing_support::Journal{"lost", "death", "ground"}));
  EXPECT_FALSE(computer_.floor->gameObject().activeSelf());
  EXPECT_TRUE(computer_.floor->nailedWeapons().empty());
  EXPECT_FALSE(arrow_->gameObject().activeSelf());
  EXPECT_EQ(Lent("Death"), 0);
  EXPECT_TRUE(computer_.root->activeSelf());

  Step(2, 0.25f);  // 1.75 s: past the further 0.5 s
  EXPECT_EQ(Lent("Death"), 1);
  EXPECT_FALSE(computer_.root->activeSelf());  // back to its pool
  EXPECT_TRUE(computer_.floor->gameObject().activeSelf());
  EXPECT_FALSE(h.dying());
  EXPECT_FLOAT_EQ(h.health(), Human::defaultHealth);
  EXPECT_TRUE(h.healthBar()->enabled());
  EXPECT_FALSE(h.onHumanDeath);
  EXPECT_FALSE(h.onGroundDisable);
  for (BodyPath* part : h.body) {
    EXPECT_TRUE(part->body()->isKinematic());
    EXPECT_EQ(part->transform().parent(), &h.transform());
  }
  EXPECT_TRUE(Near(computer_.head->transform().localPosition(), {0.f, 1.4f, 0.f}, 1e-6f));
  EXPECT_EQ(journal_.size(), 3u);
}

TEST_F(Timeline, WhatNailsIntoTheSurfacesDuringTheFallGoesBackWithThePlatform) {
  // A second surface that stays up while the floor goes, as a platform's pillar does.
  Ground& pillar = Make("pillar").AddComponent<Ground>();
  pillar.transform().SetParent(&computer_.root->transform(), true);
  computer_.platform->grounds.push_back(&pillar);
  computer_.head->ApplyDamage();
  Step(5, 0.25f);  // 1.25 s: the floor is gone, the platform not yet
  ASSERT_FALSE(computer_.floor->gameObject().activeSelf());
  ASSERT_TRUE(computer_.root->activeSelf());
  Weapon& late = NailArrow(pillar, player_.human);
  late.transform().SetParent(&pillar.transform(), true);
  Step(2, 0.25f);  // 1.75 s: back to its pool
  ASSERT_FALSE(computer_.root->activeSelf());
  EXPECT_TRUE(pillar.nailedWeapons().empty());
  EXPECT_FALSE(late.gameObject().activeSelf()) << "left on under a platform that is off";
  EXPECT_EQ(late.transform().parent(), &VoPoolInitiator::instance->transform());
}

TEST_F(Timeline, AReloadDuringTheFallFinishesAtOnceWithoutEffectsOrCallbacks) {
  Human& h = *computer_.human;
  computer_.head->ApplyDamage();
  Step(1, 0.25f);
  const int bounties = Played("bounty");
  ConCreate::onLevelReload.Invoke();
  EXPECT_FALSE(computer_.root->activeSelf());
  EXPECT_EQ(computer_.platform->runningRoutineCount(), 0u);
  EXPECT_EQ(Lent("Death"), 0);
  EXPECT_EQ(Played("bounty"), bounties);
  EXPECT_FALSE(h.dying());
  EXPECT_FLOAT_EQ(h.health(), Human::defaultHealth);
  EXPECT_TRUE(computer_.floor->nailedWeapons().empty());
  Step(12, 0.25f);
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "ground"), 0);
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "death"), 1);
  EXPECT_EQ(Lent("Death"), 0);
}

TEST_F(Timeline, AReloadKillsALivingFighterAtOnceAndOnlyTheTeamHearsOfIt) {
  player_.human->onHumanDeath = [this] { journal_.push_back("player death"); };
  left_->onGroupLostScore = [this] { journal_.push_back("player lost"); };
  ConCreate::onLevelReload.Invoke();
  EXPECT_FALSE(computer_.root->activeSelf());
  EXPECT_FALSE(player_.root->activeSelf());
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "lost"), 1);
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "player lost"), 1);
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "death"), 0);
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "player death"), 0);
  EXPECT_EQ(Lent("PickUp"), 0);
  EXPECT_EQ(Played("bounty"), 0);
  // Switched off, the fighters no longer hear the event.
  journal_.clear();
  ConCreate::onLevelReload.Invoke();
  EXPECT_TRUE(journal_.empty());
}

TEST_F(Timeline, DeathStopsThePlatformsTimers) {
  Human& h = *computer_.human;
  h.EnableShield(10);
  h.Freezen(10);
  EXPECT_TRUE(h.isFreezen);
  computer_.head->ApplyDamage();
  EXPECT_FALSE(h.isFreezen);
  EXPECT_FALSE(computer_.shield->gameObject().activeSelf());
  EXPECT_FALSE(computer_.ice->gameObject().activeSelf());
  EXPECT_EQ(computer_.platform->runningRoutineCount(), 1u);  // only the rise to heaven
}

// Frozen a frame earlier, the ice is already showing when the fighter dies: the death has to
// take it off, as stopping the fade routines alone leaves it on.
TEST_F(Timeline, DeathTakesOffTheIceOfAFreezeThatHasTakenHold) {
  Human& h = *computer_.human;
  h.Freezen(10);
  Step(1, 0.25f);
  ASSERT_TRUE(computer_.ice->gameObject().activeSelf());
  computer_.head->ApplyDamage();
  EXPECT_FALSE(h.isFreezen);
  EXPECT_FALSE(computer_.ice->gameObject().activeSelf());
  Step(8, 0.25f);  // through the fall: nothing brings it back
  EXPECT_FALSE(computer_.ice->gameObject().activeSelf());
}

TEST_F(Timeline, ThePickUpFlashForAKillShowsAtTheWinnerAndOtherEffectsWhereTheyBelong) {
  computer_.head->ApplyDamage();
  std::vector<engine::GameObject*> flash = LentCopies("PickUp");
  ASSERT_EQ(flash.size(), 1u);
  EXPECT_TRUE(Near(flash[0]->transform().position(), player_.human->pickUp->position()));
  std::vector<engine::GameObject*> head = LentCopies("HeadShot");
  ASSERT_EQ(head.size(), 1u);
  EXPECT_TRUE(Near(head[0]->transform().position(), {5.f, 1.6f, 0.f}));
  const glm::vec3 body = computer_.human->physicBody->position();
  Step(7, 0.25f);
  std::vector<engine::GameObject*> death = LentCopies("Death");
  ASSERT_EQ(death.size(), 1u);
  EXPECT_TRUE(Near(death[0]->transform().position(), body));
}

}  // namespace
