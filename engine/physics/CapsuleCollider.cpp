/*
 * Describes a capsule to Box2D as a box with a circle at each end, or as one circle when no
 * straight part is left.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_common.h>

namespace engine {

void CapsuleCollider::setSize(const glm::vec2& size) {
  size_ = size;
  ShapeChanged();
}

void CapsuleCollider::setDirection(CapsuleDirection direction) {
  direction_ = direction;
  ShapeChanged();
}

int CapsuleCollider::BuildShapes(const ShapePose& pose, ColliderShape* out) const {
  const bool vertical = direction_ == CapsuleDirection::Vertical;
  float w = std::abs(size_.x * pose.scale.x);
  float h = std::abs(size_.y * pose.scale.y);
  float radius = std::max((vertical ? w : h) * 0.5f, b2_linearSlop);
  // Size 0.5 x 1, vertical and unscaled, gives radius 0.25 and half 0.25: circles centred 0.25
  // above and below the middle reach the full height of 1.
  float half = (vertical ? h : w) * 0.5f - radius;  // half the straight part
  b2Vec2 center = pose.Place(offset());
  // Covers a capsule no longer than it is wide: a vertical 2 x 1 has half = -0.5, which cannot
  // form a box.
  if (half <= b2_linearSlop) {
    out[0].circle = true;
    out[0].circleShape.m_p = center;
    out[0].circleShape.m_radius = radius;
    return 1;
  }
  b2Rot rot(pose.angle);
  b2Vec2 axis = b2Mul(rot, vertical ? b2Vec2(0.f, 1.f) : b2Vec2(1.f, 0.f));
  out[0].circle = false;
  out[0].polygonShape.SetAsBox(vertical ? radius : half, vertical ? half : radius, center,
                               pose.angle);
  // The discs overlap the box by half each; half their density keeps the capsule's mass.
  for (int end = 0; end < 2; ++end) {
    ColliderShape& cap = out[1 + end];
    cap.circle = true;
    cap.circleShape.m_p = center + (end == 0 ? half : -half) * axis;
    cap.circleShape.m_radius = radius;
    cap.densityFactor = 0.5f;
  }
  return 3;
}

}  // namespace engine
