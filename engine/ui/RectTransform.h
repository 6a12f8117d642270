#pragma once
// The layout of a UI widget, kept alongside its Transform: anchors (fractions of the parent's
// rect), a pivot (fraction of its own rect), the pivot's offset from the anchors and the size
// beyond the anchors' span. Units are canvas units (reference-resolution pixels), origin at the
// bottom-left, y up. The Transform's local scale scales the widget about its pivot, and a
// rotation that turns x around (180 degrees about y) mirrors it.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

class Canvas;

// An axis-aligned rectangle; a negative `scaleX` sign marks a mirrored one.
struct UiRect {
  glm::vec2 min{0.f};
  glm::vec2 size{0.f};
  bool mirrored = false;
  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
};

class RectTransform final : public Component {
 public:
  RectTransform();

  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.f};
  glm::vec2 sizeDelta{100.f, 100.f};

  // Stretches to fill the parent (anchors 0..1, no extra size).
  void Stretch();
  // Anchors and pivot at one point of the parent, with a fixed size.
  void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

  // Its rect in canvas units, with every parent's layout and scale applied.
  UiRect canvasRect() const;
  // The canvas it belongs to (the nearest above it), or nullptr.
  Canvas* canvas() const;
};

}  // namespace engine
