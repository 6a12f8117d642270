#include "fighters/PersonInput.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "fighters/Human.h"
#include "foundation/VoInt.h"
#include "services/VoCamera.h"

int PersonInput::screenCenter() const {
  // Read each time: the window may have changed size since the fighter was made.
  return VoInt::round(static_cast<float>(engine::Screen::width()) * 0.5f);
}

void PersonInput::MouseControl() {
  FollowMouse();
  // A touch screen has no mouse: the first touch steers instead.
  for (const engine::Touch& touch : engine::Input::touches()) FollowTouch(touch);
  FollowPad();
}

void PersonInput::TouchControl() {
  for (const engine::Touch& touch : engine::Input::touches()) FollowTouch(touch);
  FollowMouse();
  FollowPad();
}

int PersonInput::padSlot() const {
  switch (fighter_.controlArea) {
    case ControlArea::Human:
    case ControlArea::Left:
      return 0;
    case ControlArea::Right:
      return 1;
    case ControlArea::Computer:
      return -1;
  }
  return -1;
}

glm::vec2 PersonInput::PadPoint(glm::vec2 stick) const {
  // On screen, so a stick pushed left drags left however the camera turns the world.
  VoCamera* cameras = VoCamera::instance.get();
  const engine::Camera* camera = cameras ? cameras->currentCamera() : engine::Camera::main();
  float pixelsPerUnit = 1.f;
  if (camera) {
    const glm::vec3 start = screen2WorldPosition(glm::vec3(padStart_, 0.f));
    const glm::vec3 above = camera->WorldToScreenPoint(start + glm::vec3(0.f, 1.f, 0.f));
    pixelsPerUnit = std::abs(above.y - padStart_.y);
  }
  return padStart_ + stick * (padPull * pixelsPerUnit);
}

void PersonInput::FollowPad() {
  const int slot = padSlot();
  if (slot < 0) return;
  const engine::GamePad& pad = engine::Input::GetGamePad(slot);
  const int finger = padFinger(slot);
  const bool followed = currentFinger_ && currentFinger_->fingerId == finger;
  if (!pad.connected()) {
    padPulled_ = false;
    padKnown_ = true;  // one plugged in comes at rest
    if (followed) CancelDrag();
    return;
  }
  const bool wasPulled = padPulled_, known = padKnown_;
  padPulled_ = pad.trigger() >= (padPulled_ ? releaseAt : pullAt);
  padKnown_ = true;
  if (padPulled_ && !wasPulled) {
    // Only a fresh pull begins a drag: one held through a freeze or a pause, or from before
    // the fighter came, waits to be let go.
    if (currentFinger_ || !known) return;
    const engine::Transform* pivot = fighter_.controller();
    const glm::vec3 at = pivot ? pivot->position() : fighter_.transform().position();
    VoCamera* cameras = VoCamera::instance.get();
    const engine::Camera* camera = cameras ? cameras->currentCamera() : engine::Camera::main();
    padStart_ = camera ? glm::vec2(camera->WorldToScreenPoint(at)) : glm::vec2(at);
    currentFinger_ = engine::Touch{finger, engine::TouchPhase::Began, padStart_};
    fighter_.BeginDrag(screen2WorldPosition(glm::vec3(padStart_, 0.f)));
    return;
  }
  if (!followed) return;
  const glm::vec2 point = PadPoint(pad.stick());
  FollowTouch({finger, padPulled_ ? engine::TouchPhase::Moved : engine::TouchPhase::Ended, point});
}

void PersonInput::FollowMouse() {
  const glm::vec2 at = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0))
    FollowTouch({mouseFinger, engine::TouchPhase::Began, at});
  if (engine::Input::GetMouseButton(0)) FollowTouch({mouseFinger, engine::TouchPhase::Moved, at});
  if (engine::Input::GetMouseButtonUp(0)) FollowTouch({mouseFinger, engine::TouchPhase::Ended, at});
}

void PersonInput::FollowTouch(const engine::Touch& touch) {
  const bool followed = currentFinger_ && currentFinger_->fingerId == touch.fingerId;
  switch (touch.phase) {
    case engine::TouchPhase::Ended:
      if (followed) {
        fighter_.Release();
        currentFinger_.reset();
      }
      break;
    case engine::TouchPhase::Canceled:
      // The system took the touch away: no shot, and the id is free for a new touch.
      if (followed) CancelDrag();
      break;
    case engine::TouchPhase::Moved:
      if (followed) fighter_.OnDrag(screen2WorldPosition(glm::vec3(touch.position, 0.f)));
      break;
    case engine::TouchPhase::Began:
      // The same id beginning again means its earlier touch is gone unseen: that drag ends
      // without a shot.
      if (followed) CancelDrag();
      if (!currentFinger_ && isControlableZone(touch.position.x)) {
        currentFinger_ = touch;
        fighter_.BeginDrag(screen2WorldPosition(glm::vec3(touch.position, 0.f)));
      }
      break;
    case engine::TouchPhase::Stationary:
      break;
  }
}

void PersonInput::CancelDrag() {
  currentFinger_.reset();
  fighter_.CancelDrag();
}

bool PersonInput::isControlableZone(float x) const {
  switch (fighter_.controlArea) {
    case ControlArea::Human:
      return true;
    case ControlArea::Right:
      return x > static_cast<float>(screenCenter());
    case ControlArea::Left:
      return x <= static_cast<float>(screenCenter());
    case ControlArea::Computer:
      return false;
  }
  return false;
}

glm::vec3 PersonInput::screen2WorldPosition(const glm::vec3& position) {
  VoCamera* cameras = VoCamera::instance.get();
  engine::Camera* camera = cameras ? cameras->currentCamera() : engine::Camera::main();
  if (!camera) return glm::vec3(position.x, position.y, 0.f);
  return camera->ScreenToWorldPoint(glm::vec3(position.x, position.y, camera->nearClipPlane()));
}

glm::vec3 PersonInput::mouseWorldPosition() {
  return screen2WorldPosition(glm::vec3(engine::Input::mousePosition(), 0.f));
}
