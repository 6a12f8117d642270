#pragma once
// Raises the player's fighter's shield for shield.duration plus the level times
// shop.shieldDurationPerLevel seconds.

#include "economy/StockedItem.h"

class ShieldItem final
    : public LevelledItem<ShieldItem, &GameData::shieldStock, &GameData::shieldLevel,
                          &GameConfig::Shop::shieldPrice, &GameConfig::Shop::shieldMaxLevel,
                          &GameConfig::Shop::shieldCostPerLevel> {
 public:
  std::int32_t getItemEffiency() const override;
  bool OnItemUsed() override;
};
