#pragma once
// Words for laying out widgets by declaration instead of by coordinates: the anchor points of
// a parent's rect, a placement (where a widget's centre sits relative to one of them, and its
// size), and a stack that hands out the places of items set one after another down (or
// across) a container.

#include <glm/vec2.hpp>

#include "engine/ui/RectTransform.h"

namespace engine {

// Points of a parent's rect, as fractions of it from its bottom-left corner.
namespace anchor {
inline constexpr glm::vec2 kBottomLeft{0.f, 0.f};
inline constexpr glm::vec2 kBottom{0.5f, 0.f};
inline constexpr glm::vec2 kBottomRight{1.f, 0.f};
inline constexpr glm::vec2 kLeft{0.f, 0.5f};
inline constexpr glm::vec2 kMiddle{0.5f, 0.5f};
inline constexpr glm::vec2 kRight{1.f, 0.5f};
inline constexpr glm::vec2 kTopLeft{0.f, 1.f};
inline constexpr glm::vec2 kTop{0.5f, 1.f};
inline constexpr glm::vec2 kTopRight{1.f, 1.f};
}  // namespace anchor

// Where a widget sits in its parent: its centre `offset` canvas units from an anchor point of
// the parent, `size` big. A filling placement spans the parent instead, less its margins.
struct Placement {
  glm::vec2 anchor = anchor::kMiddle;
  glm::vec2 offset{0.f};
  glm::vec2 size{0.f};
  bool fill = false;
  float marginLeft = 0.f, marginRight = 0.f, marginBottom = 0.f, marginTop = 0.f;

  static Placement Fill(float left = 0.f, float right = 0.f, float bottom = 0.f, float top = 0.f);

  void ApplyTo(RectTransform& rect) const;
};

// A stack lays items out one after another from its container's start edge: down from the
// top, or across from the left. The first item begins `padding` from that edge, each next one
// `spacing` after the last, unless an item asks for its own gap. Places are anchored at the
// middle of the start edge, so the stack keeps its shape whatever the container's length.
class Stack {
 public:
  enum class Axis { Down, Across };

  // One item's band: where it lies along the stack, `extent` long.
  struct Slot {
    Axis axis = Axis::Down;
    float centre = 0.f;  // from the start edge to the band's middle
    float extent = 0.f;

    // A widget in the band, its centre `across` canvas units off the stack's middle line
    // (right of it going down, above it going across), `width` wide across the stack and as
    // long as the band.
    Placement Place(float across, float width) const { return Place(across, width, extent); }
    // The same with a length of its own along the stack, centred in the band.
    Placement Place(float across, float width, float length) const;
  };

  Stack(Axis axis, float padding, float spacing)
      : axis_(axis), padding_(padding), spacing_(spacing) {}

  // The next band, `extent` long, after the padding or the spacing.
  Slot Next(float extent) { return Next(extent, first_ ? padding_ : spacing_); }
  // The next band, `gap` after the last one's end (or the start edge).
  Slot Next(float extent, float gap);

  // Where the last band ends, from the start edge.
  float end() const { return end_; }

 private:
  Axis axis_;
  float padding_;
  float spacing_;
  float end_ = 0.f;
  bool first_ = true;
};

}  // namespace engine
