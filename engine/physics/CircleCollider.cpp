/*
 * Supplies one Box2D circle for the collider, its radius scaled by the larger axis scale and never
 * below b2_linearSlop.
 */
#include "engine/physics/CircleCollider.h"

#include <algorithm>

#include <box2d/b2_common.h>

namespace engine {

void CircleCollider::setRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

int CircleCollider::BuildShapes(const ShapePose& pose, ColliderShape* out) const {
  out[0].circle = true;
  out[0].circleShape.m_p = pose.Place(offset());
  out[0].circleShape.m_radius = std::max(pose.ScaleRadius(radius_), b2_linearSlop);
  return 1;
}

}  // namespace engine
