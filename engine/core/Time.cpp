/*
 * Reads the current world's clock, which World::Frame sets as a frame begins, so values hold still
 * during it; each call throws when no world is running.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

float Time::deltaTime() {
  return World::Current().time().deltaTime;
}

float Time::unscaledDeltaTime() {
  return World::Current().time().unscaledDeltaTime;
}
float Time::time() {
  return static_cast<float>(World::Current().time().time);
}
double Time::timeAsDouble() {
  return World::Current().time().time;
}
std::uint64_t Time::frameCount() {
  return World::Current().time().frameCount;
}
float Time::fixedDeltaTime() {
  return World::Current().time().fixedDeltaTime;
}

}  // namespace engine
