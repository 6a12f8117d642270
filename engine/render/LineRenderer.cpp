/*
 * Draws a polyline as one quad per segment, with width and colour interpolated by point index.
 * Render converts the points to pixels in a scratch buffer of the context, then hands each segment
 * to DrawStrip, which widens it sideways and adds two triangles to the context's batch.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"

namespace engine {

LineRenderer::LineRenderer() {
  setReceivesUpdates(false);
  points_.reserve(16);
}

void LineRenderer::SetPositions(const std::vector<glm::vec3>& points) {
  points_.assign(points.begin(), points.end());
}

void LineRenderer::SetPosition(size_t index, const glm::vec3& point) {
  // An index past the end is ignored; the list does not grow.
  if (index < points_.size()) points_[index] = point;
}

void DrawStrip(RenderContext& context, const glm::vec2* pixels, const float* halfWidths,
               const Color* colors, size_t count) {
  // Written as i + 1 < count because count - 1 would wrap around for an empty list.
  for (size_t i = 0; i + 1 < count; ++i) {
    glm::vec2 a = pixels[i], b = pixels[i + 1];
    glm::vec2 d = b - a;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Coinciding points have no direction, and the normal below would divide by zero.
    if (len < 1e-4f) continue;
    // The unit normal, a quarter turn from the segment: d = (10, 0) gives n = (0, 1), so the
    // corners lie half a width above and below.
    glm::vec2 n(-d.y / len, d.x / len);
    SDL_Color ca = RenderContext::ToSdl(colors[i]), cb = RenderContext::ToSdl(colors[i + 1]);
    // A segment counts as opaque only if both ends are, since alpha is interpolated between them.
    context.BeginShape(ca.a == 255 && cb.a == 255);
    int v0 = context.AddVertex(a + n * halfWidths[i], ca);
    int v1 = context.AddVertex(a - n * halfWidths[i], ca);
    int v2 = context.AddVertex(b - n * halfWidths[i + 1], cb);
    int v3 = context.AddVertex(b + n * halfWidths[i + 1], cb);
    context.AddTriangle(v0, v1, v2);
    context.AddTriangle(v0, v2, v3);
  }
}

void LineRenderer::Render(RenderContext& context) {
  const size_t n = points_.size();
  if (n < 2) return;
  // World width to pixels: the camera's vertical scale.
  const glm::mat4& toPixel = context.worldToPixel();
  // The length of the matrix's y column, so a rotated or flipped view still gives a positive
  // scale.
  const float pixelsPerUnit = glm::length(glm::vec2(toPixel[1][0], toPixel[1][1]));
  const glm::mat4 local = transform().localToWorldMatrix();
  std::vector<glm::vec2>& pixels = context.scratchA();
  pixels.clear();
  for (const glm::vec3& p : points_)
    pixels.push_back(
        context.WorldToPixel(useWorldSpace ? p : glm::vec3(local * glm::vec4(p, 1.f))));
  glm::vec2 prev = pixels[0];
  for (size_t i = 0; i + 1 < n; ++i) {
    // Progress goes by index, not distance: with 5 points, segment 1 runs from 0.25 to 0.5 however
    // long it is. The early return for n < 2 keeps the divisor above zero.
    float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
    float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
    const float w[2] = {0.5f * pixelsPerUnit * (startWidth + (endWidth - startWidth) * t0),
                        0.5f * pixelsPerUnit * (startWidth + (endWidth - startWidth) * t1)};
    const Color c[2] = {Color::Lerp(startColor, endColor, t0),
                        Color::Lerp(startColor, endColor, t1)};
    const glm::vec2 seg[2] = {prev, pixels[i + 1]};
    DrawStrip(context, seg, w, c, 2);
    prev = pixels[i + 1];
  }
}

}  // namespace engine
