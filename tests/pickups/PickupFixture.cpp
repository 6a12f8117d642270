/*
 * Builds the object templates that the pickup tests' pools copy, and offers two helpers that put
 * those copies into a scene. MorePools names the pools and SetUp registers a template for each
 * source named there, so a new kind needs an entry in both, joined by the "Test" prefix.
 * Registration comes before FighterWorld::SetUp. Lend then takes power-ups out of the pools, while
 * Armed gives a fighter a bow with slots and arrows.
 */
#include "PickupFixture.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Template.h"
#include "fighters/Human.h"
#include "match/GameConfig.h"
#include "pickups/Blood.h"
#include "pickups/Bomb.h"
#include "pickups/PSuperArrow.h"
#include "pickups/PowerUpKinds.h"
#include "services/VoPool.h"
#include "weapons/LauncherKinds.h"
#include "weapons/Weapon.h"

namespace pickups_test {
namespace {

using engine::GameObject;
using engine::TemplateRegistry;

template <typename Kind>
void RegisterPowerUp(const std::string& name) {
  // The name is captured by value because the factory stays in the registry after the caller's
  // string is gone.
  TemplateRegistry::Register(name, [name]() -> GameObject& {
    GameObject& go = GameObject::Create(name);
    // Kinematic, so gravity does not move it and the fall comes from fallSpeed alone; as a trigger
    // it reports an overlap without deflecting the arrow.
    go.AddComponent<engine::Rigidbody>().setIsKinematic(true);
    go.AddComponent<engine::CircleCollider>(0.3f).setIsTrigger(true);
    go.AddComponent<Kind>().fallSpeed = 1.f;
    return go;
  });
}

// A burst of 20 particles living 0.4 to 0.5 s, emitted over 0.2 s.
void SelfEnding(engine::ParticleSystem& effect) {
  effect.main.duration = 0.2f;
  effect.main.loop = false;
  effect.main.startLifetime = 0.5f;
  effect.emission.burst = 20;
  effect.emission.rateOverTime = 0.f;
  // Emission ends at 0.2 s and the last particle at most 0.5 s later, so the object is disabled
  // within about 0.7 s. That frees the pool's single copy for the next flash, which looping would
  // prevent.
  effect.main.stopAction = engine::ParticleStopAction::Disable;
}

}  // namespace

std::string PickupWorld::MorePools() {
  std::string pools;
  auto add = [&](const std::string& key, int amount) {
    // Each entry starts with a comma, so the result can only follow an entry already in a JSON
    // list. For "Ice" and 4 it adds ,{"key": "Ice", "poolAmount": 4, "source": "TestIce"}.
    pools += ",{\"key\": \"" + key + "\", \"poolAmount\": " + std::to_string(amount) +
             ", \"source\": \"Test" + key + "\"}";
  };
  for (const char* kind : {"SmallCoin", "MediumCoin", "LargeCoin", "PArrow", "PShield", "Ice"})
    add(kind, 4);
  add("Bomb", 4);
  add("PEffect", 1);
  add("Explosion", 1);
  // Two bows of five slots hold ten arrows, so twelve covers both at full load.
  add("Arrow", 12);
  add("PSuperArrow", 1);
  add("SArrowExplosion", 1);
  return pools;
}

void PickupWorld::SetUp() {
  RegisterPowerUp<SmallCoin>("TestSmallCoin");
  RegisterPowerUp<MediumCoin>("TestMediumCoin");
  RegisterPowerUp<LargeCoin>("TestLargeCoin");
  RegisterPowerUp<PArrow>("TestPArrow");
  RegisterPowerUp<PShield>("TestPShield");
  RegisterPowerUp<Ice>("TestIce");
  RegisterPowerUp<Bomb>("TestBomb");
  TemplateRegistry::Register("TestPEffect", []() -> GameObject& {
    GameObject& go = GameObject::Create("TestPEffect");
    SelfEnding(go.AddComponent<engine::ParticleSystem>(32));
    return go;
  });
  TemplateRegistry::Register("TestSArrowExplosion", []() -> GameObject& {
    GameObject& go = GameObject::Create("TestSArrowExplosion");
    SelfEnding(go.AddComponent<engine::ParticleSystem>(32));
    return go;
  });
  TemplateRegistry::Register("TestExplosion", []() -> GameObject& {
    GameObject& go = GameObject::Create("TestExplosion");
    auto& effect = go.AddComponent<engine::ParticleSystem>(8);
    effect.main.playOnAwake = false;
    go.AddComponent<Explosion>();
    return go;
  });
  TemplateRegistry::Register("TestArrow", []() -> GameObject& {
    GameObject& go = GameObject::Create("TestArrow");
    // The tag is read when a copy is built, not at registration, which runs ahead of the base
    // set-up.
    go.setTag(GameConfig::instance()->tag.weaponTag);
    go.AddComponent<engine::Rigidbody>().setUseGravity(false);
    go.AddComponent<engine::BoxCollider>(glm::vec2(0.4f, 0.05f)).setIsTrigger(true);
    go.AddComponent<Arrow>();
    return go;
  });
  TemplateRegistry::Register("TestPSuperArrow", []() -> GameObject& {
    GameObject& go = GameObject::Create("TestPSuperArrow");
    go.AddComponent<engine::Rigidbody>().setIsKinematic(true);
    go.AddComponent<engine::CapsuleCollider>(glm::vec2(0.6f, 0.1f),
                                             engine::CapsuleDirection::Horizontal)
        .setIsTrigger(true);
    go.AddComponent<PSuperArrow>();
    return go;
  });
  FighterWorld::SetUp();
}

// The pool needs a free copy: with four of a kind, a fifth cannot be lent until one is
// deactivated.
PowerUp& PickupWorld::Lend(const std::string& kind, glm::vec3 at) {
  PowerUp* powerUp = VoPool::GetPool<PowerUp>(kind);
  EXPECT_NE(powerUp, nullptr) << kind;
  powerUp->transform().setPosition(at);
  return *powerUp;
}

fighters_test::Fighter PickupWorld::Armed(ControlArea control, glm::vec3 at, Group* team,
                                          int load) {
  fighters_test::Fighter f = MakeFighter(control, at, team);
  Equipment* bow = f.human->bow;
  // The slots must exist before AddWeapon fills them. Their number sets what a full load is, so
  // tests that want an arrow to go to stock load five.
  for (int i = 0; i < 5; ++i) {
    GameObject& slot = Make("slot");
    slot.transform().SetParent(&bow->transform(), false);
    bow->equipableSlots.push_back(&slot.transform());
  }
  bow->AddWeapon(load);
  return f;
}

}  // namespace pickups_test
