#pragma once
// A capsule that fills `size`: two half discs joined by a rectangle, standing along y
// (Vertical) or lying along x (Horizontal). Built as a box and two circles on one body.

#include "engine/physics/Collider.h"

namespace engine {

enum class CapsuleDirection { Vertical, Horizontal };

class CapsuleCollider final : public Collider {
 public:
  explicit CapsuleCollider(const glm::vec2& size = {0.5f, 1.f},
                           CapsuleDirection direction = CapsuleDirection::Vertical)
      : size_(size), direction_(direction) {}
  const glm::vec2& size() const { return size_; }
  void setSize(const glm::vec2& size);
  CapsuleDirection direction() const { return direction_; }
  void setDirection(CapsuleDirection direction);

 protected:
  int BuildShapes(const ShapePose& pose, ColliderShape* out) const override;

 private:
  glm::vec2 size_;
  CapsuleDirection direction_;
};

}  // namespace engine
