#pragma once
// The launcher a fighter holds: turns a drag into a shot. While the fighter drags it mirrors
// the drag into an aim point, turns the fighter to the side he aims at, moves the arm's aim
// target (ikDirection) and pulls the draw target (ikPower) back in proportion to the drag. On
// release it fires every loaded projectile with one power and reloads. Loaded projectiles sit
// in fixed slots; a death parks them. It knows its holder only as an IHuman.
//
// The arms follow ikDirection and ikPower through the two-bone IK solver in the late update;
// the launcher never poses bones itself.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class IHuman;
class Weapon;

class Equipment : public engine::Component {
 public:
  std::vector<engine::Transform*> equipableSlots;  // authored: slot i holds the i-th load
  engine::Transform* ikDirection = nullptr;        // the aim target
  engine::Transform* ikPower = nullptr;            // the draw target; its local x is the draw
  engine::Transform* ikMin = nullptr;              // bounds the aim target
  IHuman* weaponHolder = nullptr;
  std::vector<Weapon*> currentEquipments;    // the load, in load order
  std::vector<engine::Transform*> iksChain;  // IK objects switched off when this is on

  // The holder's flip: true when the fighter faces left.
  bool flip() const;

  // The smallest drag length that fires.
  virtual float minDrag() const = 0;
  // A fresh projectile from the kind's pool, or null.
  virtual Weapon* GetWeapon() = 0;
  // Runs after a shot while the holder lives: loads the match's numberOfWeapons more, as
  // every kind does.
  virtual void OnWeaponRelease();
  // Shows the draw for power th (clamped to [0, 1]).
  virtual void DragWeapon(float th);
  // Fires every loaded projectile with power th, unless nothing is loaded or the holder cools
  // down. The load is emptied only when something was fired.
  virtual void ReleaseWeapon(float th);

  // Whether a release of this drag fires, the load aside: the drag is long enough and the
  // holder's cooldown is over. The aim indicator colours a drag by it.
  bool WouldFire(const glm::vec3& start, const glm::vec3& current) const;
  // The two halves of it: a drag of at least minDrag(), and the holder cooling down.
  bool LongEnough(const glm::vec3& start, const glm::vec3& current) const;
  bool CoolingDown() const;
  // Each move of a drag, with the world points where it began and where it is now.
  virtual void Drag(const glm::vec3& start, const glm::vec3& current);
  // The end of a drag, with the same points as the last Drag.
  void Release(const glm::vec3& start, const glm::vec3& current);

  // |dx| + |dy| of the drag, and that times bow.stretchPower.
  static float DragLength(const glm::vec3& start, const glm::vec3& current);
  static float GetPower(const glm::vec3& start, const glm::vec3& current);

  // Loads up to `amount` more projectiles, up to bow.maxArrow clamped to the slot count.
  void AddWeapon(int amount);
  // Parks every loaded projectile under the pool initiator, switched off.
  void DropWeapon();
  // Development guide lines; no effect in the game.
  void DrawRightAngle() {}

  int loadedCount() const { return static_cast<int>(currentEquipments.size()); }
  float defaultStretch() const { return defaultStretch_; }

 protected:
  void OnEnable() override;
  void OnStart() override;

 private:
  float defaultStretch_ = 0.f;
};
