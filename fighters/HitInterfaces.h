#pragma once
// How projectiles and effects talk to what they hit: body parts, platform surfaces, obstacles
// and projectiles implement the interfaces that apply to them.
//
//   IHitable     projectiles nail into it and it gives them back on Clear
//   IBody        a part of a fighter, loose at death and back in the skeleton on revive
//   IDamageable  takes one hit of damage
//   IForceable   can be pushed

#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine
class IHuman;
class Weapon;

class IHitable {
 public:
  virtual ~IHitable() = default;
  // How far a nailed projectile is pulled back along its own x axis.
  virtual float hitOffset() const = 0;
  // Whether a nailed projectile rides with the hit collider's transform (becomes its child)
  // or is left at the root of the scene.
  virtual bool applyChild() const = 0;
  // The projectiles nailed in it, in nailing order.
  virtual std::vector<Weapon*>& nailedWeapons() = 0;
  // Gives every nailed projectile back to its pool and empties the list.
  virtual void Clear() = 0;
  // Takes `weapon` off the list without switching it off (a pool took it back).
  void Forget(Weapon& weapon);

 protected:
  // Switches every nailed projectile off (back to its pool) and parks it under the pool
  // initiator, so it outlives the platform or scene it was stuck in; empties the list.
  void ReturnToPools();
};

class IBody {
 public:
  virtual ~IBody() = default;
  virtual IHuman* human() const = 0;
  virtual void setHuman(IHuman* human) = 0;
  virtual void RestoreBody() = 0;
  virtual void DestroyBody() = 0;
};

class IDamageable {
 public:
  virtual ~IDamageable() = default;
  // Applies one hit; answers whether the fighter has no health left after it.
  virtual bool ApplyDamage() = 0;
  virtual engine::GameObject& damageableObject() = 0;
};

class IForceable {
 public:
  virtual ~IForceable() = default;
  virtual engine::Rigidbody* body() = 0;
  // Adds a force of direction x multiple x the thing's own factor at the world point
  // `position` (an ordinary force, not an impulse).
  virtual void ApplyForce(const glm::vec3& position, const glm::vec3& direction,
                          float multiple) = 0;
};
