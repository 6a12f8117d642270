#pragma once
// 2D and 3D vector helpers. A flag selects whether a component is affected (all default to
// true); unselected components come back unchanged.

#include <limits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

struct VoVec2 {
  static constexpr float kKeep = std::numeric_limits<float>::quiet_NaN();
  // Each component replaced by the given number, except where the number is NaN.
  static glm::vec2 set(glm::vec2 v, float x = kKeep, float y = kKeep);
  static glm::vec2 abs(glm::vec2 v, bool x = true, bool y = true);
  // Selected components made non-positive.
  static glm::vec2 neg(glm::vec2 v, bool x = true, bool y = true);
  // Selected components rounded half to even.
  static glm::vec2 round(glm::vec2 v, bool x = true, bool y = true);
  static glm::vec2 floor(glm::vec2 v, bool x = true, bool y = true);
  // v + (target - v) × t, t limited to 0..1.
  static glm::vec2 lerp(glm::vec2 v, glm::vec2 target, float t);
};

struct VoVec3 {
  static constexpr float kKeep = std::numeric_limits<float>::quiet_NaN();
  static glm::vec3 set(glm::vec3 v, float x = kKeep, float y = kKeep, float z = kKeep);
  static glm::vec3 abs(glm::vec3 v, bool x = true, bool y = true, bool z = true);
  static glm::vec3 round(glm::vec3 v, bool x = true, bool y = true, bool z = true);
  static glm::vec3 floor(glm::vec3 v, bool x = true, bool y = true, bool z = true);
  static glm::vec3 lerp(glm::vec3 v, glm::vec3 target, float t);
  // Per component: min when below it, else max when above it, else the component.
  static glm::vec3 clamp(glm::vec3 v, glm::vec3 min, glm::vec3 max);
};
