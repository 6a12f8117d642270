#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_common.h>

namespace engine {

void BoxCollider::setSize(const glm::vec2& size) {
  size_ = size;
  ShapeChanged();
}

int BoxCollider::BuildShapes(const ShapePose& pose, ColliderShape* out) const {
  // Box2D cannot take a box thinner than its contact slop.
  float hx = std::max(std::abs(size_.x * pose.scale.x) * 0.5f, b2_linearSlop);
  float hy = std::max(std::abs(size_.y * pose.scale.y) * 0.5f, b2_linearSlop);
  out[0].circle = false;
  out[0].polygonShape.SetAsBox(hx, hy, pose.Place(offset()), pose.angle);
  return 1;
}

}  // namespace engine
