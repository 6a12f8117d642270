#pragma once
// A plain six-part calendar record, saved by its public fields. Nothing checks or normalises
// the parts.

#include <cstdint>
#include <string>

#include "engine/core/Clock.h"
#include "foundation/RecordFields.h"

struct VoDateTime {
  std::int32_t Year = 0;
  std::int32_t Month = 0;
  std::int32_t Day = 0;
  std::int32_t Hour = 0;
  std::int32_t Minute = 0;
  std::int32_t Second = 0;

  VoDateTime() = default;
  VoDateTime(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
             std::int32_t minute, std::int32_t second)
      : Year(year), Month(month), Day(day), Hour(hour), Minute(minute), Second(second) {}
  // From a date and time of the device; also converts implicitly.
  VoDateTime(const engine::LocalDateTime& t)  // NOLINT(google-explicit-constructor)
      : VoDateTime(t.year, t.month, t.day, t.hour, t.minute, t.second) {}

  // True when the stored day, month or year is below today's (local time); time of day is
  // ignored, so an all-zero record has always passed.
  bool IsTheDayPassed() const;
  // The time left from this record's time of day to midnight, as hours, minutes, seconds.
  VoDateTime TimeUntilNextDay() const;
  // "Day/Month/Year/Hour:Minute:Second", unpadded (5/3/2026/9:7:3).
  std::string ToString() const;

  friend bool operator==(const VoDateTime&, const VoDateTime&) = default;
};

template <>
struct RecordTraits<VoDateTime> {
  static constexpr auto fields() {
    return std::tuple{VO_FIELD(VoDateTime, Year),   VO_FIELD(VoDateTime, Month),
                      VO_FIELD(VoDateTime, Day),    VO_FIELD(VoDateTime, Hour),
                      VO_FIELD(VoDateTime, Minute), VO_FIELD(VoDateTime, Second)};
  }
};
