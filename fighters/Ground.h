#pragma once
// One surface of a platform: projectiles nail into it, and it gives them back on Clear.

#include "engine/core/Component.h"

class Ground : public engine::Component {
 public:
  // Gives back every nailed projectile.
  void Clear() {}
  float hitOffset = 0.f;
  bool applyChild = false;
};
