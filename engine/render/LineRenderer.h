#pragma once
// A line strip through a list of points, with a width and a colour that runs from the first
// point to the last. Points are world positions, or local to the object when useWorldSpace
// is false.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer final : public Renderer {
 public:
  LineRenderer();

  void SetPositions(const std::vector<glm::vec3>& points);
  void SetPosition(size_t index, const glm::vec3& point);
  // Resizing keeps the buffer's capacity.
  void setPositionCount(size_t count) { points_.resize(count); }
  size_t positionCount() const { return points_.size(); }
  const glm::vec3& GetPosition(size_t index) const { return points_.at(index); }

  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();

  void Render(RenderContext& context) override;

 private:
  std::vector<glm::vec3> points_;
};

// Draws a strip through `pixels` with per-point half widths and colours (shared by lines and
// trails). All three lists have the same length.
void DrawStrip(RenderContext& context, const glm::vec2* pixels, const float* halfWidths,
               const Color* colors, size_t count);

}  // namespace engine
