/*
 * Turns placements into RectTransform settings and hands out consecutive bands of a stack, whose
 * slots become placements again.
 */
#include "engine/ui/Layout.h"

namespace engine {

Placement Placement::Fill(float left, float right, float bottom, float top) {
  Placement p;
  p.fill = true;
  p.marginLeft = left;
  p.marginRight = right;
  p.marginBottom = bottom;
  p.marginTop = top;
  return p;
}

void Placement::ApplyTo(RectTransform& rect) const {
  if (!fill) {
    rect.Place(anchor, offset, size);
    return;
  }
  rect.Stretch();
  // Margins shrink the span; uneven ones move its centre away from the wider side.
  rect.sizeDelta = {0.f - (marginLeft + marginRight), 0.f - (marginBottom + marginTop)};
  // Margins of 30 left and 10 right in a parent 200 wide give a width of 160 centred 10 to the
  // right, so it spans 30 to 190.
  rect.anchoredPosition = {(marginLeft - marginRight) * 0.5f, (marginBottom - marginTop) * 0.5f};
}

Placement Stack::Slot::Place(float across, float width, float length) const {
  Placement p;
  if (axis == Axis::Down) {
    p.anchor = anchor::kTop;
    // Canvas y points up, so going down the stack is negative.
    p.offset = {across, -centre};
    p.size = {width, length};
  } else {
    p.anchor = anchor::kLeft;
    p.offset = {centre, across};
    p.size = {length, width};
  }
  return p;
}

Stack::Slot Stack::Next(float extent, float gap) {
  Slot slot;
  slot.axis = axis_;
  slot.extent = extent;
  // With padding 20 and spacing 10, a first band of 60 is centred at 50 and ends at 80; a next one
  // of 80 is centred at 130.
  slot.centre = end_ + gap + extent * 0.5f;
  end_ += gap + extent;
  first_ = false;
  return slot;
}

}  // namespace engine
