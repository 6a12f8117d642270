#pragma once
// Turns SDL's events into the world's input and lifecycle notifications: the mouse and touches
// through the window's letterbox, keys, game controllers (opened as they are connected, each
// in the lowest free slot), pause on backgrounding or minimising, quit. Needs no window of its
// own, so it can be fed events directly.

#include <array>
#include <unordered_map>

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include "engine/input/GamePad.h"
#include "engine/runtime/WindowMapping.h"

namespace engine {

class World;

class SdlEvents {
 public:
  // What only the window can do about an event.
  enum class WindowAction { None, ToggleFullscreen };

  SdlEvents() = default;
  ~SdlEvents();
  SdlEvents(const SdlEvents&) = delete;
  SdlEvents& operator=(const SdlEvents&) = delete;

  void SetMapping(const WindowMapping& mapping) { mapping_ = mapping; }
  const WindowMapping& mapping() const { return mapping_; }

  WindowAction Translate(const SDL_Event& event, World& world);
  // Lets go of every controller (before SDL's controller subsystem stops).
  void CloseControllers();

  // The slot of a connected controller by SDL's instance id, or -1.
  int PadSlot(SDL_JoystickID instance) const;

  // A controller axis as the game reads it: sticks -1 to 1 with y up, triggers 0 to 1.
  static float AxisValue(SDL_GameControllerAxis axis, Sint16 value);

 private:
  int FingerId(long long sdlFinger, bool release);
  void PadAdded(int deviceIndex, World& world);
  void PadRemoved(SDL_JoystickID instance, World& world);

  struct Pad {
    SDL_JoystickID instance = -1;
    SDL_GameController* controller = nullptr;
  };

  WindowMapping mapping_;
  bool paused_ = false;
  std::unordered_map<long long, int> fingers_;
  std::array<Pad, kMaxGamePads> pads_{};
};

}  // namespace engine
