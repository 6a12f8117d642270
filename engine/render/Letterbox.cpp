/*
 * Fits the largest centred rectangle of a given aspect into an output size, in whole pixels.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight, float aspect) {
  const int w = std::max(outputWidth, 1), h = std::max(outputHeight, 1);
  // The negated test also catches NaN; such aspects fill the whole output.
  if (!(aspect > 0.f) || !std::isfinite(aspect)) return {0, 0, w, h};
  Letterbox box;
  if (static_cast<float>(w) > static_cast<float>(h) * aspect) {
    box.height = h;
    // Rounding may give 0 for extreme aspects, hence the clamp to at least 1.
    box.width = std::clamp(static_cast<int>(std::lround(static_cast<float>(h) * aspect)), 1, w);
  } else {
    box.width = w;
    box.height = std::clamp(static_cast<int>(std::lround(static_cast<float>(w) / aspect)), 1, h);
  }
  box.x = (w - box.width) / 2;
  box.y = (h - box.height) / 2;
  return box;
}

}  // namespace engine
