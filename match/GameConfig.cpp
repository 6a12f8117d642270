#include "match/GameConfig.h"

#include <nlohmann/json.hpp>

#include "match/GameConfigFields.h"
#include "match/GameConfigRules.h"

GameConfig::GameConfig() : spawner(std::make_unique<Spawner>()) {}

namespace {

// The top level in declared order; `spawner` is the one field held by reference.
// Works on a const or a mutable config alike.
template <typename Config, typename Visit>
void ForEachSection(Config& c, Visit&& visit) {
  visit("background", c.background);
  visit("tag", c.tag);
  visit("game", c.game);
  visit("bow", c.bow);
  visit("shield", c.shield);
  visit("player", c.player);
  visit("ice", c.ice);
  visit("spawner", *c.spawner);
  visit("shop", c.shop);
  visit("setting", c.setting);
  visit("tenis", c.tenis);
  visit("generade", c.generade);
  visit("superArrow", c.superArrow);
  visit("arrowRain", c.arrowRain);
  visit("quest", c.quest);
}

}  // namespace

// Every record and field must be in the file (nothing in code stands in for a missing one),
// each of its kind, and the whole must meet the rules the game relies on.
void from_json(const nlohmann::json& j, GameConfig& config) {
  if (!j.is_object()) throw RecordError("", "must hold a JSON object of records");
  ForEachSection(config, [&](const char* name, auto& section) {
    auto it = j.find(name);
    if (it == j.end()) throw RecordError("", std::string("missing record '") + name + "'");
    record_detail::ReadRecord(*it, section, name, RecordReading::Strict);
  });
  CheckGameConfigRules(config);
}

nlohmann::ordered_json ToJson(const GameConfig& config) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  ForEachSection(config,
                 [&](const char* name, const auto& section) { j[name] = RecordToJson(section); });
  return j;
}
