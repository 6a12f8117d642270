#pragma once
// Input of the current frame: touches, the primary mouse button, keys, game controllers and the
// screen size.
// Screen positions are in pixels with the origin at the bottom-left corner, y up.
//
// The platform (or a test) queues raw events; the frame loop applies them at the start of a
// frame, so every component sees the same input for the whole frame.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/GamePad.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.f};
};

// Key codes of the keys the game reads; values follow the ASCII codes where there is one
// (the back key is Escape, 27).
enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Return = 13,
  Escape = 27,
  Space = 32,
  F12 = 293,
};

struct InputEvent {
  enum class Kind : std::uint8_t {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    MouseDown,
    MouseUp,
    MouseMove,
    KeyDown,
    KeyUp,
    Resize,
    PadConnect,
    PadDisconnect,
    PadAxisMove
  };
  Kind kind = Kind::MouseMove;
  // Finger id, mouse button (0 primary), key code, controller slot; for an axis, the slot
  // times kPadAxes plus the axis.
  int id = 0;
  glm::vec2 position{0.f};  // pixels, bottom-left origin; Resize: width, height; axis: value, 0

  static InputEvent TouchDown(int finger, glm::vec2 p) { return {Kind::TouchDown, finger, p}; }
  static InputEvent TouchMove(int finger, glm::vec2 p) { return {Kind::TouchMove, finger, p}; }
  static InputEvent TouchUp(int finger, glm::vec2 p) { return {Kind::TouchUp, finger, p}; }
  static InputEvent TouchCancel(int finger) { return {Kind::TouchCancel, finger, {}}; }
  static InputEvent MouseDown(glm::vec2 p, int button = 0) { return {Kind::MouseDown, button, p}; }
  static InputEvent MouseUp(glm::vec2 p, int button = 0) { return {Kind::MouseUp, button, p}; }
  static InputEvent MouseMove(glm::vec2 p) { return {Kind::MouseMove, 0, p}; }
  static InputEvent KeyDown(KeyCode k) { return {Kind::KeyDown, static_cast<int>(k), {}}; }
  static InputEvent KeyUp(KeyCode k) { return {Kind::KeyUp, static_cast<int>(k), {}}; }
  static InputEvent Resize(int w, int h) {
    return {Kind::Resize, 0, {static_cast<float>(w), static_cast<float>(h)}};
  }
  static InputEvent PadConnect(int slot) { return {Kind::PadConnect, slot, {}}; }
  static InputEvent PadDisconnect(int slot) { return {Kind::PadDisconnect, slot, {}}; }
  static InputEvent PadAxisMove(int slot, PadAxis axis, float value) {
    return {Kind::PadAxisMove, slot * kPadAxes + static_cast<int>(axis), {value, 0.f}};
  }
};

class InputState {
 public:
  InputState();

  void Queue(const InputEvent& event) { queued_.push_back(event); }
  // Start of a frame: age last frame's touches and flags, then apply the queued events.
  void BeginFrame();

  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }

  bool mouseButtonDown(int button) const { return button >= 0 && button < 3 && down_[button]; }
  bool mouseButton(int button) const { return button >= 0 && button < 3 && held_[button]; }
  bool mouseButtonUp(int button) const { return button >= 0 && button < 3 && up_[button]; }
  glm::vec2 mousePosition() const { return mouse_; }

  // The controller in a slot; a disconnected one (at rest) for an empty or unknown slot.
  const GamePad& pad(int slot) const;

  bool keyDown(KeyCode k) const;
  bool key(KeyCode k) const;
  bool keyUp(KeyCode k) const;

  // Something drawn above the game (an ad) may claim presses: a mouse press or touch it claims
  // never reaches the game, nor does the rest of it (moves, the release). The claim is asked
  // at the start of the frame the press arrives in, with the press's position.
  using PressClaim = std::function<bool(glm::vec2)>;
  void SetPressClaim(PressClaim claim) { claim_ = std::move(claim); }

  // Sees every queued event as the frame applies it, in order, before any claim: what a
  // recording of the run keeps. An empty tap removes it.
  using Tap = std::function<void(const InputEvent&)>;
  void SetTap(Tap tap) { tap_ = std::move(tap); }

  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  void SetScreenSize(int w, int h) {
    width_ = w;
    height_ = h;
  }

 private:
  void Apply(const InputEvent& e);
  Touch* FindTouch(int finger);
  bool Claims(glm::vec2 position) const { return claim_ && claim_(position); }
  bool ClaimedFinger(int finger) const;
  void ReleaseFinger(int finger);

  std::vector<InputEvent> queued_, applying_;
  std::vector<Touch> touches_;
  std::vector<Touch> pendingEnds_;  // touches lifted in the frame they began: end next frame
  std::array<bool, 3> down_{}, held_{}, up_{};
  glm::vec2 mouse_{0.f};
  std::array<std::uint8_t, 512> keys_{};  // bit 0 held, bit 1 went down, bit 2 went up
  std::array<GamePad, kMaxGamePads> pads_{};
  int width_ = 1280, height_ = 720;
  PressClaim claim_;
  Tap tap_;
  std::array<bool, 3> claimedButtons_{};
  std::vector<int> claimedFingers_;
};

namespace detail {
// The current world's input. Every world holds one; the world defines this (World.cpp), so
// input needs nothing of the world.
const InputState& CurrentInput();
}  // namespace detail

// The current world's input, as game code reads it.
class Input {
 public:
  static const std::vector<Touch>& touches();
  static int touchCount();
  static const Touch& GetTouch(int index);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec2 mousePosition();
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static const GamePad& GetGamePad(int slot);
};

class Screen {
 public:
  static int width();
  static int height();
};

}  // namespace engine
