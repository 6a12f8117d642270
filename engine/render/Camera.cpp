/*
 * Builds an orthographic projection from size, aspect and clip planes, and uses it to convert
 * points between world and screen. The setters for those values store them and call Recompute,
 * which leaves the matrix alone while a caller's own projection is set. Both conversions read the
 * pose, the letterboxed rectangle and the projection in use at the time of the call, so a moved
 * camera or resized window needs no notification.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Camera::Camera() {
  setReceivesUpdates(false);
  // The matrix starts as identity, so it must be computed once even if no setter is ever called.
  Recompute();
}

Camera* Camera::main() {
  World* world = World::TryCurrent();
  if (!world) return nullptr;
  RenderSystem* render = world->Find<RenderSystem>();
  return render ? render->mainCamera() : nullptr;
}

void Camera::OnEnable() {
  gameObject().world().Get<RenderSystem>().AddCamera(*this);
}
// Uses Find with a null check where OnEnable uses Get, so disabling also works in a world without
// a render system.
void Camera::OnDisable() {
  if (auto* render = gameObject().world().Find<RenderSystem>()) render->RemoveCamera(*this);
}

void Camera::setOrthographicSize(float size) {
  // The floor keeps the view volume from collapsing to zero height, which would make glm::ortho
  // divide by zero.
  orthographicSize_ = std::max(size, 1e-4f);
  Recompute();
}
void Camera::setAspect(float aspect) {
  aspect_ = std::max(aspect, 1e-4f);
  Recompute();
}
void Camera::setNearClipPlane(float near) {
  near_ = near;
  Recompute();
}
void Camera::setFarClipPlane(float far) {
  far_ = far;
  Recompute();
}

void Camera::setProjectionMatrix(const glm::mat4& m) {
  projection_ = m;
  custom_ = true;
}

void Camera::ResetProjectionMatrix() {
  // Must be cleared before Recompute, which returns early while it is set.
  custom_ = false;
  Recompute();
}

void Camera::Recompute() {
  // Values set meanwhile are still stored and take effect on ResetProjectionMatrix.
  if (custom_) return;
  // Half extents: size 5 and aspect 2 give h = 5 and w = 10, a view 20 by 10 units.
  const float h = orthographicSize_, w = orthographicSize_ * aspect_;
  projection_ = glm::ortho(-w, w, -h, h, near_, far_);
}

glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  glm::mat4 pose = glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
  // The z flip comes after the inverse pose: a point 10 units along forward ends at view z = -10,
  // as glm::ortho expects.
  return glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::inverse(pose);
}

PixelRect Camera::PixelRectFor(int screenWidth, int screenHeight) const {
  const float sw = static_cast<float>(std::max(screenWidth, 1));
  const float sh = static_cast<float>(std::max(screenHeight, 1));
  PixelRect r;
  // A 2000x1000 screen with aspect 1.6 is too wide (2 > 1.6): the picture is 1600x1000 with x =
  // 200.
  if (sw / sh > aspect_) {
    r.height = sh;
    r.width = sh * aspect_;
    r.x = (sw - r.width) * 0.5f;
  } else {
    r.width = sw;
    r.height = sw / aspect_;
    r.y = (sh - r.height) * 0.5f;
  }
  return r;
}

PixelRect Camera::pixelRect() const {
  const InputState& input = gameObject().world().input();
  return PixelRectFor(input.screenWidth(), input.screenHeight());
}

float Camera::DepthOf(const glm::vec3& world) const {
  // Negative for points behind the camera.
  return glm::dot(world - transform().position(), transform().forward());
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const PixelRect r = pixelRect();
  const glm::mat4 view = worldToCameraMatrix();
  // The depth in clip space of a point `screen.z` in front of the camera.
  glm::vec4 clipDepth = projection_ * glm::vec4(0.f, 0.f, -screen.z, 1.f);
  const float ndcZ = clipDepth.w != 0.f ? clipDepth.z / clipDepth.w : 0.f;
  // Maps the picture, not the whole screen, to -1..1: r.x gives -1 and r.x + r.width gives 1.
  glm::vec4 ndc((screen.x - r.x) / r.width * 2.f - 1.f, (screen.y - r.y) / r.height * 2.f - 1.f,
                ndcZ, 1.f);
  glm::vec4 world = glm::inverse(projection_ * view) * ndc;
  if (world.w != 0.f) world /= world.w;
  return glm::vec3(world);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const PixelRect r = pixelRect();
  glm::vec4 clip = projection_ * worldToCameraMatrix() * glm::vec4(world, 1.f);
  if (clip.w != 0.f) clip /= clip.w;
  return {r.x + (clip.x + 1.f) * 0.5f * r.width, r.y + (clip.y + 1.f) * 0.5f * r.height,
          DepthOf(world)};
}

}  // namespace engine
