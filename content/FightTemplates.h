#pragma once

namespace content {

// The templates of the fight's pooled things: the projectiles "Arrow", "Tenis" and
// "Generade", and the hit effects "Blood", "HeadShot", "Death", "PickUp" and "Explosion". Each
// is named after its pool key. (The bomb a bottle sets off is a power-up: PickupTemplates.h.)
void RegisterFightTemplates();

// The keys above, in the order the pool asset declares them.
extern const char* const kFightPoolKeys[8];

}  // namespace content
