// The power-ups, the homing arrow and their effects as the real assets declare them, and the
// spawner of both match scenes: every kind it drops has a pool under its class name, and in a
// real match a fired arrow catches a coin and pays.

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Button.h"
#include "TestWorld.h"
#include "content/Content.h"
#include "content/PickupTemplates.h"
#include "engine/app/Application.h"
#include "engine/app/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "fighters/Human.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "match/Group.h"
#include "match/HumanGroup.h"
#include "persistence/GameData.h"
#include "pickups/PSuperArrow.h"
#include "pickups/PowerUp.h"
#include "pickups/Spawner.h"
#include "services/VoPool.h"
#include "weapons/Weapon.h"

using namespace testing_support;

namespace {

class PickupPools : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::Resources::ResetAssetRoot();
    engine::Application::SetPersistentDataPath(dir_.path());
    content::RegisterAll();
  }
  static const PoolData* Declared(const std::string& key) {
    for (const PoolData& data : VoPool::instance()->initData)
      if (data.key == key) return &data;
    return nullptr;
  }
  static Spawner* SceneSpawner() {
    for (const auto& scene : engine::World::Current().scenes())
      for (engine::Transform* root : scene->roots)
        if (auto* spawner = root->gameObject().GetComponent<Spawner>()) return spawner;
    return nullptr;
  }
  TempDir dir_;
};

// A power-up is a trigger on a kinematic body that falls, reporting its pool's key.
TEST_F(PickupPools, EveryPowerUpIsAFallingTriggerThatNamesItsPool) {
  for (const char* key :
       {"SmallCoin", "MediumCoin", "LargeCoin", "PArrow", "PShield", "Ice", "Bomb"}) {
    SCOPED_TRACE(key);
    const PoolData* data = Declared(key);
    ASSERT_NE(data, nullptr);
    EXPECT_GT(data->poolAmount, 0);
    engine::GameObject* go = engine::Instantiate(data->source);
    ASSERT_NE(go, nullptr);
    auto* powerUp = go->GetComponent<PowerUp>();
    ASSERT_NE(powerUp, nullptr);
    EXPECT_EQ(powerUp->className(), key);
    EXPECT_GT(powerUp->fallSpeed, 0.2f);
    auto* collider = go->GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->isTrigger());
    auto* body = go->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
  }
}

TEST_F(PickupPools, TheHomingArrowSensesWhatItPassesAndLeavesARibbon) {
  const PoolData* data = Declared("PSuperArrow");
  ASSERT_NE(data, nullptr);
  engine::GameObject* go = engine::Instantiate(data->source);
  ASSERT_NE(go, nullptr);
  EXPECT_NE(go->GetComponent<PSuperArrow>(), nullptr);
  ASSERT_NE(go->GetComponent<engine::Collider>(), nullptr);
  EXPECT_TRUE(go->GetComponent<engine::Collider>()->isTrigger());
  EXPECT_TRUE(go->GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_NE(go->GetComponentInChildren<engine::TrailRenderer>(true), nullptr);
}

// Nobody switches these off: each plays as it is lent and ends itself, soon.
TEST_F(PickupPools, TheFlashAndTheBurstEndThemselves) {
  for (const char* key : {"PEffect", "SArrowExplosion"}) {
    SCOPED_TRACE(key);
    const PoolData* data = Declared(key);
    ASSERT_NE(data, nullptr);
    engine::GameObject* go = engine::Instantiate(data->source);
    ASSERT_NE(go, nullptr);
    auto* effect = go->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->main.loop);
    EXPECT_TRUE(effect->main.playOnAwake);
    EXPECT_EQ(effect->main.stopAction, engine::ParticleStopAction::Disable);
    EXPECT_LE(effect->main.duration + effect->main.startLifetime, 1.5f);
  }
}

TEST_F(PickupPools, EachMatchScenesSpawnerDropsKindsWithPoolsOfTheirClass) {
  for (const char* scene : {"SinglePlayer", "TwoPlayer"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(world().LoadSceneNow(scene));
    Step(2);
    Spawner* spawner = SceneSpawner();
    ASSERT_NE(spawner, nullptr);
    ASSERT_FALSE(spawner->powerUps.empty());
    ASSERT_NE(spawner->min, nullptr);
    ASSERT_NE(spawner->max, nullptr);
    for (const std::string& kind : spawner->powerUps) {
      const auto* copies = VoPool::Copies(kind);
      ASSERT_NE(copies, nullptr) << kind;
      ASSERT_FALSE(copies->empty()) << kind;
      for (const auto& copy : *copies) {
        auto* powerUp = copy->GetComponent<PowerUp>();
        ASSERT_NE(powerUp, nullptr) << kind;
        EXPECT_EQ(powerUp->className(), kind);
      }
    }
  }
  for (engine::LogLevel level : {engine::LogLevel::Error, engine::LogLevel::Warning})
    for (const std::string& line : log_.texts(level)) ADD_FAILURE() << line;
}

// In the real match, an arrow the player fires through a falling coin catches it: the coin
// goes, the flash shows, and the player is paid.
TEST_F(PickupPools, APlayersArrowCatchesACoinAndPaysInTheMatch) {
  ASSERT_TRUE(world().LoadSceneNow("SinglePlayer"));
  Step(3);
  ConCreate* match = ConCreate::instance.get();
  ASSERT_NE(match, nullptr);
  Human* player = match->groupLeft->currentGroup->human();
  ASSERT_NE(player, nullptr);
  PowerUp* coin = VoPool::GetPool<PowerUp>("LargeCoin");
  ASSERT_NE(coin, nullptr);
  coin->transform().setPosition({0.f, 3.f, 0.f});
  Weapon* arrow = VoPool::GetPool<Weapon>("Arrow");
  ASSERT_NE(arrow, nullptr);
  arrow->SetPickingHuman(player);
  arrow->transform().SetParent(nullptr, false);
  arrow->transform().setPosition({-3.f, 3.f, 0.f});
  ASSERT_TRUE(arrow->Release(1.f));
  arrow->body()->setUseGravity(false);
  const double money = GameData::instance().money;
  Step(30);
  EXPECT_FALSE(coin->gameObject().activeSelf());
  EXPECT_EQ(GameData::instance().money - money, GameConfig::instance()->game.largeCoinBonus);
  EXPECT_EQ(PowerUp::caught().size(), 1u);
}

// Leaving or reloading a match from inside a frame (as its buttons do) while power-ups fall
// and a homing arrow hunts: every copy is back in its pool by the end of that frame, and the
// arrow keeps no way to the team the load destroys.
TEST_F(PickupPools, AReloadOrTheWayHomeSendsEveryPowerUpAndHomingArrowBack) {
  ASSERT_TRUE(world().LoadSceneNow("SinglePlayer"));
  Step(3);
  const char* const kinds[] = {"SmallCoin", "MediumCoin", "LargeCoin", "PArrow",
                               "PShield",   "Ice",        "Bomb"};
  for (const std::function<void()>& leave :
       {std::function<void()>([] { ConCreate::instance->Reload("SinglePlayer"); }),
        std::function<void()>([] { ConCreate::instance->Home(); })}) {
    float x = -6.f;
    for (const char* kind : kinds) {
      PowerUp* p = VoPool::GetPool<PowerUp>(kind);
      ASSERT_NE(p, nullptr) << kind;
      p->transform().setPosition({x += 1.5f, 4.f, 0.f});
    }
    PSuperArrow* arrow = VoPool::GetPool<PSuperArrow>("PSuperArrow");
    ASSERT_NE(arrow, nullptr);
    arrow->setTarget(ConCreate::instance->groupRight);
    arrow->transform().setPosition({-4.f, 3.f, 0.f});
    Step(30);
    Make("button").AddComponent<Button>().act = leave;
    Step();
    for (const char* key : {"SmallCoin", "MediumCoin", "LargeCoin", "PArrow", "PShield", "Ice",
                            "Bomb", "PSuperArrow"})
      for (const auto& copy : *VoPool::Copies(key)) {
        ASSERT_NE(copy.get(), nullptr) << key;
        EXPECT_FALSE(copy->activeSelf()) << key;
      }
    EXPECT_EQ(arrow->target(), nullptr);
    Step(3);
    if (ConCreate::instance.get()) {
      PSuperArrow* again = VoPool::GetPool<PSuperArrow>("PSuperArrow");
      ASSERT_NE(again, nullptr);
      again->setTarget(ConCreate::instance->groupRight);
      again->transform().setPosition({-4.f, 3.f, 0.f});
      Step(30);
      again->gameObject().SetActive(false);
    }
  }
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Menu");
}

}  // namespace
