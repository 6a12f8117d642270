/*
 * Works on vectors one component at a time and returns a new vector, leaving the argument
 * unchanged. Small file-local helpers hold the per-component rules that the 2D and 3D versions
 * share: NaN as "keep", rounding and limiting.
 */
#include "foundation/VoVec.h"

#include <cmath>

#include "foundation/VoFloat.h"

namespace {
// The test must be isnan: NaN is unequal even to itself, so comparing with kKeep would never
// match.
float Keep(float original, float given) {
  return std::isnan(given) ? original : given;
}
float Round(float v) {
  return std::nearbyint(v);
}
float Clamp01(float t) {
  // A NaN passes through the clamp, so lerp then returns NaN components.
  return VoFloat::clamp(t, 0.f, 1.f);
}
float ClampTo(float v, float min, float max) {
  // The lower bound is tested first, so with min 8 and max 2 a 5 becomes 8.
  return v < min ? min : (v > max ? max : v);
}
}  // namespace

glm::vec2 VoVec2::set(glm::vec2 v, float x, float y) {
  return {Keep(v.x, x), Keep(v.y, y)};
}
glm::vec2 VoVec2::abs(glm::vec2 v, bool x, bool y) {
  return {x ? std::fabs(v.x) : v.x, y ? std::fabs(v.y) : v.y};
}
glm::vec2 VoVec2::neg(glm::vec2 v, bool x, bool y) {
  // This forces the sign instead of flipping it: 3 and -3 both give -3.
  return {x ? -std::fabs(v.x) : v.x, y ? -std::fabs(v.y) : v.y};
}
glm::vec2 VoVec2::round(glm::vec2 v, bool x, bool y) {
  return {x ? Round(v.x) : v.x, y ? Round(v.y) : v.y};
}
glm::vec2 VoVec2::floor(glm::vec2 v, bool x, bool y) {
  return {x ? std::floor(v.x) : v.x, y ? std::floor(v.y) : v.y};
}
glm::vec2 VoVec2::lerp(glm::vec2 v, glm::vec2 target, float t) {
  // Limiting t prevents overshoot: 1.5 acts as 1 and lands on the target, up to float rounding.
  return v + (target - v) * Clamp01(t);
}

glm::vec3 VoVec3::set(glm::vec3 v, float x, float y, float z) {
  return {Keep(v.x, x), Keep(v.y, y), Keep(v.z, z)};
}
glm::vec3 VoVec3::abs(glm::vec3 v, bool x, bool y, bool z) {
  return {x ? std::fabs(v.x) : v.x, y ? std::fabs(v.y) : v.y, z ? std::fabs(v.z) : v.z};
}
glm::vec3 VoVec3::round(glm::vec3 v, bool x, bool y, bool z) {
  return {x ? Round(v.x) : v.x, y ? Round(v.y) : v.y, z ? Round(v.z) : v.z};
}
glm::vec3 VoVec3::floor(glm::vec3 v, bool x, bool y, bool z) {
  return {x ? std::floor(v.x) : v.x, y ? std::floor(v.y) : v.y, z ? std::floor(v.z) : v.z};
}
glm::vec3 VoVec3::lerp(glm::vec3 v, glm::vec3 target, float t) {
  return v + (target - v) * Clamp01(t);
}
glm::vec3 VoVec3::clamp(glm::vec3 v, glm::vec3 min, glm::vec3 max) {
  return {ClampTo(v.x, min.x, max.x), ClampTo(v.y, min.y, max.y), ClampTo(v.z, min.z, max.z)};
}
