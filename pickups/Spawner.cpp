#include "pickups/Spawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/WorldLocal.h"
#include "engine/routine/Wait.h"
#include "foundation/VoFloat.h"
#include "match/GameConfig.h"
#include "pickups/PowerUp.h"
#include "services/VoPool.h"

namespace {
engine::WorldLocal<int> g_dropped;
}

int Spawner::dropped() {
  return *g_dropped;
}

void Spawner::OnStart() {
  StartRoutine(BurstTimer());
}

void Spawner::Spawn() {
  StartRoutine(Burst());
}

// The first burst comes one period after the first frame.
engine::Routine Spawner::BurstTimer() {
  const engine::WaitForSeconds period{GameConfig::instance()->spawner->spawnRate};
  for (;;) {
    co_await period;
    Spawn();
  }
}

// The first drop comes at once, and the burst ends one pause after its last drop.
engine::Routine Spawner::Burst() {
  const GameConfig::Spawner& config = *GameConfig::instance()->spawner;
  const engine::WaitForSeconds pause{config.spawnDelay};
  const int amount = engine::Random::Range(config.minSpawnAmount, config.maxSpawnAmount + 1);
  for (int i = 0; i < amount; ++i) {
    if (!powerUps.empty() && min && max) {
      const int pick = engine::Random::Range(0, static_cast<int>(powerUps.size()));
      // No free copy: this drop is skipped and the burst goes on.
      if (PowerUp* powerUp = VoPool::GetPool<PowerUp>(powerUps[static_cast<size_t>(pick)])) {
        const glm::vec3 low = min->position(), high = max->position();
        const float x = VoFloat::roundTo(engine::Random::Range(low.x, high.x), align.x);
        const float y = VoFloat::roundTo(engine::Random::Range(low.y, high.y), align.y);
        powerUp->transform().setPosition({x, y, 0.f});
        ++*g_dropped;
      }
    }
    co_await pause;
  }
}
