#pragma once
// A disc of `radius` around the collider's offset.

#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider final : public Collider {
 public:
  explicit CircleCollider(float radius = 0.5f) : radius_(radius) {}
  float radius() const { return radius_; }
  void setRadius(float radius);

 protected:
  int BuildShapes(const ShapePose& pose, ColliderShape* out) const override;

 private:
  float radius_;
};

}  // namespace engine
