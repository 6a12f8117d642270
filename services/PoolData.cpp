/*
 * Fills a pool declaration from JSON through its RecordTraits field list.
 */
#include "services/PoolData.h"

#include <nlohmann/json.hpp>

void from_json(const nlohmann::json& j, PoolData& data) {
  record_detail::ReadRecord(j, data, "", RecordReading::Strict);
}
