/*
 * Turns a list of points into at most one Box2D polygon. Setting the points cuts the list to
 * Box2D's limit and announces the change; building then places them by the pose, or yields no
 * shape when they span no area.
 */
#include "engine/physics/PolygonCollider.h"

#include <cmath>
#include <string>

#include <box2d/b2_common.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Box2D wants at least three points that are not on one line.
bool Usable(const std::vector<glm::vec2>& points) {
  if (points.size() < 3) return false;
  for (size_t i = 1; i < points.size(); ++i)
    for (size_t k = i + 1; k < points.size(); ++k) {
      glm::vec2 a = points[i] - points[0];
      glm::vec2 b = points[k] - points[0];
      // The cross product is twice the triangle's area: (0,0), (1,0), (2,0) give 0, while (0,0),
      // (1,0), (0,1) give 1. Anchoring at the first point is enough, since points all in line with
      // it share one line.
      if (std::abs(a.x * b.y - a.y * b.x) > b2_linearSlop * b2_linearSlop) return true;
    }
  return false;
}

}  // namespace

PolygonCollider::PolygonCollider(std::vector<glm::vec2> points) {
  setPoints(std::move(points));
}

void PolygonCollider::setPoints(std::vector<glm::vec2> points) {
  if (points.size() > static_cast<size_t>(b2_maxPolygonVertices)) {
    Log::Warning("PolygonCollider: " + std::to_string(points.size()) +
                 " points given, only the first " + std::to_string(b2_maxPolygonVertices) +
                 " are used");
    points.resize(static_cast<size_t>(b2_maxPolygonVertices));
  }
  if (!Usable(points))
    Log::Warning("PolygonCollider: needs at least 3 points not on one line; it has no shape");
  points_ = std::move(points);
  ShapeChanged();
}

int PolygonCollider::BuildShapes(const ShapePose& pose, ColliderShape* out) const {
  // Unusable points are stored too, so this check keeps them from Box2D.
  if (!Usable(points_)) return 0;
  b2Vec2 placed[b2_maxPolygonVertices];
  int count = static_cast<int>(points_.size());
  for (int i = 0; i < count; ++i)
    placed[i] = pose.Place(offset() + points_[static_cast<size_t>(i)]);
  out[0].circle = false;
  out[0].polygonShape.Set(placed, count);
  return 1;
}

}  // namespace engine
