#pragma once
// A fading ribbon behind a moving object. While `emitting`, the object's world position is
// added whenever it has moved `minVertexDistance`; each point lives `time` seconds. Width and
// colour run from the newest point (start) to the oldest (end). The point buffer is fixed.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer final : public Renderer {
 public:
  explicit TrailRenderer(int maxPoints = 64);

  bool emitting = true;
  float time = 0.5f;
  float minVertexDistance = 0.1f;
  float startWidth = 0.2f;
  float endWidth = 0.f;
  Color startColor = Color::White();
  Color endColor = Color::Clear();

  void Clear() { count_ = 0; }
  int positionCount() const { return count_; }
  int capacity() const { return static_cast<int>(points_.size()); }

  // Ages the points and adds the current position (the frame calls this with the frame time).
  void Advance(float dt);
  void Render(RenderContext& context) override;

 protected:
  void OnLateUpdate() override;

 private:
  struct Point {
    glm::vec3 position;
    float age;
  };
  std::vector<Point> points_;  // oldest first
  int count_ = 0;
};

}  // namespace engine
