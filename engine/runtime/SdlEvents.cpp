/*
 * Sorts SDL events one at a time: input is queued on the world, pause and quit are posted to it,
 * and a full screen request goes back to the caller as the return value. Positions pass through
 * mapping_, so the caller sets the current mapping before translating. Between events the class
 * remembers which finger has which id, which controller sits in which slot and whether the world
 * was last told it is paused. Controllers must be closed before SDL's controller subsystem stops.
 */
#include "engine/runtime/SdlEvents.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Works on scancodes, which name a key's place on the keyboard whatever the layout. Keys not
// listed give None, and Translate drops those.
KeyCode KeyOf(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:  // Android's back button
      return KeyCode::Escape;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
      return KeyCode::Return;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::Backspace;
    case SDL_SCANCODE_F12:
      return KeyCode::F12;
    default:
      return KeyCode::None;
  }
}

// The game's axes are numbered as SDL's.
static_assert(static_cast<int>(PadAxis::LeftX) == SDL_CONTROLLER_AXIS_LEFTX &&
              static_cast<int>(PadAxis::LeftY) == SDL_CONTROLLER_AXIS_LEFTY &&
              static_cast<int>(PadAxis::RightX) == SDL_CONTROLLER_AXIS_RIGHTX &&
              static_cast<int>(PadAxis::RightY) == SDL_CONTROLLER_AXIS_RIGHTY &&
              static_cast<int>(PadAxis::LeftTrigger) == SDL_CONTROLLER_AXIS_TRIGGERLEFT &&
              static_cast<int>(PadAxis::RightTrigger) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT &&
              kPadAxes == SDL_CONTROLLER_AXIS_MAX);

}  // namespace

// Finds nothing left to close when the owner has already called CloseControllers.
SdlEvents::~SdlEvents() {
  CloseControllers();
}

// Each slot is reset as it is closed, so a second call is harmless. No disconnect events are
// queued, unlike in PadRemoved.
void SdlEvents::CloseControllers() {
  for (Pad& pad : pads_) {
    if (pad.controller) SDL_GameControllerClose(pad.controller);
    pad = Pad{};
  }
}

float SdlEvents::AxisValue(SDL_GameControllerAxis axis, Sint16 value) {
  // SDL's range is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it back to
  // exactly -1.
  const float v = std::clamp(static_cast<float>(value) / 32767.f, -1.f, 1.f);
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTY:
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return -v;  // SDL's sticks point y down
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return std::max(v, 0.f);
    default:
      return v;
  }
}

// Free slots are skipped by their null controller. Callers treat -1 as a controller to ignore.
int SdlEvents::PadSlot(SDL_JoystickID instance) const {
  for (size_t slot = 0; slot < pads_.size(); ++slot)
    if (pads_[slot].controller && pads_[slot].instance == instance) return static_cast<int>(slot);
  return -1;
}

// SDL announces a new controller by device index, but its later events carry an instance id, so
// the controller has to be opened before it can be looked up in pads_.
void SdlEvents::PadAdded(int deviceIndex, World& world) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::Warning(std::string("Cannot open the game controller: ") + SDL_GetError());
    return;
  }
  const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // SDL may announce a controller twice (present at start-up and attached); it is counted once.
  if (PadSlot(instance) >= 0) {
    // Opening a controller again only adds to SDL's count of its users, so this close gives back
    // the extra one and the slot's own stays open.
    SDL_GameControllerClose(controller);
    return;
  }
  auto free = std::find_if(pads_.begin(), pads_.end(), [](const Pad& p) { return !p.controller; });
  if (free == pads_.end()) {
    // All slots are taken: the controller is let go, and since PadSlot does not find it, its later
    // events are ignored.
    SDL_GameControllerClose(controller);
    return;
  }
  // Slots keep their numbers while others come and go: with 0 and 1 in use, unplugging 0 leaves 1
  // where it is, and the next controller takes 0.
  free->instance = instance;
  free->controller = controller;
  const int slot = static_cast<int>(free - pads_.begin());
  const char* name = SDL_GameControllerName(controller);
  Log::Info("Game controller " + std::to_string(slot + 1) + ": " + (name ? name : "unnamed"));
  world.input().Queue(InputEvent::PadConnect(slot));
}

void SdlEvents::PadRemoved(SDL_JoystickID instance, World& world) {
  const int slot = PadSlot(instance);
  // Duplicates and controllers that got no slot were closed in PadAdded already.
  if (slot < 0) return;
  Pad& pad = pads_[static_cast<size_t>(slot)];
  SDL_GameControllerClose(pad.controller);
  pad = Pad{};
  world.input().Queue(InputEvent::PadDisconnect(slot));
}

// Gives a finger the same small id from its first event to its release. With ids 0 and 1 down,
// lifting 0 frees it, and the next finger gets 0 while the other keeps 1.
int SdlEvents::FingerId(long long sdlFinger, bool release) {
  auto it = fingers_.find(sdlFinger);
  int id;
  if (it != fingers_.end()) {
    id = it->second;
  } else {
    // The lowest id not in use, as phones number their fingers.
    auto taken = [&](int candidate) {
      for (const auto& [finger, used] : fingers_)
        if (used == candidate) return true;
      return false;
    };
    id = 0;
    while (taken(id)) ++id;
    fingers_[sdlFinger] = id;
  }
  // Erased only after the id is read, so the touch-up event still carries the id its touch-down
  // had.
  if (release) fingers_.erase(sdlFinger);
  return id;
}

SdlEvents::WindowAction SdlEvents::Translate(const SDL_Event& event, World& world) {
  InputState& input = world.input();
  // Backgrounding and minimising can both report the same change; only a real change of state is
  // posted. Minimised and then backgrounded gives one pause, and the first event back gives one
  // resume.
  auto pause = [&](bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    world.PostApplicationPause(paused);
  };
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      world.PostApplicationQuit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      pause(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      pause(false);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) pause(true);
      if (event.window.event == SDL_WINDOWEVENT_RESTORED) pause(false);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also reports touches as a mouse; the finger events carry them already.
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      // The middle button and any extra side buttons all count as 2.
      int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                   : event.button.button == SDL_BUTTON_RIGHT ? 1
                                                             : 2;
      glm::vec2 p = mapping_.FromWindowPoint(static_cast<float>(event.button.x),
                                             static_cast<float>(event.button.y));
      input.Queue(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown(p, button)
                                                    : InputEvent::MouseUp(p, button));
      break;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      input.Queue(InputEvent::MouseMove(mapping_.FromWindowPoint(
          static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives fingers as fractions of the window, not in points like the mouse, hence the
      // other mapping call.
      glm::vec2 p = mapping_.FromWindowFraction(event.tfinger.x, event.tfinger.y);
      bool up = event.type == SDL_FINGERUP;
      // Called once per event, since a release also frees the id.
      int id = FingerId(static_cast<long long>(event.tfinger.fingerId), up);
      if (event.type == SDL_FINGERDOWN) input.Queue(InputEvent::TouchDown(id, p));
      if (event.type == SDL_FINGERMOTION) input.Queue(InputEvent::TouchMove(id, p));
      if (up) input.Queue(InputEvent::TouchUp(id, p));
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key makes SDL repeat its key-down; dropping the repeats leaves one KeyDown per
      // press and keeps a held F11 from toggling again and again.
      if (event.key.repeat) break;
      // F11 goes to the window on the press, and neither its press nor its release reaches the
      // game.
      if (event.key.keysym.scancode == SDL_SCANCODE_F11)
        return event.type == SDL_KEYDOWN ? WindowAction::ToggleFullscreen : WindowAction::None;
      const KeyCode key = KeyOf(event.key.keysym.scancode);
      if (key != KeyCode::None)
        input.Queue(event.type == SDL_KEYDOWN ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      PadAdded(event.cdevice.which, world);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      PadRemoved(event.cdevice.which, world);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      const int slot = PadSlot(event.caxis.which);
      // Keeps the axis within the range the static_assert above matches to PadAxis, so the cast
      // gives a real axis.
      if (slot >= 0 && event.caxis.axis < kPadAxes)
        input.Queue(InputEvent::PadAxisMove(
            slot, static_cast<PadAxis>(event.caxis.axis),
            AxisValue(static_cast<SDL_GameControllerAxis>(event.caxis.axis), event.caxis.value)));
      break;
    }
    // Other controller buttons queue nothing here.
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // A controller's back button is the back key.
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK && PadSlot(event.cbutton.which) >= 0)
        input.Queue(event.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::KeyDown(KeyCode::Escape)
                                                           : InputEvent::KeyUp(KeyCode::Escape));
      break;
    default:
      break;
  }
  return WindowAction::None;
}

}  // namespace engine
