#pragma once
// The device's local date and time. Everything that reads the calendar goes through here, so
// a test can set the clock to any moment.

#include <optional>

namespace engine {

struct LocalDateTime {
  int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class Clock {
 public:
  static LocalDateTime Now();
  // Fixes Now() to `moment` (tests); nullopt returns to the system clock.
  static void Set(std::optional<LocalDateTime> moment);
};

}  // namespace engine
