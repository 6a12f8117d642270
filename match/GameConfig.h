#pragma once
// Every tuning value of the game, in one configuration asset (assets/resources/GameConfig.json).
// Nothing writes it; readers call GameConfig::instance() at each use and never cache fields.
//
// Its fields are declared once, in GameConfigFields.h, with the checks they must pass.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "foundation/EditorSingleton.h"
#include "foundation/RecordFields.h"
#include "match/GameConfigFields.h"

class GameConfig : public EditorSingleton<GameConfig> {
 public:
  // The nested records and their fields, as GameConfigFields.h lists them: `struct Game` holds
  // `float modeDuration` and the others of NOCKOUT_CONFIG_GAME, and so on, in declared order.
#define NOCKOUT_CONFIG_MEMBER(type, name, ...) type name{};
#define NOCKOUT_CONFIG_RECORD_TYPE(Type, member, FIELDS, HOLD) \
  struct Type {                                                \
    FIELDS(NOCKOUT_CONFIG_MEMBER)                              \
  };
  NOCKOUT_GAME_CONFIG_RECORDS(NOCKOUT_CONFIG_RECORD_TYPE)
#undef NOCKOUT_CONFIG_RECORD_TYPE
#undef NOCKOUT_CONFIG_MEMBER

  GameConfig() = default;
  // A copy holds a spawner of its own.
  GameConfig(const GameConfig& other);
  GameConfig& operator=(const GameConfig& other);
  GameConfig(GameConfig&&) noexcept = default;
  GameConfig& operator=(GameConfig&&) noexcept = default;
  ~GameConfig() override = default;

#define NOCKOUT_CONFIG_BY_VALUE(Type, member) Type member;
#define NOCKOUT_CONFIG_OWNED(Type, member) std::unique_ptr<Type> member = std::make_unique<Type>();
#define NOCKOUT_CONFIG_RECORD_MEMBER(Type, member, FIELDS, HOLD) HOLD(Type, member)
  NOCKOUT_GAME_CONFIG_RECORDS(NOCKOUT_CONFIG_RECORD_MEMBER)
#undef NOCKOUT_CONFIG_RECORD_MEMBER
#undef NOCKOUT_CONFIG_OWNED
#undef NOCKOUT_CONFIG_BY_VALUE
};

// The asset's JSON: one object per nested record, fields by name, in declared order. Reading
// wants every record and field, whole numbers for ints, floats within range, and the rules of
// GameConfigRules.h; it throws RecordError naming the field and the rule.
void from_json(const nlohmann::json& j, GameConfig& config);
nlohmann::ordered_json ToJson(const GameConfig& config);
