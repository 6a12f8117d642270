#pragma once
// What a fighter offers to the launchers, body parts and screens, in one place.

class Equipment;
class HumanGroup;
namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

class IHuman {
 public:
  virtual ~IHuman() = default;
  virtual bool flip() const = 0;
  virtual void setFlip(bool value) = 0;
  virtual bool cooldown() const = 0;
  virtual void setCooldown(bool value) = 0;
  virtual Equipment* weapon() const = 0;
  virtual void setWeapon(Equipment* value) = 0;
  virtual engine::SpriteRenderer* healthBar() const = 0;
  virtual engine::Transform* controller() const = 0;
  virtual HumanGroup* group() const = 0;
  virtual void setGroup(HumanGroup* value) = 0;
  virtual float health() const = 0;
  virtual void setHealth(float value) = 0;
  virtual void Death(bool instant) = 0;
  virtual void Revive() = 0;
};
