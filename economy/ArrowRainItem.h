#pragma once
// Rains arrows on the other team: every arrowRain.delay seconds a volley of
// arrowRain.frequency arrows is fired from the anchors above the buyer's team, for
// arrowRain.duration plus the level times shop.arrowRainDurationPerLevel seconds of play. A
// second use during a rain starts it again at full length.

#include "economy/StockedItem.h"
#include "engine/routine/Routine.h"

class ArrowRainItem final
    : public LevelledItem<ArrowRainItem, &GameData::arrowRainStock, &GameData::arrowRainLevel,
                          &GameConfig::Shop::arrowRainPrice, &GameConfig::Shop::arrowRainMaxLevel,
                          &GameConfig::Shop::arrowRainCostPerLevel> {
 public:
  // The running rain, or an empty handle.
  engine::RoutineHandle currentEffect;

  std::int32_t getItemEffiency() const override;
  bool OnItemUsed() override;

 protected:
  void OnDisable() override;

 private:
  engine::Routine Rain();
  void Volley();
};
