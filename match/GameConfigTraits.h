#pragma once
// The table of GameConfigFields.h as values, for the code that walks it: each record's fields
// (key, member, checks) as its RecordTraits, which the generic record reader and writer take,
// and the records of GameConfig in declared order.

#include <memory>
#include <string_view>
#include <tuple>

#include "foundation/RecordFields.h"
#include "match/GameConfig.h"
#include "match/GameConfigFields.h"
#include "match/GameConfigRules.h"

namespace config_rules {

// `Record` is the record being listed, for the checks that name another of its fields.
#define NOCKOUT_CONFIG_FIELD(type, name, ...) \
  MakeField(#name, &Record::name __VA_OPT__(, ) __VA_ARGS__),
#define NOCKOUT_CONFIG_FIELD_LIST(Type, member, FIELDS, HOLD) \
  constexpr auto Type##Fields() {                             \
    using Record = GameConfig::Type;                          \
    return std::tuple{FIELDS(NOCKOUT_CONFIG_FIELD)};          \
  }
NOCKOUT_GAME_CONFIG_RECORDS(NOCKOUT_CONFIG_FIELD_LIST)
#undef NOCKOUT_CONFIG_FIELD_LIST
#undef NOCKOUT_CONFIG_FIELD

}  // namespace config_rules

#define NOCKOUT_CONFIG_TRAITS(Type, member, FIELDS, HOLD)                   \
  template <>                                                               \
  struct RecordTraits<GameConfig::Type> {                                   \
    static constexpr auto fields() { return config_rules::Type##Fields(); } \
  };
NOCKOUT_GAME_CONFIG_RECORDS(NOCKOUT_CONFIG_TRAITS)
#undef NOCKOUT_CONFIG_TRAITS

namespace config_rules {

// A record as GameConfig holds it: by value, or owned through a pointer.
template <typename Record>
Record& Held(Record& record) {
  return record;
}
template <typename Record>
Record& Held(std::unique_ptr<Record>& record) {
  return *record;
}
template <typename Record>
const Record& Held(const std::unique_ptr<Record>& record) {
  return *record;
}

// Calls visit(key, record) for each record of `config` (const or not), in declared order.
template <typename Config, typename Visit>
void ForEachRecord(Config& config, Visit&& visit) {
#define NOCKOUT_CONFIG_VISIT_RECORD(Type, member, FIELDS, HOLD) \
  visit(std::string_view(#member), Held(config.member));
  NOCKOUT_GAME_CONFIG_RECORDS(NOCKOUT_CONFIG_VISIT_RECORD)
#undef NOCKOUT_CONFIG_VISIT_RECORD
}

// Calls visit(field) for each field of Record, in declared order.
template <typename Record, typename Visit>
void ForEachField(Visit&& visit) {
  std::apply([&](const auto&... field) { (visit(field), ...); }, RecordTraits<Record>::fields());
}

}  // namespace config_rules
