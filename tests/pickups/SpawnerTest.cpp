// The spawner: bursts on a fixed period, a drawn number of drops a fixed pause apart, places
// drawn inside its rectangle and snapped to its grid.

#include <cmath>
#include <string>
#include <vector>

#include "PickupFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "pickups/PowerUp.h"
#include "pickups/Spawner.h"

using namespace pickups_test;

namespace {

class Spawning : public PickupWorld {
 protected:
  // A spawner over the rectangle (-3, 1.23) to (3, 2.77), bursts every second, drops a
  // quarter second apart, always `amount` of them.
  Spawner& MakeSpawner(std::vector<std::string> kinds, int amount, glm::vec2 align) {
    GameConfig::Spawner& s = *config().spawner;
    s.spawnRate = 1.f;
    s.spawnDelay = 0.25f;
    s.minSpawnAmount = amount;
    s.maxSpawnAmount = amount;
    engine::GameObject& go = Make("spawner");
    Spawner& spawner = go.AddComponent<Spawner>();
    spawner.min = &Make("min").transform();
    spawner.max = &Make("max").transform();
    spawner.min->setPosition({-3.f, 1.23f, 0.f});
    spawner.max->setPosition({3.f, 2.77f, 0.f});
    spawner.powerUps = std::move(kinds);
    spawner.align = align;
    return spawner;
  }
  int Falling() {
    int n = 0;
    for (const char* kind :
         {"SmallCoin", "MediumCoin", "LargeCoin", "PArrow", "PShield", "Ice", "Bomb"})
      n += Lent(kind);
    return n;
  }
};

TEST_F(Spawning, EachBurstDropsItsAmountAPauseApartFromOnePeriodOn) {
  engine::Random::InitState(3);
  MakeSpawner({"SmallCoin", "Ice"}, 2, {0.f, 0.f});
  struct Moment {
    float at;  // seconds after the first frame
    int falling;
  };
  float now = 0.f;
  Step();  // the first frame starts the timer
  for (Moment m : {Moment{0.95f, 0}, Moment{1.05f, 1}, Moment{1.2f, 1}, Moment{1.3f, 2},
                   Moment{1.9f, 2}, Moment{2.05f, 3}, Moment{2.3f, 4}, Moment{2.9f, 4}}) {
    while (now < m.at) {
      Step();
      now += testing_support::kFrame;
    }
    EXPECT_EQ(Falling(), m.falling) << "at " << m.at << " s";
  }
  EXPECT_EQ(Spawner::dropped(), 4);
}

TEST_F(Spawning, ADropWithoutAFreeCopyIsSkippedAndTheBurstGoesOn) {
  MakeSpawner({"PShield"}, 6, {0.f, 0.f});  // its pool holds four
  Step(1 + 60 + 90);
  EXPECT_EQ(Lent("PShield"), 4);
  EXPECT_EQ(Spawner::dropped(), 4);
}

TEST_F(Spawning, DropsSnapToTheGridWhereItHasAStep) {
  engine::Random::InitState(11);
  Spawner& spawner = MakeSpawner({"SmallCoin", "MediumCoin"}, 2, {0.5f, 0.f});
  Step();
  std::vector<glm::vec3> places;
  // Two bursts; each drop is taken as it comes and sent back.
  for (int frame = 0; frame < 150; ++frame) {
    Step();
    for (const char* kind : {"SmallCoin", "MediumCoin"})
      for (engine::GameObject* go : LentCopies(kind)) {
        places.push_back(go->transform().position());
        go->SetActive(false);
      }
  }
  ASSERT_EQ(places.size(), 4u);
  bool offGrid = false;
  for (const glm::vec3& p : places) {
    const float steps = p.x / spawner.align.x;
    EXPECT_FLOAT_EQ(steps, std::round(steps)) << "x " << p.x;
    EXPECT_GE(p.x, -3.f);
    EXPECT_LE(p.x, 3.5f);
    // y as drawn (less the few frames it fell before it was seen).
    EXPECT_GT(p.y, 1.2f);
    EXPECT_LE(p.y, 2.77f);
    offGrid = offGrid || std::abs(p.y * 2.f - std::round(p.y * 2.f)) > 1e-3f;
    EXPECT_FLOAT_EQ(p.z, 0.f);
  }
  EXPECT_TRUE(offGrid);
}

TEST_F(Spawning, BurstsGoOnWhileTheMatchStandsStill) {
  MakeSpawner({"Bomb"}, 1, {0.f, 0.f});
  ConCreate::isGameOver = [] { return true; };
  Step(1 + 65);
  EXPECT_EQ(Lent("Bomb"), 1);
}

}  // namespace
