/*
 * Keeps a trail's points oldest first in the front count_ places of a buffer that never grows.
 * Each late update ages them, drops the expired ones from the front and may append the object's
 * position. Render then turns them into pixel positions, half widths and colours in stack tables,
 * adding a live head while emitting, and passes these to DrawStrip.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderContext.h"

namespace engine {

namespace {
constexpr size_t kMaxDrawn = 256;  // bound of the per-point tables on the stack
}

// The clamp to kMaxDrawn keeps Render's tables, one entry longer for the head, large enough for a
// full buffer.
TrailRenderer::TrailRenderer(int maxPoints)
    : points_(static_cast<size_t>(std::clamp(maxPoints, 2, static_cast<int>(kMaxDrawn)))) {
  setReceivesUpdates(false);
  setReceivesLateUpdates(true);  // records where the object ended up this frame
}

void TrailRenderer::OnLateUpdate() {
  Advance(gameObject().world().time().deltaTime);
}

void TrailRenderer::Advance(float dt) {
  int expired = 0;
  for (int i = 0; i < count_; ++i) {
    points_[static_cast<size_t>(i)].age += dt;
    // Points age by the same dt and new ones start at 0, so the expired points form a prefix and
    // the last hit gives its length.
    if (points_[static_cast<size_t>(i)].age >= time) expired = i + 1;
  }
  if (expired > 0) {
    std::move(points_.begin() + expired, points_.begin() + count_, points_.begin());
    count_ -= expired;
  }
  if (!emitting) return;
  const glm::vec3 here = transform().position();
  if (count_ > 0 &&
      glm::distance(points_[static_cast<size_t>(count_ - 1)].position, here) < minVertexDistance)
    return;
  // When full, the oldest point gives way: the rest shift down one place.
  if (count_ == capacity()) {
    std::move(points_.begin() + 1, points_.end(), points_.begin());
    --count_;
  }
  points_[static_cast<size_t>(count_++)] = Point{here, 0.f};
}

void TrailRenderer::Render(RenderContext& context) {
  // The newest end follows the object even between added points.
  const size_t n = static_cast<size_t>(count_) + (emitting ? 1 : 0);
  // One stored point plus the head is enough to draw; a non-positive time would spoil the division
  // by it below.
  if (n < 2 || time <= 0.f) return;
  const glm::mat4& toPixel = context.worldToPixel();
  // Length in pixels of one world unit along y, so widths follow the view's scale and rotation.
  const float pixelsPerUnit =
      std::sqrt(toPixel[1][0] * toPixel[1][0] + toPixel[1][1] * toPixel[1][1]);
  glm::vec2 pixels[kMaxDrawn + 1];
  float widths[kMaxDrawn + 1];
  Color colors[kMaxDrawn + 1];
  for (size_t i = 0; i < n; ++i) {
    const bool head = i == static_cast<size_t>(count_);
    const glm::vec3 p = head ? transform().position() : points_[i].position;
    const float t = head ? 0.f : std::clamp(points_[i].age / time, 0.f, 1.f);  // 0 new, 1 old
    pixels[i] = context.WorldToPixel(p);
    // Half the width, in pixels: from 0.2 to 0, a point at half its life (t = 0.5) at 100 pixels a
    // unit gets 5.
    widths[i] = 0.5f * pixelsPerUnit * (startWidth + (endWidth - startWidth) * t);
    colors[i] = Color::Lerp(startColor, endColor, t);
  }
  DrawStrip(context, pixels, widths, colors, n);
}

}  // namespace engine
