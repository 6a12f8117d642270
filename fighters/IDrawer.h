#pragma once
// The aim indicator of a fighter: shows a drag while a person draws, hides it at the release.

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}  // namespace engine

class IDrawer {
 public:
  virtual ~IDrawer() = default;
  virtual void BeginDrag(const glm::vec3& start) = 0;
  virtual void Drag(const glm::vec3& start, const glm::vec3& current) = 0;
  virtual void Release(const glm::vec3& start, const glm::vec3& current) = 0;
  virtual void Deactive() = 0;
  virtual engine::Transform& transform() const = 0;
};
