// The fight's pooled things as the real assets declare them, the match scene's start-up with
// all its pools, the flying blocks' lane, and the computer's aim points against the arrows'
// authored speed.

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "TestWorld.h"
#include "content/Content.h"
#include "content/FightTemplates.h"
#include "engine/app/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Template.h"
#include "fighters/Human.h"
#include "fighters/Obstacle.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "pickups/Blood.h"
#include "pickups/Bomb.h"
#include "services/VoPool.h"
#include "weapons/Weapon.h"

using namespace testing_support;

namespace {

class FightPools : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The game's own asset folder (NOCKOUT_ASSET_DIR, else the one the build knows).
    engine::Resources::ResetAssetRoot();
    ASSERT_TRUE(std::filesystem::exists(engine::Resources::PathOf("VoPool")))
        << engine::Resources::PathOf("VoPool");
    content::RegisterAll();
  }
  // The declaration of a key, or null; fails when the key is declared twice.
  static const PoolData* Declared(const std::string& key) {
    const PoolData* found = nullptr;
    for (const PoolData& data : VoPool::instance()->initData)
      if (data.key == key) {
        EXPECT_EQ(found, nullptr) << key << " is declared twice";
        found = &data;
      }
    return found;
  }
  const GameConfig& config() const { return *GameConfig::instance(); }
};

bool Is(engine::GameObject& go, const std::function<bool(engine::GameObject&)>& check) {
  return check(go);
}

template <typename T>
bool Has(engine::GameObject& go) {
  return go.GetComponent<T>() != nullptr;
}

// What a copy of each pool must carry for the code that asks the pool for it.
struct PoolCase {
  const char* key;
  std::function<bool(engine::GameObject&)> carries;
};

const PoolCase kCases[] = {
    {"HumanGroup", [](engine::GameObject& go) { return go.GetComponentInChildren<Human>(true); }},
    {"ComputerGroup",
     [](engine::GameObject& go) { return go.GetComponentInChildren<Human>(true); }},
    {"Arrow", Has<Arrow>},
    {"Tenis", Has<Tenis>},
    {"Generade", Has<Generade>},
    {"Blood", Has<Blood>},
    {"HeadShot", Has<HeadShot>},
    {"Death", Has<Death>},
    {"PickUp", Has<PickUp>},
    {"Explosion", Has<Explosion>},
    {"Bomb", Has<Bomb>},
};

TEST_F(FightPools, EveryKeyIsDeclaredOnceWithCopiesOfATemplateThatFitsIt) {
  size_t checked = 0;
  for (const PoolCase& c : kCases) {
    SCOPED_TRACE(c.key);
    const PoolData* data = Declared(c.key);
    ASSERT_NE(data, nullptr) << "not declared";
    EXPECT_GT(data->poolAmount, 0);
    ASSERT_NE(engine::TemplateRegistry::Find(data->source.name), nullptr);
    engine::GameObject* copy = engine::Instantiate(data->source);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(Is(*copy, c.carries)) << "the copy lacks the component its requesters ask for";
    ++checked;
  }
  // Every fight key the content names is among them.
  for (const char* key : content::kFightPoolKeys)
    EXPECT_TRUE(std::any_of(std::begin(kCases), std::end(kCases), [&](const PoolCase& c) {
      return std::string(c.key) == key;
    })) << key;
  EXPECT_EQ(checked, std::size(kCases));
}

TEST_F(FightPools, TheArrowPoolHoldsEveryFightersFullLoadWithAsManyAgainNailed) {
  const PoolData* arrows = Declared("Arrow");
  ASSERT_NE(arrows, nullptr);
  const int fighters = config().game.maxComputer + 1;
  EXPECT_GE(arrows->poolAmount, 2 * fighters * config().bow.maxArrow);
}

// The projectiles: a weapon tag for shields, a free body under gravity once fired, an arrow
// and a bottle that sense what they touch, a ball that bounces.
TEST_F(FightPools, ProjectilesAreTaggedFreeBodiesOfTheRightTouch) {
  struct ProjectileCase {
    const char* key;
    bool trigger;  // as fired
    bool nailable;
  };
  for (const ProjectileCase& c :
       {ProjectileCase{"Arrow", true, true}, ProjectileCase{"Tenis", false, false},
        ProjectileCase{"Generade", true, false}}) {
    SCOPED_TRACE(c.key);
    engine::GameObject* go = engine::Instantiate(c.key);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->tag(), config().tag.weaponTag);
    auto* weapon = go->GetComponent<Weapon>();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->isNailable, c.nailable);
    EXPECT_GT(weapon->force, 0.f);
    auto* body = go->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic());
    auto* collider = go->GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->isTrigger(), c.trigger);
    if (!c.trigger) {
      EXPECT_GT(collider->bounciness(), 0.5f);
    }
    auto* trail = go->GetComponentInChildren<engine::ParticleSystem>(true);
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(trail->main.playOnAwake);  // smokes only once fired
  }
}

// The effects end by themselves soon after they start.
TEST_F(FightPools, EffectsPlayOnlyWhenPlacedAndEndSoon) {
  for (const char* key : {"Blood", "HeadShot", "Death", "PickUp", "Explosion"}) {
    SCOPED_TRACE(key);
    engine::GameObject* go = engine::Instantiate(key);
    ASSERT_NE(go, nullptr);
    auto* effect = go->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->main.loop);
    EXPECT_FALSE(effect->main.playOnAwake);
    EXPECT_GT(effect->main.duration, 0.f);
    EXPECT_LE(effect->main.duration, 1.5f);
    EXPECT_GT(effect->emission.burst + effect->emission.rateOverTime, 0.f);
  }
}

TEST_F(FightPools, TheSinglePlayerMatchBuildsEveryPoolWithoutAComplaint) {
  ASSERT_TRUE(world().LoadSceneNow("SinglePlayer"));
  Step(3);
  ASSERT_TRUE(VoPool::initialized());
  for (const PoolCase& c : kCases) {
    SCOPED_TRACE(c.key);
    const PoolData* data = Declared(c.key);
    ASSERT_NE(data, nullptr);
    const auto* copies = VoPool::Copies(c.key);
    ASSERT_NE(copies, nullptr);
    ASSERT_EQ(copies->size(), static_cast<size_t>(data->poolAmount));
    for (const auto& copy : *copies) {
      ASSERT_NE(copy.get(), nullptr);
      EXPECT_TRUE(Is(*copy, c.carries));
    }
  }
  for (engine::LogLevel level : {engine::LogLevel::Error, engine::LogLevel::Warning})
    for (const std::string& line : log_.texts(level)) ADD_FAILURE() << line;
}

// The blocks start off (their stages switch them on), and once flying stay in the middle lane
// however fast they go, keeping their speed.
TEST_F(FightPools, TheFlyingBlocksBounceInsideTheMiddleLane) {
  ASSERT_TRUE(world().LoadSceneNow("SinglePlayer"));
  Step();
  ConCreate* match = ConCreate::instance.get();
  ASSERT_NE(match, nullptr);
  for (engine::GameObject* block : {match->obstacleTop, match->obstacleBottom}) {
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(block->activeSelf());
    EXPECT_EQ(block->tag(), config().tag.groundTag);
    auto* obstacle = block->GetComponent<Obstacle>();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_GT(glm::length(obstacle->startVelocity), 0.5f);
    block->SetActive(true);
    auto* body = block->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FALSE(body->useGravity());
    body->setVelocity(obstacle->startVelocity * 3.f);
  }
  const float speed =
      glm::length(match->obstacleTop->GetComponent<Obstacle>()->startVelocity) * 3.f;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    Step();
    for (engine::GameObject* block : {match->obstacleTop, match->obstacleBottom}) {
      const glm::vec3 at = block->transform().position();
      ASSERT_LT(std::abs(at.x), 4.f) << "frame " << frame;
      ASSERT_LT(std::abs(at.y), 5.f) << "frame " << frame;
    }
  }
  for (engine::GameObject* block : {match->obstacleTop, match->obstacleBottom})
    EXPECT_NEAR(glm::length(block->GetComponent<engine::Rigidbody>()->velocity()), speed,
                speed * 0.2f);
}

// The computer drags from its opponent's feet to one of its own points, and its launcher aims
// from the pivot along opponent - point (the drag mirrored). A full-power arrow from that aim
// must be able to land on an opponent across the arena: for each opponent height some point of
// the list the computer would choose brings the arrow down on the figure.
TEST_F(FightPools, TheComputersAimPointsCarryAFullShotAcrossTheArena) {
  engine::GameObject* platform = engine::Instantiate("ComputerGroup");
  ASSERT_NE(platform, nullptr);
  Human* human = platform->GetComponentInChildren<Human>(true);
  ASSERT_NE(human, nullptr);
  engine::GameObject* arrow = engine::Instantiate("Arrow");
  ASSERT_NE(arrow, nullptr);
  const float speed = arrow->GetComponent<Weapon>()->force;
  const float g = -engine::Physics::gravity().y;
  ASSERT_GT(g, 0.f);
  const glm::vec3 feet = human->transform().position();
  const glm::vec3 pivot = human->controller()->position();
  constexpr float kFigureHeight = 1.7f;

  for (float distance : {10.f, 12.f, 14.f})
    for (float height : {-2.5f, 0.f, 2.5f}) {
      SCOPED_TRACE("opponent " + std::to_string(distance) + " away, " + std::to_string(height) +
                   " higher");
      const glm::vec3 opponent = feet + glm::vec3(-distance, height, 0.f);
      engine::Transform* root = opponent.y >= feet.y ? human->lower : human->upper;
      bool lands = false;
      for (engine::Transform* point : root->children()) {
        const glm::vec2 aim = glm::normalize(glm::vec2(opponent - point->position()));
        const glm::vec2 v = aim * speed;
        const float dx = opponent.x - pivot.x;
        if (v.x * dx <= 0.f) continue;
        const float t = dx / v.x;
        const float y = pivot.y + v.y * t - 0.5f * g * t * t;
        lands |= y >= opponent.y && y <= opponent.y + kFigureHeight;
      }
      EXPECT_TRUE(lands);
    }
}

}  // namespace
