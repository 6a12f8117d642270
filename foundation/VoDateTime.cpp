/*
 * Compares the stored date with the device clock; the countdown to midnight and the text use the
 * stored parts alone.
 */
#include "foundation/VoDateTime.h"

bool VoDateTime::IsTheDayPassed() const {
  engine::LocalDateTime today = engine::Clock::Now();
  return Day < today.day || Month < today.month || Year < today.year;
}

VoDateTime VoDateTime::TimeUntilNextDay() const {
  // Midnight gives a full day, 24:0:0, and 23:59:30 gives 0:0:30.
  std::int32_t s = 86400 - Hour * 3600 - Minute * 60 - Second;
  return VoDateTime(0, 0, 0, s / 3600, (s % 3600) / 60, s % 60);
}

std::string VoDateTime::ToString() const {
  return std::to_string(Day) + "/" + std::to_string(Month) + "/" + std::to_string(Year) + "/" +
         std::to_string(Hour) + ":" + std::to_string(Minute) + ":" + std::to_string(Second);
}
