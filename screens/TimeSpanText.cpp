/*
 * Turns numbers into label text. A time is rounded to whole milliseconds, scaled to integer ticks
 * and split into its parts by division and remainder, while a plain number is cut to its whole
 * part and printed directly.
 */
#include "screens/TimeSpanText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// A tick is 100 nanoseconds, so a second has 10,000,000 of them and its fraction needs seven
// digits.
constexpr std::int64_t kTicksPerMillisecond = 10'000;
constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
// Keeps the millisecond count far inside the 64-bit tick range.
constexpr double kMaxMilliseconds = 1e15;

}  // namespace

std::string FormatTimeSpan(double seconds) {
  // NaN has to go before the limits: it fails both comparisons and would reach the integer cast.
  if (std::isnan(seconds)) seconds = 0.0;
  double ms = seconds * 1000.0;
  ms = ms < -kMaxMilliseconds ? -kMaxMilliseconds : ms > kMaxMilliseconds ? kMaxMilliseconds : ms;
  // The cast cuts toward zero, so half is added with the value's own sign: -2.5 becomes -3.0, then
  // -3.
  const auto millis = static_cast<std::int64_t>(ms + (ms >= 0.0 ? 0.5 : -0.5));
  const std::int64_t ticks = millis * kTicksPerMillisecond;
  const std::int64_t total = ticks < 0 ? -ticks : ticks;
  const long long days = total / kTicksPerDay;
  const long long hours = total % kTicksPerDay / kTicksPerHour;
  // For 90.4 seconds, 904,000,000 ticks give 1 minute, the remaining 304,000,000 give 30 seconds,
  // and 4,000,000 are left as the fraction.
  const long long minutes = total % kTicksPerHour / kTicksPerMinute;
  const long long secs = total % kTicksPerMinute / kTicksPerSecond;
  const long long fraction = total % kTicksPerSecond;

  char buffer[48];
  int n = 0;
  // The sign is taken after rounding, so -0.0004 seconds prints without a minus.
  if (ticks < 0) buffer[n++] = '-';
  if (days != 0) n += std::snprintf(buffer + n, sizeof buffer - n, "%lld.", days);
  n += std::snprintf(buffer + n, sizeof buffer - n, "%02lld:%02lld:%02lld", hours, minutes, secs);
  if (fraction != 0) n += std::snprintf(buffer + n, sizeof buffer - n, ".%07lld", fraction);
  return std::string(buffer, static_cast<size_t>(n));
}

std::string WholeDigits(double value) {
  if (!std::isfinite(value)) value = 0.0;
  char buffer[400];  // the widest double has 309 digits
  // Adding 0 turns a negative zero into a plain one.
  const int n = std::snprintf(buffer, sizeof buffer, "%.0f", std::trunc(value) + 0.0);
  return std::string(buffer, static_cast<size_t>(n));
}
