/*
 * Checks a progress record field by field and returns a message for the first rule it breaks, in
 * the order score list, money, stocks, levels. The stocks and levels go through small tables that
 * pair each value with the field name used in the message.
 */
#include "persistence/GameDataRules.h"

#include <cstdint>
#include <sstream>

#include "match/GameConfig.h"
#include "persistence/GameData.h"

namespace {

std::string Number(double value) {
  std::ostringstream text;
  // Default stream formatting keeps six significant digits, so -1234567 reads as -1.23457e+06.
  text << value;
  return text.str();
}

}  // namespace

std::optional<std::string> BrokenRecordRule(const GameData& record, const GameConfig* config) {
  if (record.scoreList.size() > kKeptScores)
    return "scoreList holds " + std::to_string(record.scoreList.size()) +
           " scores; the list keeps at most " + std::to_string(kKeptScores);
  // Negating the comparison also rejects NaN, which would slip through a test for money < 0.
  if (!(record.money >= 0)) return "money is " + Number(record.money) + "; it cannot be negative";
  struct Stock {
    const char* name;
    std::int32_t value;
  };
  for (const Stock& stock :
       {Stock{"healthStock", record.healthStock}, Stock{"arrowStock", record.arrowStock},
        Stock{"shieldStock", record.shieldStock}, Stock{"iceStock", record.iceStock},
        Stock{"superArrowStock", record.superArrowStock},
        Stock{"arrowRainStock", record.arrowRainStock}})
    if (stock.value < 0)
      return std::string(stock.name) + " is " + std::to_string(stock.value) +
             "; a stock cannot be negative";
  struct Level {
    const char* name;
    std::int32_t value;
    // A pointer to member lets one loop look up a different maximum for each level, and only once
    // a configuration is known to exist.
    int GameConfig::Shop::*maxLevel;
  };
  for (const Level& level :
       {Level{"arrowLevel", record.arrowLevel, &GameConfig::Shop::arrowMaxLevel},
        Level{"shieldLevel", record.shieldLevel, &GameConfig::Shop::shieldMaxLevel},
        Level{"iceLevel", record.iceLevel, &GameConfig::Shop::iceMaxLevel},
        Level{"superArrowLevel", record.superArrowLevel, &GameConfig::Shop::superArrowMaxLevel},
        Level{"arrowRainLevel", record.arrowRainLevel, &GameConfig::Shop::arrowRainMaxLevel}}) {
    if (level.value < 1)
      return std::string(level.name) + " is " + std::to_string(level.value) + "; levels start at 1";
    if (config && level.value > config->shop.*level.maxLevel)
      return std::string(level.name) + " is " + std::to_string(level.value) +
             "; the highest level is " + std::to_string(config->shop.*level.maxLevel);
  }
  return std::nullopt;
}
