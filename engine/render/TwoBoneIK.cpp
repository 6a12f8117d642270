/*
 * Solves the limb as a triangle whose sides are the two bones and the shoulder-to-target distance.
 * The law of cosines gives the shoulder angle; the upper joint turns first, then the lower one is
 * aimed from the elbow's new place.
 */
#include "engine/render/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace engine {
namespace {

float AngleOf(glm::vec2 v) {
  return std::atan2(v.y, v.x);
}

// Takes the shorter way round, which matters at partial weight: a difference of 350 degrees
// becomes -10, so half weight turns -5, not 175.
float Wrap(float a) {
  const float pi = 3.14159265358979f;
  while (a > pi) a -= 2.f * pi;
  while (a < -pi) a += 2.f * pi;
  return a;
}

void TurnAboutZ(Transform& t, float radians) {
  t.setRotation(glm::angleAxis(radians, glm::vec3(0.f, 0.f, 1.f)) * t.rotation());
}

}  // namespace

bool TwoBoneIK::Solve() {
  Transform *u = upper.get(), *l = lower.get(), *e = end.get(), *goal = target.get();
  if (!u || !l || !e || !goal) return false;
  const float w = std::clamp(weight, 0.f, 1.f);
  const glm::vec2 a(u->position()), b(l->position()), c(e->position()), t(goal->position());
  const float l1 = glm::length(b - a), l2 = glm::length(c - b);
  // A bone without length has no direction, so the pose is left alone.
  if (l1 < 1e-5f || l2 < 1e-5f) return true;
  const float reach = glm::length(t - a);
  // Keeps the triangle possible and d above zero: with bones 1 and 1, a target at 3 gives d =
  // 1.9999, an almost straight limb.
  const float d = std::clamp(reach, std::abs(l1 - l2) + 1e-4f, l1 + l2 - 1e-4f);
  const float cosAlpha = std::clamp((l1 * l1 + d * d - l2 * l2) / (2.f * l1 * d), -1.f, 1.f);
  const float alpha = std::acos(cosAlpha);
  // A target on the shoulder gives no direction, so the hand's present one serves.
  const float toTarget = reach > 1e-5f ? AngleOf(t - a) : AngleOf(c - a);
  const float upperAngle = toTarget + (bendPositive ? alpha : -alpha);
  TurnAboutZ(*u, w * Wrap(upperAngle - AngleOf(b - a)));

  // Read again because turning the upper joint has moved its children.
  const glm::vec2 b2(l->position()), c2(e->position());
  TurnAboutZ(*l, w * Wrap(AngleOf(t - b2) - AngleOf(c2 - b2)));
  return true;
}

}  // namespace engine
