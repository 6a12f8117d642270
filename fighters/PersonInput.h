#pragma once
// A person's hand on a fighter: the single player's mouse (or, on a touch screen, the first
// touch), or in two-player mode one finger that went down on the fighter's half of the screen
// (a mouse press on the half counts as such a finger). It follows one finger at a time and
// turns its touches into the fighter's three drag calls; a cancelled touch ends the drag
// without a shot.
//
// A game controller plays as one more finger: the single player's is the first controller,
// in two-player mode the left fighter's the first and the right fighter's the second. Pulling
// a trigger begins a drag at the fighter, the stick moves the drag point (its direction and
// length on screen follow the stick's deflection, a full push being a pull of padPull world
// units), and letting the trigger go releases. A controller unplugged mid-drag cancels it.

#include <optional>

#include <glm/vec3.hpp>

#include "engine/input/Input.h"

class Human;

class PersonInput {
 public:
  // The finger id the mouse plays under when it stands in for a touch.
  static constexpr int mouseFinger = -1;
  // The finger id of the controller in a slot.
  static constexpr int padFinger(int slot) { return -2 - slot; }
  // A trigger pulled this far begins a drag, and one let back to releaseAt ends it; the gap
  // keeps a trigger resting near one point from firing on its own.
  static constexpr float pullAt = 0.5f, releaseAt = 0.3f;
  // The drag of a stick pushed all the way, in world units: a strong shot for every launcher.
  static constexpr float padPull = 4.f;

  explicit PersonInput(Human& fighter) : fighter_(fighter) {}

  // The single player: the primary mouse button, the touches, then the first controller.
  void MouseControl();
  // Two players: the touches, the mouse standing in for a finger, then the fighter's
  // controller.
  void TouchControl();
  // The controller slot that steers this fighter, or -1 (the computer's).
  int padSlot() const;
  // Whether a touch at screen x is this fighter's.
  bool isControlableZone(float x) const;
  // Ends the followed finger's drag without a shot: the finger has to come down again.
  void CancelDrag();
  // Lets go of the followed finger, with nothing else (the fighter went off or died). A
  // trigger held from now on counts as pulled before the fighter is back.
  void Forget() {
    currentFinger_.reset();
    padKnown_ = false;
  }

  // The world point under a screen point, at the current camera's near plane.
  static glm::vec3 screen2WorldPosition(const glm::vec3& position);
  static glm::vec3 mouseWorldPosition();

  const std::optional<engine::Touch>& currentFinger() const { return currentFinger_; }
  // The middle of the screen as it is now, where the two players' halves meet.
  int screenCenter() const;

 private:
  // One touch (or the mouse standing in for one) of this frame.
  void FollowTouch(const engine::Touch& touch);
  // The primary mouse button as a touch of id mouseFinger: down, held, up.
  void FollowMouse();
  // The fighter's controller as a touch of id padFinger(slot): its trigger presses, its stick
  // drags.
  void FollowPad();
  // The screen point the stick points at from the drag's start.
  glm::vec2 PadPoint(glm::vec2 stick) const;

  Human& fighter_;
  std::optional<engine::Touch> currentFinger_;
  bool padPulled_ = false;   // the trigger is past pullAt (until it is back to releaseAt)
  bool padKnown_ = false;    // padPulled_ was read since the fighter came
  glm::vec2 padStart_{0.f};  // screen point of the fighter when the trigger was pulled
};
