#pragma once
// A bomb's blast, as the explosive bottle uses it: every collider within `radius` on the
// layers of `mask` takes a hit (a body part deals its damage to its fighter, the thrower's own
// team included) and is pushed against its own motion; an explosion effect shows. The power-up
// side of the bomb (falling, catching) builds on this.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class Human;
namespace engine {
class Collider;
}

class Bomb : public engine::Component {
 public:
  Bomb() { setReceivesUpdates(false); }

  float radius = 1.f;
  float force = 2.f;
  float subtractForceMul = 5.f;      // divisor of the blast's push
  std::uint32_t mask = 0xffffffffu;  // the layers the blast reaches (authored)

  // The blast at the bomb's position; `closest` is the push point. A blast that hurts a
  // fighter of another side than `human`'s counts one hit for `human`'s side.
  void ActiveEffect(const glm::vec3& closest, Human* human);

 private:
  std::vector<engine::Collider*> inReach_;  // reused by every blast
};
