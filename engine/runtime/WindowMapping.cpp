/*
 * Converts points between window coordinates and the letterboxed picture. Both inward conversions
 * scale to drawable pixels first and then share FromPixel, which shifts to the picture's corner
 * and flips y; ToWindowPoint undoes those steps in reverse order.
 */
#include "engine/runtime/WindowMapping.h"

#include <algorithm>

namespace engine {

// Sizes below 1 become 1, so no conversion divides by zero. picture_ is fitted from the clamped
// output members, so they must stay declared before it: members initialize in declaration order.
WindowMapping::WindowMapping(int windowWidth, int windowHeight, int outputWidth, int outputHeight,
                             float aspect)
    : windowWidth_(std::max(windowWidth, 1)),
      windowHeight_(std::max(windowHeight, 1)),
      outputWidth_(std::max(outputWidth, 1)),
      outputHeight_(std::max(outputHeight, 1)),
      picture_(Letterbox::Fit(outputWidth_, outputHeight_, aspect)) {}

// With a picture at y 60 and height 600, pixel y 60 gives 600, the top edge, and pixel y 700 gives
// -40, in the bar below.
glm::vec2 WindowMapping::FromPixel(float x, float y) const {
  return {x - static_cast<float>(picture_.x), static_cast<float>(picture_.y + picture_.height) - y};
}

glm::vec2 WindowMapping::FromWindowPoint(float x, float y) const {
  const float sx = static_cast<float>(outputWidth_) / static_cast<float>(windowWidth_);
  const float sy = static_cast<float>(outputHeight_) / static_cast<float>(windowHeight_);
  return FromPixel(x * sx, y * sy);
}

glm::vec2 WindowMapping::FromWindowFraction(float x, float y) const {
  return FromPixel(x * static_cast<float>(outputWidth_), y * static_cast<float>(outputHeight_));
}

glm::vec2 WindowMapping::ToWindowPoint(glm::vec2 screen) const {
  const float px = screen.x + static_cast<float>(picture_.x);
  const float py = static_cast<float>(picture_.y + picture_.height) - screen.y;
  return {px * static_cast<float>(windowWidth_) / static_cast<float>(outputWidth_),
          py * static_cast<float>(windowHeight_) / static_cast<float>(outputHeight_)};
}

}  // namespace engine
