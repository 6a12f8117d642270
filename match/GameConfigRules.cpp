/*
 * Checks a whole GameConfig by handing each field the configuration, its own record and the
 * record's key. The first broken rule throws RecordError, which ends the walk, so later fields go
 * unchecked. The helpers word those refusals and give durations as 64-bit seconds, in the form
 * FitsAtTopLevel takes for its base.
 */
#include "match/GameConfigRules.h"

#include <charconv>
#include <cmath>

#include "match/GameConfig.h"
#include "match/GameConfigTraits.h"

namespace config_rules {
namespace {

std::string Shortest(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

std::int64_t Rounded(float seconds) {
  // Not (seconds + 0.5f): from 2^23 on that sum rounds an odd whole number up to the next.
  return std::llround(seconds);
}

}  // namespace

std::string NumberText(double value) {
  // Whole numbers skip the shortest form, which would show 1000000 as 1e+06. The 1e15 limit also
  // keeps infinity and values too large for 64 bits away from the cast.
  if (value == std::trunc(value) && std::abs(value) < 1e15)
    return std::to_string(static_cast<std::int64_t>(value));
  // Narrowed first, so a float's 0.1 reads 0.1, not 0.10000000149.
  return Shortest(static_cast<float>(value));
}

std::string NumberText(float value) {
  return Shortest(value);
}

std::string NumberText(int value) {
  return std::to_string(value);
}

std::string Because(const char* why) {
  return why ? std::string(" (") + why + ")" : std::string();
}

void Fail(std::string path, std::string rule) {
  throw RecordError(std::move(path), std::move(rule));
}

std::int64_t ShieldSeconds(const GameConfig& config) {
  return Rounded(config.shield.duration);
}

std::int64_t IceSeconds(const GameConfig& config) {
  return Rounded(config.ice.duration);
}

std::int64_t SuperArrowSeconds(const GameConfig& config) {
  return config.superArrow.duration;
}

std::int64_t ArrowRainSeconds(const GameConfig& config) {
  return config.arrowRain.duration;
}

}  // namespace config_rules

void CheckGameConfigRules(const GameConfig& config) {
  config_rules::ForEachRecord(config, [&](std::string_view key, const auto& record) {
    using Record = std::remove_cvref_t<decltype(record)>;
    config_rules::ForEachField<Record>(
        [&](const auto& field) { field.Check(config, record, key); });
  });
}
