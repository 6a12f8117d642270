/*
 * Turns queued raw events into the touches, buttons, keys, pads and screen size that hold for one
 * frame. BeginFrame first ages the state left by the previous frame, then passes each queued event
 * to the tap and on to Apply, which updates that state; the query methods just read the result. A
 * press accepted by the claim stays out of the touches and buttons, and its finger or button is
 * remembered until release so that the rest of the gesture can be swallowed too. Input and Screen
 * forward to the current world's state.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// A fresh press stores kHeld | kDown = 3 and becomes 1 next frame. Pressed and released within one
// frame gives kDown | kUp = 6: both edges are visible, though the key is no longer held.
constexpr std::uint8_t kHeld = 1, kDown = 2, kUp = 4;

// Gives -1 for codes that do not fit the 512 entries of keys_; callers take that as a key that is
// never pressed.
int KeyIndex(KeyCode k) {
  int i = static_cast<int>(k);
  return i >= 0 && i < 512 ? i : -1;
}
}  // namespace

InputState::InputState() {
  queued_.reserve(64);
  applying_.reserve(64);
  touches_.reserve(10);
  pendingEnds_.reserve(10);
  claimedFingers_.reserve(10);
}

bool InputState::ClaimedFinger(int finger) const {
  return std::find(claimedFingers_.begin(), claimedFingers_.end(), finger) != claimedFingers_.end();
}

void InputState::ReleaseFinger(int finger) {
  claimedFingers_.erase(std::remove(claimedFingers_.begin(), claimedFingers_.end(), finger),
                        claimedFingers_.end());
}

Touch* InputState::FindTouch(int finger) {
  for (Touch& t : touches_)
    if (t.fingerId == finger) return &t;
  return nullptr;
}

void InputState::BeginFrame() {
  // Touches that ended or were cancelled last frame are gone; the rest stand still until an
  // event says otherwise.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended ||
                                         t.phase == TouchPhase::Canceled;
                                }),
                 touches_.end());
  // Runs before the pending ends are applied, which would otherwise be overwritten. A tap within
  // one frame thus reads Began in the first frame, Ended in the second, and is erased in the
  // third.
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
  for (const Touch& end : pendingEnds_)
    if (Touch* t = FindTouch(end.fingerId)) {
      t->phase = end.phase;
      t->position = end.position;
    }
  pendingEnds_.clear();

  down_ = {};
  up_ = {};
  // Clears both edge bits and keeps the held one: 3 becomes 1, 6 becomes 0.
  for (auto& k : keys_) k &= kHeld;

  applying_.clear();
  // The swap leaves queued_ empty, so an event queued from within the tap or the claim waits for
  // the next frame and cannot disturb the loop below.
  applying_.swap(queued_);
  for (const InputEvent& e : applying_) {
    if (tap_) tap_(e);
    Apply(e);
  }
  applying_.clear();
}

void InputState::Apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::TouchDown:
      // The claim is asked only for a finger with no live touch. A finger already claimed is
      // swallowed again without a second question.
      if (!FindTouch(e.id) && (ClaimedFinger(e.id) || Claims(e.position))) {
        if (!ClaimedFinger(e.id)) claimedFingers_.push_back(e.id);
        break;
      }
      // A finger that is still listed restarts in its old entry, so touches_ keeps one entry per
      // finger.
      if (Touch* t = FindTouch(e.id)) {
        t->phase = TouchPhase::Began;
        t->position = e.position;
      } else {
        touches_.push_back({e.id, TouchPhase::Began, e.position});
      }
      break;
    case InputEvent::Kind::TouchMove:
      if (ClaimedFinger(e.id)) break;
      if (Touch* t = FindTouch(e.id)) {
        t->position = e.position;
        // Began must survive a move in the same frame, or the game would miss the start of the
        // touch.
        if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
      }
      break;
    case InputEvent::Kind::TouchUp:
    case InputEvent::Kind::TouchCancel: {
      if (ClaimedFinger(e.id)) {
        // Freeing the id here means the finger's next press is put to the claim anew.
        ReleaseFinger(e.id);
        break;
      }
      TouchPhase end =
          e.kind == InputEvent::Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      if (Touch* t = FindTouch(e.id)) {
        // A cancel event carries no position of its own, so the touch keeps its last one.
        glm::vec2 p = e.kind == InputEvent::Kind::TouchUp ? e.position : t->position;
        if (t->phase == TouchPhase::Began)
          pendingEnds_.push_back({e.id, end, p});  // let this frame see it begin
        else {
          t->phase = end;
          t->position = p;
        }
      }
      break;
    }
    case InputEvent::Kind::MouseDown:
      // A repeated press of a button the game already holds is not offered to the claim, so the
      // game also gets the matching release.
      if (e.id >= 0 && e.id < 3 && !held_[e.id] && Claims(e.position)) {
        claimedButtons_[e.id] = true;
        mouse_ = e.position;
        break;
      }
      if (e.id >= 0 && e.id < 3) {
        down_[e.id] = true;
        held_[e.id] = true;
      }
      mouse_ = e.position;
      break;
    case InputEvent::Kind::MouseUp:
      if (e.id >= 0 && e.id < 3 && claimedButtons_[e.id]) {
        claimedButtons_[e.id] = false;
        mouse_ = e.position;
        break;
      }
      if (e.id >= 0 && e.id < 3) {
        up_[e.id] = true;
        held_[e.id] = false;
      }
      mouse_ = e.position;
      break;
    case InputEvent::Kind::MouseMove:
      mouse_ = e.position;
      break;
    case InputEvent::Kind::KeyDown: {
      int i = KeyIndex(static_cast<KeyCode>(e.id));
      // Key repeats from the platform find kHeld set and change nothing, so one long press gives
      // one keyDown.
      if (i >= 0 && !(keys_[i] & kHeld)) keys_[i] |= kHeld | kDown;
      break;
    }
    case InputEvent::Kind::KeyUp: {
      int i = KeyIndex(static_cast<KeyCode>(e.id));
      if (i >= 0) {
        keys_[i] &= static_cast<std::uint8_t>(~kHeld);
        keys_[i] |= kUp;
      }
      break;
    }
    case InputEvent::Kind::Resize:
      width_ = static_cast<int>(e.position.x);
      height_ = static_cast<int>(e.position.y);
      break;
    case InputEvent::Kind::PadConnect:
    case InputEvent::Kind::PadDisconnect:
      if (e.id >= 0 && e.id < kMaxGamePads) {
        // A controller comes and goes at rest: nothing it held outlives it.
        GamePad& pad = pads_[static_cast<size_t>(e.id)];
        pad.connected_ = e.kind == InputEvent::Kind::PadConnect;
        pad.axes_ = {};
      }
      break;
    case InputEvent::Kind::PadAxisMove: {
      const int slot = e.id / kPadAxes, axis = e.id % kPadAxes;
      // The id packs slot and axis: 15 is slot 2, axis 3 (RightY). Its sign needs its own test
      // because -1 / 6 is 0, which would pass as a slot.
      if (e.id >= 0 && slot < kMaxGamePads && pads_[static_cast<size_t>(slot)].connected_)
        pads_[static_cast<size_t>(slot)].axes_[static_cast<size_t>(axis)] =
            std::isfinite(e.position.x) ? std::clamp(e.position.x, -1.f, 1.f) : 0.f;
      break;
    }
  }
}

const GamePad& InputState::pad(int slot) const {
  // Static, so the reference handed out for an unknown slot stays valid after the call.
  static const GamePad none;
  return slot >= 0 && slot < kMaxGamePads ? pads_[static_cast<size_t>(slot)] : none;
}

bool InputState::keyDown(KeyCode k) const {
  int i = KeyIndex(k);
  return i >= 0 && (keys_[i] & kDown);
}
bool InputState::key(KeyCode k) const {
  int i = KeyIndex(k);
  return i >= 0 && (keys_[i] & kHeld);
}
bool InputState::keyUp(KeyCode k) const {
  int i = KeyIndex(k);
  return i >= 0 && (keys_[i] & kUp);
}

// Refers to the live list, which the next BeginFrame changes; copy a touch to keep it longer.
const std::vector<Touch>& Input::touches() {
  return detail::CurrentInput().touches();
}
int Input::touchCount() {
  return detail::CurrentInput().touchCount();
}
const Touch& Input::GetTouch(int index) {
  // An index out of range throws std::out_of_range; a negative one turns into a huge size_t and
  // throws as well.
  return detail::CurrentInput().touches().at(static_cast<size_t>(index));
}
bool Input::GetMouseButtonDown(int b) {
  return detail::CurrentInput().mouseButtonDown(b);
}
bool Input::GetMouseButton(int b) {
  return detail::CurrentInput().mouseButton(b);
}
bool Input::GetMouseButtonUp(int b) {
  return detail::CurrentInput().mouseButtonUp(b);
}
glm::vec2 Input::mousePosition() {
  return detail::CurrentInput().mousePosition();
}
bool Input::GetKeyDown(KeyCode k) {
  return detail::CurrentInput().keyDown(k);
}
bool Input::GetKey(KeyCode k) {
  return detail::CurrentInput().key(k);
}
bool Input::GetKeyUp(KeyCode k) {
  return detail::CurrentInput().keyUp(k);
}
const GamePad& Input::GetGamePad(int slot) {
  return detail::CurrentInput().pad(slot);
}

int Screen::width() {
  return detail::CurrentInput().screenWidth();
}
int Screen::height() {
  return detail::CurrentInput().screenHeight();
}

}  // namespace engine
