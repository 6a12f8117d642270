#pragma once
// Float helpers: absolute value, powers and logarithms with half-to-even rounding, clamping,
// snapping to a step and step rounding.

#include <limits>

struct VoFloat {
  static float abs(float x) { return x > 0.f ? x : -x; }
  static float ceil(float x);
  // x to the power p, rounded half to even to an int.
  static int pow(float x, float p);
  static float log(float x, int base);
  // The base-2 logarithm of x, rounded half to even to an integer value.
  static float log2(float x);
  static float clamp(float x, float min = std::numeric_limits<float>::lowest(),
                     float max = std::numeric_limits<float>::max());
  // `value` snapped toward zero to a multiple of `target` (7.5, 2 → 6; -7.5, 2 → -6).
  // A zero target leaves the value as it is.
  static float floor(float value, float target);
  // Up to the next multiple of `round` for positive values (7.2, 0.5 → 7.5); for negative
  // values the multiple toward zero plus one step (-7.2, 0.5 → -6.5); `round` 0 leaves it.
  static float roundTo(float value, float round);
  // `value` narrowed to float, first limited to the finite float range.
  static float toFloat(double value);
};
