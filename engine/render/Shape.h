#pragma once
// Procedural sprite shapes, as convex outlines in the sprite's local space (centred on the
// origin), and the clip that draws only part of one along x.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class ShapeKind : std::uint8_t { Rect, Circle, Capsule, Polygon };

struct ShapeDesc {
  ShapeKind kind = ShapeKind::Rect;
  glm::vec2 size{1.f, 1.f};       // rect and capsule extent; circle diameter is size.x
  int segments = 32;              // circle and capsule roundness
  std::vector<glm::vec2> points;  // polygon, convex, in order
};

// Replaces `out` with the outline of the shape. Keeps `out`'s capacity.
void BuildOutline(const ShapeDesc& shape, std::vector<glm::vec2>& out);

// Keeps the part of the convex outline with x <= limit; `scratch` is working space.
void ClipOutlineRight(std::vector<glm::vec2>& outline, float limit,
                      std::vector<glm::vec2>& scratch);

// Horizontal extent of an outline.
void OutlineBoundsX(const std::vector<glm::vec2>& outline, float& minX, float& maxX);

// True when `p` lies inside the convex outline (either winding).
bool OutlineContains(const std::vector<glm::vec2>& outline, glm::vec2 p);

}  // namespace engine
