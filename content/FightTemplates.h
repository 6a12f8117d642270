#pragma once

namespace content {

// The templates of the fight's pooled things: the projectiles "Arrow", "Tenis" and
// "Generade", the hit effects "Blood", "HeadShot", "Death", "PickUp" and "Explosion", and the
// "Bomb" whose blast a bottle sets off. Each is named after its pool key.
void RegisterFightTemplates();

// The keys above, in the order the pool asset declares them.
extern const char* const kFightPoolKeys[9];

}  // namespace content
