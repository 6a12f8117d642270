#pragma once

#include <string_view>

namespace content {

// The templates of the power-ups ("SmallCoin", "MediumCoin", "LargeCoin", "PArrow", "PShield",
// "Ice" and "Bomb", whose blast a bottle sets off too), of the homing arrow "PSuperArrow", and
// of the effects that end by themselves, "PEffect" (a catch) and "SArrowExplosion" (the end of
// a homing arrow). Each is named after its pool key.
void RegisterPickupTemplates();

// The keys above, in the order the pool asset declares them.
extern const char* const kPickupPoolKeys[10];

// The power-ups that drop in each match scene: the spawner's lists, a kind listed twice
// dropping twice as often. Two players are paid nothing for coins, so none drop there.
extern const std::string_view kSinglePlayerDrops[11];
extern const std::string_view kTwoPlayerDrops[8];

}  // namespace content
