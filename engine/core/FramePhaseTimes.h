#pragma once
// How long each phase of one frame took, for benchmarks that report logic, physics and
// drawing apart. A world writes it at every frame while World::SetPhaseTimes points at it;
// unset, the frame reads no clock.

#include <array>
#include <chrono>
#include <cstddef>

namespace engine {

enum class FramePhase : std::size_t {
  InputAndUi,           // platform input, lifecycle notifications, UI presses
  FixedPhysics,         // every fixed step of the frame
  StartsAndUpdates,     // first-frame hooks, then per-frame hooks
  FrameRoutines,        // routines waiting for the next frame, for seconds or a predicate
  AnimationAndLate,     // animation, then late per-frame hooks
  Draw,                 // the world, the UI and the overlays
  EndOfFrameRoutines,   // routines waiting for the end of the frame
  DestructionAndLoads,  // deferred destruction and requested scene loads
  Count
};

struct FramePhaseTimes {
  using Duration = std::chrono::steady_clock::duration;
  std::array<Duration, static_cast<std::size_t>(FramePhase::Count)> elapsed{};
  int fixedSteps = 0;  // how many fixed physics steps the frame took

  Duration& operator[](FramePhase phase) { return elapsed[static_cast<std::size_t>(phase)]; }
  Duration operator[](FramePhase phase) const { return elapsed[static_cast<std::size_t>(phase)]; }
};

// Used inside World::Frame: one clock read per phase boundary, none without a target.
class FramePhaseClock {
 public:
  explicit FramePhaseClock(FramePhaseTimes* times) : times_(times) {
    if (times_) last_ = std::chrono::steady_clock::now();
  }
  void End(FramePhase phase) {
    if (!times_) return;
    const auto now = std::chrono::steady_clock::now();
    (*times_)[phase] = now - last_;
    last_ = now;
  }
  void FixedSteps(int steps) {
    if (times_) times_->fixedSteps = steps;
  }

 private:
  FramePhaseTimes* times_;
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace engine
