#pragma once
// A launcher seen from outside. No class implements it: Equipment offers the same operations
// (with currentEquipments as holdingWeapons) without declaring it.

#include <vector>

#include <glm/vec3.hpp>

class Weapon;
namespace engine {
class Transform;
}

class IProjectileWeapon {
 public:
  virtual ~IProjectileWeapon() = default;
  virtual void Drag(const glm::vec3& start, const glm::vec3& current) = 0;
  virtual void Release(const glm::vec3& start, const glm::vec3& current) = 0;
  virtual void DropWeapon() = 0;
  virtual void AddWeapon(int amount) = 0;
  virtual float minDrag() const = 0;
  virtual const std::vector<Weapon*>& holdingWeapons() const = 0;
  virtual engine::Transform& transform() = 0;
};
