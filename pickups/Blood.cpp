#include "pickups/Blood.h"

// Stub: to be completed.
void Blood::Active(const glm::vec3&) {}
engine::Routine Blood::DisableWhenComplete(float) {
  co_return;
}
engine::ParticleSystem* Blood::effect() {
  return nullptr;
}
