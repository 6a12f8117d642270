#include "match/GameConfig.h"

#include <nlohmann/json.hpp>

#include "match/GameConfigRules.h"
#include "match/GameConfigTraits.h"

GameConfig::GameConfig(const GameConfig& other) : GameConfig() {
  *this = other;
}

GameConfig& GameConfig::operator=(const GameConfig& other) {
  if (this == &other) return *this;
    // Record by record, so the spawner is copied into this config's own.
#define NOCKOUT_CONFIG_COPY_RECORD(Type, member, FIELDS, HOLD) \
  config_rules::Held(member) = config_rules::Held(other.member);
  NOCKOUT_GAME_CONFIG_RECORDS(NOCKOUT_CONFIG_COPY_RECORD)
#undef NOCKOUT_CONFIG_COPY_RECORD
  return *this;
}

// Every record and field must be in the file (nothing in code stands in for a missing one),
// each of its kind, and the whole must meet the rules the game relies on.
void from_json(const nlohmann::json& j, GameConfig& config) {
  if (!j.is_object()) throw RecordError("", "must hold a JSON object of records");
  config_rules::ForEachRecord(config, [&](std::string_view key, auto& record) {
    auto it = j.find(key);
    if (it == j.end()) throw RecordError("", "missing record '" + std::string(key) + "'");
    record_detail::ReadRecord(*it, record, key, RecordReading::Strict);
  });
  CheckGameConfigRules(config);
}

nlohmann::ordered_json ToJson(const GameConfig& config) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  config_rules::ForEachRecord(config, [&](std::string_view key, const auto& record) {
    j[std::string(key)] = RecordToJson(record);
  });
  return j;
}
