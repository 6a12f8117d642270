#pragma once
// A person's hand on a fighter: the single player's mouse (or, on a touch screen, the first
// touch), or in two-player mode one finger that went down on the fighter's half of the screen
// (a mouse press on the half counts as such a finger). It follows one finger at a time and
// turns its touches into the fighter's three drag calls; a cancelled touch ends the drag
// without a shot.

#include <optional>

#include <glm/vec3.hpp>

#include "engine/input/Input.h"

class Human;

class PersonInput {
 public:
  // The finger id the mouse plays under when it stands in for a touch.
  static constexpr int mouseFinger = -1;

  explicit PersonInput(Human& fighter) : fighter_(fighter) {}

  // Takes the middle of the screen, where the two players' halves meet; once, at the
  // fighter's first enable.
  void FirstEnable();
  // The single player: the primary mouse button, then the touches.
  void MouseControl();
  // Two players: the touches, then the mouse standing in for a finger.
  void TouchControl();
  // Whether a touch at screen x is this fighter's.
  bool isControlableZone(float x) const;
  // Ends the followed finger's drag without a shot: the finger has to come down again.
  void CancelDrag();
  // Lets go of the followed finger, with nothing else (the fighter went off or died).
  void Forget() { currentFinger_.reset(); }

  // The world point under a screen point, at the current camera's near plane.
  static glm::vec3 screen2WorldPosition(const glm::vec3& position);
  static glm::vec3 mouseWorldPosition();

  const std::optional<engine::Touch>& currentFinger() const { return currentFinger_; }
  int screenCenter() const { return screenCenter_; }

 private:
  // One touch (or the mouse standing in for one) of this frame.
  void FollowTouch(const engine::Touch& touch);
  // The primary mouse button as a touch of id mouseFinger: down, held, up.
  void FollowMouse();

  Human& fighter_;
  int screenCenter_ = 0;
  std::optional<engine::Touch> currentFinger_;
};
