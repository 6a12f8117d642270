#include "fighters/PersonInput.h"

#include "engine/render/Camera.h"
#include "fighters/Human.h"
#include "foundation/VoInt.h"
#include "services/VoCamera.h"

void PersonInput::FirstEnable() {
  screenCenter_ = VoInt::round(static_cast<float>(engine::Screen::width()) * 0.5f);
}

void PersonInput::MouseControl() {
  FollowMouse();
  // A touch screen has no mouse: the first touch steers instead.
  for (const engine::Touch& touch : engine::Input::touches()) FollowTouch(touch);
}

void PersonInput::TouchControl() {
  for (const engine::Touch& touch : engine::Input::touches()) FollowTouch(touch);
  FollowMouse();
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
      return x > static_cast<float>(screenCenter_);
    case ControlArea::Left:
      return x <= static_cast<float>(screenCenter_);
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
