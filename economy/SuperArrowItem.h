#pragma once
// Launches a homing arrow from the player's fighter at the other team; it seeks for
// superArrow.duration plus the level times shop.superArrowDurationPerLevel seconds.

#include "economy/StockedItem.h"

class SuperArrowItem final
    : public LevelledItem<SuperArrowItem, &GameData::superArrowStock, &GameData::superArrowLevel,
                          &GameConfig::Shop::superArrowPrice, &GameConfig::Shop::superArrowMaxLevel,
                          &GameConfig::Shop::superArrowCostPerLevel> {
 public:
  std::int32_t getItemEffiency() const override;
  bool OnItemUsed() override;
};
