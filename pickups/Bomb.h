#pragma once
// The bomb: a power-up whose effect is a blast, which the explosive bottle sets off too. Every
// collider within `radius` on the layers of `mask` takes a hit (a body part deals its damage
// to its fighter, the thrower's own team included, each part in reach a hit of its own) and is
// pushed against its own motion; an explosion effect shows. Caught by a projectile it blasts;
// falling onto the single player's body it blasts at its own position and is gone.

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "pickups/PowerUp.h"

namespace engine {
class Collider;
}

class Bomb : public PowerUp {
 public:
  static constexpr std::string_view kClassName = "Bomb";
  std::string_view className() const override { return kClassName; }

  float radius = 1.f;
  float force = 2.f;
  float subtractForceMul = 5.f;      // divisor of the blast's push
  std::uint32_t mask = 0xffffffffu;  // the layers the blast reaches (authored)

  // The blast at the bomb's position; `closest` is the push point. A blast that hurts a
  // fighter of another side than `human`'s counts one hit for `human`'s side.
  void ActiveEffect(const glm::vec3& closest, Human* human) override;
  void OnBodyTrigger(Human* human) override;

 private:
  std::vector<engine::Collider*> inReach_;  // reused by every blast
};
