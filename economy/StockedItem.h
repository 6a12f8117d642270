#pragma once
// What the items have in common beyond the flow of Item<T>: a stock field of the progress
// record and a price of the configuration's shop record; and for the upgradable ones a level
// field, a highest level and an upgrade cost per level. The upgrade cost grows with the level:
// at level n the next level costs n times the cost per level.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "economy/Item.h"
#include "match/GameConfig.h"
#include "persistence/GameData.h"

namespace item_detail {

inline const GameConfig::Shop& ShopConfig() {
  return GameConfig::instance()->shop;
}

inline std::int32_t Clamped(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace item_detail

template <typename T, std::int32_t GameData::*Stock, int GameConfig::Shop::*Price>
class StockedItem : public Item<T> {
 public:
  std::int32_t itemPrice() const override { return item_detail::ShopConfig().*Price; }
  std::int32_t getCurrentStock() const override { return GameData::instance().*Stock; }
  void OnItemBuyed() override { GameData::instance().*Stock += 1; }

 protected:
  // One unit out of stock, for a use that took effect.
  static void Spend() { GameData::instance().*Stock -= 1; }
};

template <typename T, std::int32_t GameData::*Stock, std::int32_t GameData::*Level,
          int GameConfig::Shop::*Price, int GameConfig::Shop::*MaxLevel,
          int GameConfig::Shop::*CostPerLevel>
class LevelledItem : public StockedItem<T, Stock, Price> {
 public:
  std::int32_t getMaxLevel() const override { return item_detail::ShopConfig().*MaxLevel; }
  std::int32_t getCurrentLevel() const override { return GameData::instance().*Level; }
  std::int32_t getUpgradeCost() const override {
    return item_detail::Clamped(static_cast<std::int64_t>(item_detail::ShopConfig().*CostPerLevel) *
                                getCurrentLevel());
  }
  void OnUpgradeComplete() override { GameData::instance().*Level += 1; }

 protected:
  // What the levels add: level times `perLevel`, on top of `base`.
  std::int32_t Levelled(std::int64_t base, int GameConfig::Shop::*perLevel) const {
    return item_detail::Clamped(
        base + static_cast<std::int64_t>(item_detail::ShopConfig().*perLevel) * getCurrentLevel());
  }
};
