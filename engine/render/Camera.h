#pragma once
// An orthographic camera. It looks along its transform's forward (+z), shows
// `orthographicSize` world units above and below its centre, and keeps a design aspect
// (width / height): the picture is letterboxed into whatever window it gets.
//
// The projection follows the size, aspect and clip planes until code sets one of its own
// (for instance a mirrored one); screen-to-world and world-to-screen go through whatever
// projection is in use, so a mirrored view still maps a touch to the point under the finger.
//
// Screen points are pixels with the origin at the bottom-left, y up (as input gives them);
// their z is the distance in front of the camera.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// A rectangle in screen pixels, bottom-left origin.
struct PixelRect {
  float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
};

class Camera final : public Component {
 public:
  Camera();

  // The enabled camera tagged "MainCamera", else the first enabled camera; nullptr if none.
  static Camera* main();

  float orthographicSize() const { return orthographicSize_; }
  void setOrthographicSize(float size);
  float aspect() const { return aspect_; }
  void setAspect(float aspect);
  float nearClipPlane() const { return near_; }
  void setNearClipPlane(float near);
  float farClipPlane() const { return far_; }
  void setFarClipPlane(float far);

  const Color& backgroundColor() const { return background_; }
  void setBackgroundColor(const Color& c) { background_ = c; }
  // Cameras draw in increasing depth.
  float depth() const { return depth_; }
  void setDepth(float d) { depth_ = d; }

  const glm::mat4& projectionMatrix() const { return projection_; }
  void setProjectionMatrix(const glm::mat4& m);
  // Back to the projection computed from size, aspect and clip planes.
  void ResetProjectionMatrix();
  bool customProjection() const { return custom_; }

  // World to view: x right, y up, looking down -z (the convention the projection expects).
  glm::mat4 worldToCameraMatrix() const;

  // Where the picture goes on a screen of the current size (letterboxed to the aspect).
  PixelRect pixelRect() const;
  PixelRect PixelRectFor(int screenWidth, int screenHeight) const;

  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // Distance of a world point in front of the camera.
  float DepthOf(const glm::vec3& world) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Recompute();

  float orthographicSize_ = 5.f;
  float aspect_ = 16.f / 9.f;
  float near_ = 0.3f;
  float far_ = 1000.f;
  float depth_ = 0.f;
  Color background_{0.19f, 0.3f, 0.47f, 1.f};
  glm::mat4 projection_{1.f};
  bool custom_ = false;
};

}  // namespace engine
