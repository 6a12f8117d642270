#pragma once
// The match camera's owner: it fixes the camera's aspect to the design `width` ÷ `height`,
// keeps the projection that gives, and mirrors the whole picture on request.
//
//   VoCamera::instance->flipX(true);     // left-right mirror (the control-side setting)
//   Camera* cam = VoCamera::instance->currentCamera();
//   glm::vec3 p = cam->ScreenToWorldPoint({touch.x, touch.y, cam->nearClipPlane()});
//
// A mirrored projection still maps a touch to the world point drawn under it.

#include <glm/mat4x4.hpp>

#include "engine/render/Camera.h"
#include "foundation/VoSingleton.h"

class VoCamera : public VoSingleton<VoCamera> {
 public:
  // The design size; the aspect is width / height.
  float width = 16.f;
  float height = 9.f;

  // The camera in use: the one set, else the scene's main camera (else the camera on this
  // object), looked up on first use and kept. nullptr when there is none.
  engine::Camera* currentCamera();
  void setCamera(engine::Camera* camera) { _camera = camera; }

  bool flipX() const { return _flipX; }
  // Mirrors left-right (true) or restores the start projection (false).
  void flipX(bool value);
  bool flipY() const { return _flipY; }
  // Mirrors top-bottom, starting from the camera's current projection.
  void flipY(bool value);

  const glm::mat4& startProjection() const { return _startProjection; }

 protected:
  void OnCreate() override;

 private:
  glm::vec3 MirrorScale(int axis, bool mirrored) const;

  engine::Ref<engine::Camera> _camera;
  bool _flipX = false;
  bool _flipY = false;
  glm::mat4 _startProjection{1.f};
};
