#include "pickups/Bomb.h"

// Stub: to be completed.
void Bomb::ActiveEffect(const glm::vec3&, Human*) {}
