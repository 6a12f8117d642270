#pragma once
// Fills the player's fighter's health back up. It has one level and no upgrade.

#include "economy/StockedItem.h"

class HealthItem final
    : public StockedItem<HealthItem, &GameData::healthStock, &GameConfig::Shop::healthPrice> {
 public:
  std::int32_t getItemEffiency() const override;
  std::int32_t getMaxLevel() const override { return 1; }
  std::int32_t getCurrentLevel() const override { return 1; }
  // Not supported: the health item is set up without an upgrade, so nothing asks.
  std::int32_t getUpgradeCost() const override;
  bool OnItemUsed() override;
  void OnUpgradeComplete() override;
};
