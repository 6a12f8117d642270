// Leaving a busy match: the real SinglePlayer scene with arrows in flight, nailed into bodies,
// platforms and the flying blocks, fighters dying, is reloaded from inside a frame (as its
// replay button does) again and again, and left for the menu; each time every pooled copy
// must come back whole, and nothing pooled may keep a way to reach a team that is gone.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Button.h"
#include "TestWorld.h"
#include "content/Content.h"
#include "engine/app/Resources.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneManager.h"
#include "fighters/BodyPath.h"
#include "fighters/Ground.h"
#include "fighters/Human.h"
#include "fighters/Obstacle.h"
#include "match/ConCreate.h"
#include "match/Group.h"
#include "match/HumanGroup.h"
#include "services/VoPool.h"
#include "services/VoPoolInitiator.h"
#include "weapons/Equipment.h"
#include "weapons/Weapon.h"

using namespace testing_support;

namespace {

const char* const kPlatformKeys[] = {"HumanGroup", "ComputerGroup"};
const char* const kProjectileKeys[] = {"Arrow", "Tenis", "Generade"};
const char* const kEffectKeys[] = {"Blood", "HeadShot", "Death", "PickUp", "Explosion", "Bomb"};

class ReloadPools : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::Resources::ResetAssetRoot();
    ASSERT_TRUE(std::filesystem::exists(engine::Resources::PathOf("VoPool")));
    content::RegisterAll();
    engine::Random::InitState(7);
  }

  static ConCreate* match() { return ConCreate::instance.get(); }

  // The live scene's teams (none outside a match).
  static std::vector<Group*> LiveTeams() {
    std::vector<Group*> teams;
    if (ConCreate* m = match()) {
      if (m->groupLeft) teams.push_back(m->groupLeft);
      if (m->groupRight) teams.push_back(m->groupRight);
    }
    return teams;
  }

  // A platform is owned by the live scene when a team of the live scene fielded it and still
  // counts it as one of its own: its current platform, or one of its computer platforms in
  // play. (A platform whose fighter died stays owned until its way out returns it; the checks
  // here run where no fighter of the new scene has died yet.)
  static bool OwnedPlatform(HumanGroup* platform) {
    if (!platform || !platform->gameObject().activeSelf()) return false;
    Group* team = platform->group();
    const std::vector<Group*> teams = LiveTeams();
    if (!team || std::find(teams.begin(), teams.end(), team) == teams.end()) return false;
    const auto& enemies = team->enemies();
    return team->currentGroup == platform ||
           std::find(enemies.begin(), enemies.end(), platform) != enemies.end();
  }

  // A projectile is owned by the live scene when it is loaded: not fired, in a slot of the
  // launcher its owner holds, listed in that launcher's load, and the owner's platform is
  // owned by the live scene. No projectile is in flight or at rest right after a reload:
  // nobody of the new scene has fired yet.
  static bool OwnedProjectile(Weapon& w) {
    if (w.released || w.nailed || w.nailedInto || !w.owner) return false;
    Equipment* launcher = w.owner->weapon();
    if (!launcher || !OwnedPlatform(w.owner->group())) return false;
    const auto& load = launcher->currentEquipments;
    const auto& slots = launcher->equipableSlots;
    return std::find(load.begin(), load.end(), &w) != load.end() &&
           std::find(slots.begin(), slots.end(), w.transform().parent()) != slots.end();
  }

  // Every copy of every pool is whole: still there, kept out of the scenes a load destroys,
  // and either free (off) or owned by the live scene as above; effects are all free. No
  // copy can reach a team that is gone: a platform's team is null or a live team, a free
  // fighter has no callbacks left, and no surface of a free platform holds a projectile.
  void ExpectPoolsWhole(const std::string& when) {
    SCOPED_TRACE(when);
    VoPoolInitiator* initiator = VoPoolInitiator::instance.get();
    ASSERT_NE(initiator, nullptr);
    engine::Scene* kept = initiator->gameObject().scene();
    const std::vector<Group*> teams = LiveTeams();
    auto each = [&](const char* key, const std::function<void(engine::GameObject&)>& check) {
      const auto* copies = VoPool::Copies(key);
      ASSERT_NE(copies, nullptr) << key;
      for (size_t i = 0; i < copies->size(); ++i) {
        SCOPED_TRACE(std::string(key) + " copy " + std::to_string(i));
        engine::GameObject* go = (*copies)[i].get();
        ASSERT_NE(go, nullptr) << "destroyed";
        EXPECT_EQ(go->scene(), kept) << "moved into a scene a load destroys";
        check(*go);
      }
    };
    for (const char* key : kPlatformKeys)
      each(key, [&](engine::GameObject& go) {
        auto* platform = go.GetComponent<HumanGroup>();
        ASSERT_NE(platform, nullptr);
        Human* fighter = platform->human();
        ASSERT_NE(fighter, nullptr);
        Group* team = platform->group();
        EXPECT_TRUE(!team || std::find(teams.begin(), teams.end(), team) != teams.end())
            << "the platform names a team that is gone";
        if (go.activeSelf()) {
          EXPECT_TRUE(OwnedPlatform(platform)) << "lent, but no live team fields it";
          EXPECT_EQ(fighter->group(), platform);
          return;
        }
        EXPECT_FALSE(fighter->onHumanDeath) << "a free fighter keeps its team's death call";
        EXPECT_FALSE(fighter->onGroundDisable) << "a free fighter keeps its team's floor call";
        EXPECT_FALSE(fighter->dying());
        EXPECT_FLOAT_EQ(fighter->health(), Human::defaultHealth);
        for (Ground* surface : platform->grounds) {
          EXPECT_TRUE(!surface || surface->nailedWeapons().empty());
        }
        for (BodyPath* part : fighter->body) {
          EXPECT_TRUE(!part || part->nailedWeapons().empty());
        }
      });
    for (const char* key : kProjectileKeys)
      each(key, [&](engine::GameObject& go) {
        auto* w = go.GetComponent<Weapon>();
        ASSERT_NE(w, nullptr);
        if (!go.activeSelf()) {
          EXPECT_EQ(w->nailedInto, nullptr);
          return;
        }
        EXPECT_TRUE(OwnedProjectile(*w))
            << "lent, but not loaded by a fighter of the live scene (released " << w->released
            << ", nailed " << w->nailed << ")";
      });
    for (const char* key : kEffectKeys)
      each(key, [](engine::GameObject& go) { EXPECT_FALSE(go.activeSelf()) << "still playing"; });
    if (ConCreate* m = match()) {
      for (engine::GameObject* block : {m->obstacleTop, m->obstacleBottom})
        if (block) {
          EXPECT_TRUE(block->GetComponent<Obstacle>()->nailedWeapons().empty());
        }
    }
  }

  // The player's fighter, or null.
  static Human* Player() {
    ConCreate* m = match();
    HumanGroup* platform = m && m->groupLeft ? m->groupLeft->currentGroup : nullptr;
    return platform ? platform->human() : nullptr;
  }
  static std::vector<Human*> Computers() {
    std::vector<Human*> out;
    ConCreate* m = match();
    if (!m || !m->groupRight) return out;
    for (HumanGroup* platform : m->groupRight->enemies())
      if (platform && platform->human()) out.push_back(platform->human());
    return out;
  }

  // One shot of `from` at `at`: a long drag away from the target (the launcher mirrors it),
  // lifted by `lift` so the arrows fly in an arc, held a few frames so the arms take the aim.
  void Shoot(Human* from, Human* at, float lift) {
    if (!from || !at || !from->weapon() || from->dying()) return;
    const glm::vec3 toward = at->transform().position() - from->transform().position();
    const glm::vec3 start(0.f);
    const glm::vec3 current = start - (toward + glm::vec3(0.f, lift, 0.f));
    from->weapon()->Drag(start, current * 0.5f);
    Step();
    if (from->dying() || !from->weapon()) return;
    from->weapon()->Drag(start, current);
    Step(3);
    if (from->dying() || !from->weapon()) return;
    from->weapon()->Release(start, current);
  }

  // A few rounds of both sides firing at each other, with the arrows let fly a while.
  void Fight(int rounds) {
    for (int r = 0; r < rounds; ++r) {
      const float lift = static_cast<float>(r % 4);
      Human* player = Player();
      std::vector<Human*> computers = Computers();
      Human* computer = computers.empty() ? nullptr : computers.front();
      Shoot(player, computer, lift);
      Shoot(computer, player, lift + 0.5f);
      Step(20);
    }
  }

  // Kills `fighter` the way projectiles do: hit after hit on one body part.
  static void Kill(Human* fighter) {
    ASSERT_NE(fighter, nullptr);
    ASSERT_FALSE(fighter->body.empty());
    BodyPath* part = fighter->body.front();
    for (int hits = 0; hits < 1000 && !fighter->dying(); ++hits) part->ApplyDamage();
    ASSERT_TRUE(fighter->dying());
  }

  // What the fight has going at a reload, summed over the run: the test is only as good as
  // the mess it leaves behind.
  struct Busy {
    int flying = 0, inBodies = 0, inPlatforms = 0, inBlocks = 0, dying = 0;
  };
  static void Count(Busy& busy) {
    for (const auto& copy : *VoPool::Copies("Arrow")) {
      if (!copy || !copy->activeSelf()) continue;
      auto* w = copy->GetComponent<Weapon>();
      if (!w->released) continue;
      IHitable* in = w->nailedInto;
      if (!w->nailed) ++busy.flying;
      if (dynamic_cast<BodyPath*>(in)) ++busy.inBodies;
      if (dynamic_cast<Ground*>(in)) ++busy.inPlatforms;
      if (dynamic_cast<Obstacle*>(in)) ++busy.inBlocks;
    }
    for (const char* key : kPlatformKeys)
      for (const auto& copy : *VoPool::Copies(key)) {
        Human* fighter = copy->GetComponent<HumanGroup>()->human();
        if (copy->activeSelf() && fighter->dying()) ++busy.dying;
      }
  }

  // Presses a button of the running scene that does `act`, and ends that frame.
  void Press(std::function<void()> act) {
    Make("button").AddComponent<Button>().act = std::move(act);
    Step();
  }

  void ExpectThePlayerHasAFighter(const std::string& when) {
    SCOPED_TRACE(when);
    Human* player = Player();
    ASSERT_NE(player, nullptr) << "the player got no fighter";
    EXPECT_TRUE(player->gameObject().activeInHierarchy());
    ASSERT_NE(player->weapon(), nullptr);
    EXPECT_GT(player->weapon()->loadedCount(), 0);
    EXPECT_FALSE(Computers().empty());
    EXPECT_FALSE(log_.Contains("No free platform"));
  }
};

TEST_F(ReloadPools, TenReloadsOfABusyMatchAndTheWayHomeGiveEveryCopyBack) {
  ASSERT_TRUE(world().LoadSceneNow("SinglePlayer"));
  Step(3);
  ExpectThePlayerHasAFighter("at the start");

  Busy busy;
  for (int reload = 0; reload < 10; ++reload) {
    const std::string when = "reload " + std::to_string(reload + 1);
    SCOPED_TRACE(when);
    ConCreate* m = match();
    ASSERT_NE(m, nullptr);
    if (reload % 3 == 1) {
      m->obstacleTop->SetActive(true);
      m->obstacleBottom->SetActive(true);
    }
    Fight(2 + reload % 3);
    // Every other reload comes while a fighter falls (right after a kill, the floor not yet
    // gone); some come with arrows still in the air.
    if (reload % 2 == 0) {
      std::vector<Human*> computers = Computers();
      if (!computers.empty()) Kill(computers.front());
      if (reload == 4) Kill(Player());
      Step(2);
    } else {
      Shoot(Player(), Computers().empty() ? nullptr : Computers().front(), 2.f);
      Step(3);
    }
    Count(busy);
    Press([] { ConCreate::instance->Reload("SinglePlayer"); });
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "SinglePlayer");
    ExpectPoolsWhole(when + ", at the end of its frame");
    Step(3);
    ExpectPoolsWhole(when + ", three frames on");
    ExpectThePlayerHasAFighter(when);
  }

  EXPECT_GT(busy.flying, 0);
  EXPECT_GT(busy.inBodies, 0);
  EXPECT_GT(busy.inPlatforms, 0);
  EXPECT_GT(busy.inBlocks, 0);
  EXPECT_GE(busy.dying, 5);

  Fight(2);
  Kill(Computers().front());
  Step(2);
  Press([] { ConCreate::instance->Home(); });
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Menu");
  ExpectPoolsWhole("home, at the end of its frame");
  Step(3);
  ExpectPoolsWhole("home, three frames on");

  Press([] { engine::SceneManager::LoadScene("SinglePlayer"); });
  Step(3);
  ExpectPoolsWhole("a new match after home");
  ExpectThePlayerHasAFighter("a new match after home");
  Fight(1);
}

}  // namespace
