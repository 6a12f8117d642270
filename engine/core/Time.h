#pragma once
// Game time of the running world.

#include <cstdint>

namespace engine {

struct TimeState {
  float deltaTime = 0.f;              // seconds of game time in the current frame (0 paused)
  float unscaledDeltaTime = 0.f;      // seconds of the current frame, paused or not
  double time = 0.0;                  // seconds since the world started, this frame included
  std::uint64_t frameCount = 0;       // 1 in the first frame
  float fixedDeltaTime = 1.f / 60.f;  // the physics step
  double fixedAccumulator = 0.0;      // time not yet stepped by physics
  int maxFixedStepsPerFrame = 8;      // a long frame steps at most this often
};

class Time {
 public:
  static float deltaTime();
  // The frame's real length, also while the application is paused and game time stands.
  static float unscaledDeltaTime();
  static float time();
  static double timeAsDouble();
  static std::uint64_t frameCount();
  static float fixedDeltaTime();
};

}  // namespace engine
