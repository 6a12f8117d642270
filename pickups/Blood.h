#pragma once
// Short pooled effects that mark hits, head shots, deaths, explosions and pick-ups: the
// requester places one with Active, and it switches itself off (back to its pool) when its
// particle effect's emission has run its duration. Each kind has its own pool key (its class
// name) and template. One still playing when the level is left or reloaded goes back at once.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class ParticleSystem;
}

class Blood : public engine::Component {
 public:
  Blood() { setReceivesUpdates(false); }
  // Moves to hitPoint, plays the effect from the start, and switches off after its duration.
  void Active(const glm::vec3& hitPoint);
  engine::Routine DisableWhenComplete(float t);
  // The particle effect on the same object, looked up once.
  engine::ParticleSystem* effect();

 protected:
  void OnCreate() override;

 private:
  engine::ParticleSystem* _effect = nullptr;
};

class HeadShot : public Blood {};
class Death : public Blood {};
class Explosion : public Blood {};
class PickUp : public Blood {};
