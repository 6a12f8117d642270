#pragma once
// A convex polygon of 3 to 8 points around the collider's offset (Box2D's limit). Points that
// do not form a convex outline are replaced by their convex hull.

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class PolygonCollider final : public Collider {
 public:
  PolygonCollider() = default;
  explicit PolygonCollider(std::vector<glm::vec2> points);
  const std::vector<glm::vec2>& points() const { return points_; }
  void setPoints(std::vector<glm::vec2> points);

 protected:
  int BuildShapes(const ShapePose& pose, ColliderShape* out) const override;

 private:
  std::vector<glm::vec2> points_;
};

}  // namespace engine
