#pragma once
// A fighter as the things it carries see it: its launcher, its aim indicator and its body
// parts read and change this state and nothing else of the fighter, so they need not know
// the fighter itself. What a death and a revival do is the fighter's own (Human).

#include "fighters/ControlArea.h"

class Equipment;
class HumanGroup;
namespace engine {
class Animator;
class SpriteRenderer;
class Transform;
}  // namespace engine

class IHuman {
 public:
  static constexpr float defaultHealth = 100.f;
  static constexpr const char* dragClip = "Drag";  // bool parameter of the animation: drawing
  static constexpr const char* hitClip = "Hit";    // trigger of the animation: hurt

  virtual ~IHuman() = default;

  // Authored in the fighter template.
  engine::Transform* controllerTransform = nullptr;  // the aim pivot turned by flip
  engine::SpriteRenderer* healthBarSprite = nullptr;

  // Who steers; set by the team.
  ControlArea controlArea = ControlArea::Computer;

  bool flip() const { return flip_; }
  // Faces left when true: turns the aim pivot by 180 degrees about the vertical axis.
  void setFlip(bool value);
  // A shot was just fired: the launcher fires nothing until it is over.
  bool cooldown() const { return cooldown_; }
  void setCooldown(bool value) { cooldown_ = value; }
  Equipment* weapon() const { return weapon_; }
  void setWeapon(Equipment* value) { weapon_ = value; }
  engine::SpriteRenderer* healthBar() const { return healthBarSprite; }
  engine::Transform* controller() const { return controllerTransform; }
  virtual HumanGroup* group() const = 0;
  virtual void setGroup(HumanGroup* value) = 0;
  float health() const { return health_; }
  // Stores the value and writes value / 100 to the health bar's fill (not clamped).
  void setHealth(float value);
  virtual void Death(bool instant) = 0;
  virtual void Revive() = 0;

  // The fighter's animation, found among its children; may be missing.
  engine::Animator* animator() const { return animator_; }
  // Whether Death ran and Revive has not since: a dying fighter is not killed twice.
  bool dying() const { return dying_; }

 protected:
  bool flip_ = false;
  float health_ = defaultHealth;
  bool cooldown_ = false;
  bool dying_ = false;
  Equipment* weapon_ = nullptr;
  engine::Animator* animator_ = nullptr;
};
