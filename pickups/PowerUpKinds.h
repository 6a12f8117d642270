#pragma once
// The power-ups that act on the fighter who caught them: three coins, an extra arrow, a
// shield and ice. The bomb, whose blast the explosive bottle shares, is in Bomb.h.

#include <string_view>

#include "pickups/PowerUp.h"

// The coins flash at the catcher; only the single player is paid (nobody is in two players).
class SmallCoin : public PowerUp {
 public:
  static constexpr std::string_view kClassName = "SmallCoin";
  std::string_view className() const override { return kClassName; }
  void ActiveEffect(const glm::vec3& triggerPosition, Human* human) override;
};

class MediumCoin : public PowerUp {
 public:
  static constexpr std::string_view kClassName = "MediumCoin";
  std::string_view className() const override { return kClassName; }
  void ActiveEffect(const glm::vec3& triggerPosition, Human* human) override;
};

class LargeCoin : public PowerUp {
 public:
  static constexpr std::string_view kClassName = "LargeCoin";
  std::string_view className() const override { return kClassName; }
  void ActiveEffect(const glm::vec3& triggerPosition, Human* human) override;
};

// One more projectile in the catcher's load; with a full load the single player stocks an
// arrow instead.
class PArrow : public PowerUp {
 public:
  static constexpr std::string_view kClassName = "PArrow";
  std::string_view className() const override { return kClassName; }
  void ActiveEffect(const glm::vec3& triggerPosition, Human* human) override;
};

// A shield for the catcher; with one up already the single player stocks a shield instead.
class PShield : public PowerUp {
 public:
  static constexpr std::string_view kClassName = "PShield";
  std::string_view className() const override { return kClassName; }
  void ActiveEffect(const glm::vec3& triggerPosition, Human* human) override;
};

// Caught by the single player, it is stocked for later; caught by anyone else, it freezes the
// other side at once. Falling onto the single player's body, it freezes him.
class Ice : public PowerUp {
 public:
  static constexpr std::string_view kClassName = "Ice";
  std::string_view className() const override { return kClassName; }
  void ActiveEffect(const glm::vec3& triggerPosition, Human* human) override;
  void OnBodyTrigger(Human* human) override;
};
