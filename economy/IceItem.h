#pragma once
// Freezes the other team's fighter for ice.duration plus the level times
// shop.iceDurationPerLevel seconds.

#include "economy/StockedItem.h"

class IceItem final
    : public LevelledItem<IceItem, &GameData::iceStock, &GameData::iceLevel,
                          &GameConfig::Shop::icePrice, &GameConfig::Shop::iceMaxLevel,
                          &GameConfig::Shop::iceCostPerLevel> {
 public:
  std::int32_t getItemEffiency() const override;
  bool OnItemUsed() override;
};
