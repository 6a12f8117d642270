#pragma once
// Loads more arrows into the player's launcher: the level times shop.arrowPerLevel, up to the
// launcher's limit.

#include "economy/StockedItem.h"

class ArrowItem final
    : public LevelledItem<ArrowItem, &GameData::arrowStock, &GameData::arrowLevel,
                          &GameConfig::Shop::arrowPrice, &GameConfig::Shop::arrowMaxLevel,
                          &GameConfig::Shop::arrowCostPerLevel> {
 public:
  std::int32_t getItemEffiency() const override;
  bool OnItemUsed() override;
};
