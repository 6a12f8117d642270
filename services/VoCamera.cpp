/*
 * Sets a camera's aspect from the design size and mirrors its picture by multiplying a scale into
 * the projection matrix. OnCreate has to come before flipX, which builds on the projection stored
 * there.
 */
#include "services/VoCamera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

engine::Camera* VoCamera::currentCamera() {
  if (!_camera) {
    _camera = engine::Camera::main();
    if (!_camera) _camera = gameObject().GetComponent<engine::Camera>();
  }
  return _camera.get();
}

void VoCamera::OnCreate() {
  VoSingleton<VoCamera>::OnCreate();
  engine::Camera* camera = currentCamera();
  if (!camera) {
    engine::Log::Warning(gameObject().name() +
                         ": VoCamera finds no camera; the view is left as it is");
    return;
  }
  if (width > 0.f && height > 0.f) {
    camera->setAspect(width / height);
  } else {
    engine::Log::Warning(gameObject().name() + ": VoCamera has no design size (width " +
                         std::to_string(width) + ", height " + std::to_string(height) +
                         "); the camera keeps its aspect");
  }
  // Read after the aspect is set, so the stored matrix already includes the design ratio.
  _startProjection = camera->projectionMatrix();
}

// Only the chosen axis is overwritten; the other two keep this object's local scale. With a local
// scale of (1, 1, 1), axis 0 mirrored gives (-1, 1, 1).
glm::vec3 VoCamera::MirrorScale(int axis, bool mirrored) const {
  glm::vec3 scale = transform().localScale();
  scale[axis] = mirrored ? -1.f : 1.f;
  return scale;
}

void VoCamera::flipX(bool value) {
  _flipX = value;
  engine::Camera* camera = currentCamera();
  if (!camera) return;
  camera->setProjectionMatrix(_startProjection * glm::scale(glm::mat4(1.f), MirrorScale(0, value)));
}

void VoCamera::flipY(bool value) {
  _flipY = value;
  engine::Camera* camera = currentCamera();
  if (!camera) return;
  camera->setProjectionMatrix(camera->projectionMatrix() *
                              glm::scale(glm::mat4(1.f), MirrorScale(1, value)));
}
