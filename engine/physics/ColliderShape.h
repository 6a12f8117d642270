#pragma once
// What a collider hands to its body: up to three Box2D shapes placed in the body's frame.

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <glm/vec2.hpp>

namespace engine {

// Where a collider sits on its body: the collider's origin and turn in the body's frame, and
// the world scale its authored sizes are multiplied by.
struct ShapePose {
  b2Vec2 offset{0.f, 0.f};
  float angle = 0.f;
  glm::vec2 scale{1.f, 1.f};

  // A collider-local point (authored units) in the body's frame.
  b2Vec2 Place(const glm::vec2& local) const;
  float ScaleRadius(float radius) const;
};

struct ColliderShape {
  bool circle = false;
  b2CircleShape circleShape;
  b2PolygonShape polygonShape;
  float densityFactor = 1.f;  // parts of a compound that overlap each other share the mass

  const b2Shape& shape() const {
    return circle ? static_cast<const b2Shape&>(circleShape) : polygonShape;
  }
};

constexpr int kMaxColliderShapes = 3;

}  // namespace engine
