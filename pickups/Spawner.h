#pragma once
// Keeps power-ups coming during a match: every spawner.spawnRate seconds it starts a burst,
// which drops between spawner.minSpawnAmount and spawner.maxSpawnAmount power-ups (both
// included), one every spawner.spawnDelay seconds, each of a kind drawn from `powerUps` and at
// a place drawn inside the rectangle of `min` and `max`, snapped to `align`. Bursts do not wait
// for each other, and go on after the match is over (the power-ups then hang still) until the
// level is left or reloaded.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"

class Spawner : public engine::Component {
 public:
  Spawner() { setReceivesUpdates(false); }

  engine::Transform* min = nullptr;  // one corner of the drop rectangle (world x and y)
  engine::Transform* max = nullptr;  // the opposite corner
  // The kinds that drop, each by the class name of its power-up (PowerUp::className), which
  // is its pool's key; each drop draws one entry, so a kind listed twice drops twice as often.
  std::vector<std::string> powerUps;
  glm::vec2 align{0.f, 0.f};  // grid steps for x and y; 0 leaves that coordinate as drawn

  // Starts one burst at once.
  void Spawn();

  // How many power-ups the spawners of this world have dropped.
  static int dropped();

 protected:
  void OnStart() override;

 private:
  engine::Routine BurstTimer();
  engine::Routine Burst();
};
