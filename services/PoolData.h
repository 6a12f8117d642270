#pragma once
// The declaration of one pool inside the VoPool asset.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Template.h"

struct PoolData {
  std::string key;                // the name every request finds the pool by
  int poolAmount = 0;             // how many copies; never more, never fewer
  engine::ObjectTemplate source;  // what each copy is made from
};

void from_json(const nlohmann::json& j, PoolData& data);
