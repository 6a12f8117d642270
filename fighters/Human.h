#pragma once
// One fighter on a platform. The match's view of it: who steers it, where it faces, which
// launcher it carries, its load, and the two callbacks its team wires.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "fighters/ControlArea.h"
#include "fighters/WeaponSelect.h"

class Equipment;
class HumanGroup;
namespace engine {
class SpriteRenderer;
}

class Human : public engine::Component {
 public:
  static constexpr float defaultHealth = 100.f;

  WeaponSelect weaponSelect = WeaponSelect::Bow;
  Equipment* tenisGloves = nullptr;
  Equipment* bow = nullptr;
  Equipment* explosionBottles = nullptr;
  ControlArea controlArea = ControlArea::Computer;
  engine::Transform* controllerTransform = nullptr;  // authored: the aim pivot turned by flip
  std::vector<engine::SpriteRenderer*> renderPaths;  // body sprites that show the side
  engine::SpriteRenderer* healthBar = nullptr;

  std::function<void()> onHumanDeath;
  std::function<void()> onGroundDisable;

  // Faces left when true: turns the aim pivot by 180 degrees about the vertical axis.
  bool flip() const { return flip_; }
  void setFlip(bool value);

  float health() const { return health_; }
  void setHealth(float value) { health_ = value; }

  Equipment* weapon() const { return weapon_; }
  engine::Transform* controller() const { return controllerTransform; }
  HumanGroup* group() const { return group_; }

  // Fades the shield off at once.
  void DisableShield() {}
  // Sets the look of the body by who steers it.
  void UpdateRenderPath();

 protected:
  void OnEnable() override;

 private:
  bool flip_ = false;
  float health_ = defaultHealth;
  Equipment* weapon_ = nullptr;
  HumanGroup* group_ = nullptr;
  bool isset_ = false;
};
