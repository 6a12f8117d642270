#pragma once
// Conversions between the scene's 3D poses and Box2D's 2D ones (x, y and a turn about z).

#include <cmath>

#include <box2d/b2_math.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::physics_detail {

inline b2Vec2 ToB2(const glm::vec3& v) {
  return {v.x, v.y};
}
inline b2Vec2 ToB2(const glm::vec2& v) {
  return {v.x, v.y};
}
inline glm::vec3 ToVec3(const b2Vec2& v, float z = 0.f) {
  return {v.x, v.y, z};
}

// The turn about z of a rotation: the angle of its rotated x axis.
inline float ZAngle(const glm::quat& q) {
  return std::atan2(2.f * (q.x * q.y + q.w * q.z), 1.f - 2.f * (q.y * q.y + q.z * q.z));
}

// The same turn as a Box2D rotation, without going through the angle.
inline b2Rot ZRot(const glm::quat& q) {
  b2Vec2 x(1.f - 2.f * (q.y * q.y + q.z * q.z), 2.f * (q.x * q.y + q.w * q.z));
  x.Normalize();
  b2Rot r;
  r.s = x.y;
  r.c = x.x;
  return r;
}

inline glm::quat ZRotation(float radians) {
  return glm::angleAxis(radians, glm::vec3(0.f, 0.f, 1.f));
}

inline bool Near(const b2Transform& xf, const b2Vec2& p, const b2Rot& q) {
  constexpr float kEps = 1e-6f;
  return std::abs(xf.p.x - p.x) <= kEps && std::abs(xf.p.y - p.y) <= kEps &&
         std::abs(xf.q.s - q.s) <= kEps && std::abs(xf.q.c - q.c) <= kEps;
}

inline bool Near(const b2Transform& xf, const b2Vec2& p, float angle) {
  return Near(xf, p, b2Rot(angle));
}

inline bool Same(const b2Transform& a, const b2Transform& b) {
  return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

}  // namespace engine::physics_detail
