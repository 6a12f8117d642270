#pragma once
// A game controller as the game reads it: its two sticks and two triggers. Controllers sit in
// slots, each taking the lowest free one when it is connected, so the first controller is
// slot 0 and the second slot 1, and one plugged back in takes its old place again.

#include <array>

#include <glm/vec2.hpp>

namespace engine {

enum class PadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
constexpr int kPadAxes = 6;
constexpr int kMaxGamePads = 4;

class GamePad {
 public:
  // How far a stick moves before it counts, as a fraction of its travel: sticks rarely
  // rest at exactly zero.
  static constexpr float kDeadZone = 0.2f;

  bool connected() const { return connected_; }
  // As the controller reports it: sticks -1 to 1 (x right, y up), triggers 0 to 1.
  float axis(PadAxis axis) const { return axes_[static_cast<size_t>(axis)]; }
  // A stick's deflection without the dead zone: 0 at rest, length 1 when pushed all the way.
  glm::vec2 leftStick() const { return Stick(PadAxis::LeftX, PadAxis::LeftY); }
  glm::vec2 rightStick() const { return Stick(PadAxis::RightX, PadAxis::RightY); }
  // The further pushed of the two sticks, and of the two triggers.
  glm::vec2 stick() const;
  float trigger() const;

 private:
  friend class InputState;
  glm::vec2 Stick(PadAxis x, PadAxis y) const;

  bool connected_ = false;
  std::array<float, kPadAxes> axes_{};
};

}  // namespace engine
