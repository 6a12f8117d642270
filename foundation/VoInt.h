#pragma once
// Integer helpers. Conversions from floats saturate at the int range and take NaN as 0, so no
// input is undefined behaviour.

#include <cstdint>
#include <limits>

struct VoInt {
  // x rounded half to even (2.5 → 2, 3.5 → 4).
  static int round(float x);
  // The largest int not above x.
  static int floor(float x);
  // `value` snapped toward zero to a multiple of `target` (7, 2 → 6; -7, 2 → -6).
  // A zero target leaves the value as it is.
  static int floor(int value, int target);
  // The absolute value; throws std::overflow_error for the lowest int, which has none.
  static int abs(int a);
  // Logarithm of a to `base`, rounded half to even.
  static int log(int a, int base);
  static int log2(int a);
  static int toInt(std::uint8_t b) { return b; }
  static int clamp(int a, int min = std::numeric_limits<int>::lowest(),
                   int max = std::numeric_limits<int>::max());

  // A whole-valued double as an int, saturating at the int range; NaN gives 0.
  static int saturate(double x);
};
