#include "engine/input/GamePad.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

glm::vec2 GamePad::Stick(PadAxis x, PadAxis y) const {
  const glm::vec2 raw(axis(x), axis(y));
  const float length = glm::length(raw);
  if (!(length > kDeadZone)) return glm::vec2(0.f);
  // Rescaled so the deflection grows from 0 at the edge of the dead zone.
  const float scaled = std::min((length - kDeadZone) / (1.f - kDeadZone), 1.f);
  return raw * (scaled / length);
}

glm::vec2 GamePad::stick() const {
  const glm::vec2 left = leftStick(), right = rightStick();
  return glm::length(right) > glm::length(left) ? right : left;
}

float GamePad::trigger() const {
  return std::max(axis(PadAxis::LeftTrigger), axis(PadAxis::RightTrigger));
}

}  // namespace engine
