#pragma once
// An axis-aligned box in world space: a collider's bounds. Colliders are flat, so the box has
// no depth; its z is the collider's z.

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Bounds {
  glm::vec3 min{0.f};
  glm::vec3 max{0.f};

  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
  bool Contains(const glm::vec3& p) const {
    return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
  }
  // The point of the box nearest to `p` (`p` itself when it lies inside).
  glm::vec3 ClosestPoint(const glm::vec3& p) const { return glm::clamp(p, min, max); }
};

}  // namespace engine
