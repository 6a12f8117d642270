#pragma once
// A rectangle of `size` around the collider's offset.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  explicit BoxCollider(const glm::vec2& size = {1.f, 1.f}) : size_(size) {}
  const glm::vec2& size() const { return size_; }
  void setSize(const glm::vec2& size);

 protected:
  int BuildShapes(const ShapePose& pose, ColliderShape* out) const override;

 private:
  glm::vec2 size_;
};

}  // namespace engine
