#include "services/PoolData.h"

#include <nlohmann/json.hpp>

void from_json(const nlohmann::json& j, PoolData& data) {
  j.at("key").get_to(data.key);
  j.at("poolAmount").get_to(data.poolAmount);
  j.at("source").get_to(data.source);
}
