#pragma once
// A falling power-up: a pooled copy the spawner drops above the arena. It sinks at its own
// speed along its downward axis while the match runs, hangs still while the match stands still,
// and goes back to its pool below minPos, when the level is left or reloaded, or when it acts.
//
// A fired projectile that touches it catches it, whichever side fired: the effect goes to the
// projectile's owner, the catch counts for the record, a "PEffect" flash shows where it was and
// the projectile flies on. A loaded, nailed or already-hit projectile catches nothing. Some
// kinds (ice, the bomb) also act when they fall onto the human player's body.
//
// Each kind is its own class, and its class name is the key of its pool: className() says it
// at run time, so whoever holds only a PowerUp (the spawner's list, the tally) knows the key.

#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class Human;
namespace engine {
class Collider;
}

class PowerUp : public engine::Component {
 public:
  static constexpr float minPos = -7.0f;  // at or below this height it leaves

  float fallSpeed = 0.1f;  // world units a second (authored per template)

  // The kind's class name: the key of its pool.
  virtual std::string_view className() const = 0;
  // The effect for `human`, who caught it with a projectile touching it at triggerPosition.
  virtual void ActiveEffect(const glm::vec3& triggerPosition, Human* human) = 0;
  // The effect when it touches a body part of `human`; nothing for most kinds.
  virtual void OnBodyTrigger(Human* human);
  // Back to its pool.
  void Clear();

  // The fighter of the single player (steered by the mouse or first touch); nobody in a
  // two-player match. What he would stock, the computer uses at once or loses.
  static bool IsHumanPlayer(const Human* human);

  // How many of each kind were caught in this world, in the order of their first catch.
  using Tally = std::vector<std::pair<std::string_view, int>>;
  static const Tally& caught();

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(engine::Collider& other) override;

 private:
  void Contact(engine::Collider& other);
};
