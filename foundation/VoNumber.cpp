/*
 * Implements the number helpers over the standard math functions. Results computed in floating
 * point become ints only through VoInt::saturate, which holds the one cast from double to int;
 * VoFloat::pow reaches it by way of VoInt::round. The helpers keep no state.
 */
#include <cmath>
#include <stdexcept>

#include "foundation/VoFloat.h"
#include "foundation/VoInt.h"

int VoInt::saturate(double x) {
  // NaN fails both range tests below and would reach the cast, which is undefined for it.
  if (std::isnan(x)) return 0;
  if (x >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (x <= static_cast<double>(std::numeric_limits<int>::lowest()))
    return std::numeric_limits<int>::lowest();
  return static_cast<int>(x);
}

// std::nearbyint rounds in the current mode, which is round-half-to-even unless changed.
int VoInt::round(float x) {
  return saturate(std::nearbyint(static_cast<double>(x)));
}

int VoInt::floor(float x) {
  return saturate(std::floor(static_cast<double>(x)));
}

int VoInt::floor(int value, int target) {
  if (target == 0) return value;
  if (target == -1) return value;  // every int is a multiple of -1 (and -INT_MIN overflows)
  return (value / target) * target;
}

int VoInt::abs(int a) {
  if (a == std::numeric_limits<int>::lowest())
    throw std::overflow_error("the lowest int has no absolute value");
  return a < 0 ? -a : a;
}

int VoInt::log(int a, int base) {
  // With base 10, 1000 may divide to just under 3, and rounding to nearest still gives 3. Zero
  // gives minus infinity, hence the lowest int for a base above 1.
  return saturate(
      std::nearbyint(std::log(static_cast<double>(a)) / std::log(static_cast<double>(base))));
}

int VoInt::log2(int a) {
  return saturate(std::nearbyint(std::log2(static_cast<double>(a))));
}

int VoInt::clamp(int a, int min, int max) {
  if (a < min) return min;
  if (a > max) return max;
  return a;
}

float VoFloat::ceil(float x) {
  return std::ceil(x);
}

int VoFloat::pow(float x, float p) {
  return VoInt::round(std::pow(x, p));
}

float VoFloat::log(float x, int base) {
  return static_cast<float>(std::log(static_cast<double>(x)) / std::log(static_cast<double>(base)));
}

float VoFloat::log2(float x) {
  return std::nearbyint(std::log2(x));
}

float VoFloat::clamp(float x, float min, float max) {
  if (x < min) return min;
  if (x > max) return max;
  return x;
}

float VoFloat::floor(float value, float target) {
  if (target == 0.f) return value;
  // The remainder does the snapping: 7.5 and 2 give 7.5 - 1.5 = 6.
  return value / target * target - std::fmod(value, target);
}

float VoFloat::roundTo(float value, float round) {
  if (round == 0.f) return value;
  float m = std::fmod(value, round);
  // Without this an exact multiple would move up a whole step, 7.5 with 0.5 to 8.
  if (m == 0.f) return value;
  return value - m + round;
}

float VoFloat::toFloat(double value) {
  constexpr double kMax = 3.4028235e38;
  // NaN passes both tests and stays NaN.
  if (value > kMax) value = kMax;
  if (value < -kMax) value = -kMax;
  return static_cast<float>(value);
}
