/*
 * Turns a shape description into a closed ring of points, the last joining the first without being
 * repeated, and works on such rings. BuildOutline makes one, OutlineBoundsX gives the range in
 * which ClipOutlineRight can usefully cut it, and OutlineContains tests a point against it. No
 * state is kept: callers own the vectors and can reuse their capacity.
 */
#include "engine/render/Shape.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// Emits both ends, so `steps` + 1 points; `steps` must be positive because it divides.
void Arc(std::vector<glm::vec2>& out, glm::vec2 centre, float radius, float from, float to,
         int steps) {
  for (int i = 0; i <= steps; ++i) {
    float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    out.emplace_back(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
  }
}

}  // namespace

void BuildOutline(const ShapeDesc& shape, std::vector<glm::vec2>& out) {
  out.clear();
  const float hx = shape.size.x * 0.5f, hy = shape.size.y * 0.5f;
  const int segments = std::max(shape.segments, 6);
  const float pi = glm::pi<float>();
  switch (shape.kind) {
    case ShapeKind::Rect:
      out.emplace_back(-hx, -hy);
      out.emplace_back(hx, -hy);
      out.emplace_back(hx, hy);
      out.emplace_back(-hx, hy);
      break;
    case ShapeKind::Circle:
      for (int i = 0; i < segments; ++i) {
        float a = 2.f * pi * static_cast<float>(i) / static_cast<float>(segments);
        out.emplace_back(hx * std::cos(a), hx * std::sin(a));
      }
      break;
    case ShapeKind::Capsule: {
      // Rounded along the longer side.
      const int half = std::max(segments / 2, 3);
      if (hy >= hx) {
        // The straight sides are just the joins between the arcs. Size 2 by 6 gives r = 1 and c =
        // 2: the lower arc runs from (-1, -2) through (0, -3) to (1, -2), the upper from (1, 2)
        // back to (-1, 2).
        const float r = hx, c = hy - r;
        Arc(out, {0.f, -c}, r, pi, 2.f * pi, half);
        Arc(out, {0.f, c}, r, 0.f, pi, half);
      } else {
        const float r = hy, c = hx - r;
        Arc(out, {c, 0.f}, r, -0.5f * pi, 0.5f * pi, half);
        Arc(out, {-c, 0.f}, r, 0.5f * pi, 1.5f * pi, half);
      }
      break;
    }
    case ShapeKind::Polygon:
      out.insert(out.end(), shape.points.begin(), shape.points.end());
      break;
  }
}

void ClipOutlineRight(std::vector<glm::vec2>& outline, float limit,
                      std::vector<glm::vec2>& scratch) {
  scratch.clear();
  const size_t n = outline.size();
  for (size_t i = 0; i < n; ++i) {
    glm::vec2 a = outline[i], b = outline[(i + 1) % n];
    bool ina = a.x <= limit, inb = b.x <= limit;
    if (ina) scratch.push_back(a);
    if (ina != inb) {
      // The ends lie on different sides of the limit, so the divisor is never zero. From x = -1 to
      // 1 with limit 0.5, t is 0.75.
      float t = (limit - a.x) / (b.x - a.x);
      scratch.emplace_back(limit, a.y + (b.y - a.y) * t);
    }
  }
  outline.swap(scratch);
}

void OutlineBoundsX(const std::vector<glm::vec2>& outline, float& minX, float& maxX) {
  minX = maxX = 0.f;
  if (outline.empty()) return;
  minX = maxX = outline[0].x;
  for (const glm::vec2& p : outline) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
}

bool OutlineContains(const std::vector<glm::vec2>& outline, glm::vec2 p) {
  const size_t n = outline.size();
  if (n < 3) return false;
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    glm::vec2 a = outline[i], b = outline[(i + 1) % n];
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    int s = cross > 0.f ? 1 : (cross < 0.f ? -1 : 0);
    // A point on the edge's line, or a repeated corner, gives zero and decides nothing, so
    // boundary points count as inside.
    if (s == 0) continue;
    if (sign == 0)
      sign = s;
    else if (s != sign)
      return false;
  }
  return true;
}

}  // namespace engine
