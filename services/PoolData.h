#pragma once
// The declaration of one pool inside the VoPool asset.

#include <string>

#include <tuple>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Template.h"
#include "foundation/RecordFields.h"

struct PoolData {
  std::string key;                // the name every request finds the pool by
  int poolAmount = 0;             // how many copies; never more, never fewer
  engine::ObjectTemplate source;  // what each copy is made from
};

template <>
struct RecordTraits<PoolData> {
  static constexpr auto fields() {
    return std::tuple{VO_FIELD(PoolData, key), VO_FIELD(PoolData, poolAmount),
                      VO_FIELD(PoolData, source)};
  }
};

// Every field is required; poolAmount must be a whole number.
void from_json(const nlohmann::json& j, PoolData& data);
