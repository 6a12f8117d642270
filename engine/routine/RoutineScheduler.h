#pragma once
// Runs frame routines for one world: keeps them in recycled slots, resumes them at the frame
// loop's two routine points, and ends them when asked or when their owner goes.
//
// A routine that is stopped while it is running (it switched off its own object, say) goes on
// to its next wait and ends there; its frame is never destroyed under its own feet.

#include <cstdint>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Component;

struct WaitSpec {
  enum class Kind : std::uint8_t { NextFrame, Seconds, Predicate, EndOfFrame };
  Kind kind = Kind::NextFrame;
  float seconds = 0.f;
  bool (*check)(void*) = nullptr;  // Predicate: true when the routine may go on
  void* context = nullptr;

  static WaitSpec NextFrame() { return {}; }
  static WaitSpec EndOfFrame() { return {Kind::EndOfFrame}; }
  static WaitSpec Seconds(float s) { return {Kind::Seconds, s}; }
  static WaitSpec Predicate(bool (*c)(void*), void* ctx) { return {Kind::Predicate, 0.f, c, ctx}; }
};

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // The scheduler of the running world; waits register with it.
  static RoutineScheduler& Current();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t CountOwnedBy(const Component& owner) const;
  std::size_t activeCount() const { return active_; }

  // The frame loop tells the scheduler where it is before resuming anything.
  void BeginFrame(std::uint64_t frame, double time) {
    frame_ = frame;
    time_ = time;
  }
  void ResumeFrameWaits();  // next frame, seconds, predicates
  void ResumeEndOfFrame();

  // Ends every routine at once (world shutdown).
  void StopEverything();

  // Called by the awaitables of Wait.h.
  void Suspend(std::uint32_t slot, const WaitSpec& wait);

 private:
  struct Slot {
    Routine::Handle coroutine;
    Component* owner = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t prevOwned = kNoRoutine;
    std::uint32_t nextOwned = kNoRoutine;
    WaitSpec wait;
    std::uint64_t suspendFrame = 0;
    double wakeTime = 0.0;
    bool inUse = false;
    bool running = false;
    bool cancelled = false;
  };
  struct Entry {
    std::uint32_t slot;
    std::uint32_t generation;
  };

  std::uint32_t AllocateSlot();
  void Resume(std::uint32_t slot);
  void Finish(std::uint32_t slot);
  void Unlink(std::uint32_t slot);
  bool Ready(const Slot& slot) const;
  bool Valid(const Entry& entry) const;

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<Entry> frameWaits_, frameScratch_;
  std::vector<Entry> endWaits_, endScratch_;
  std::uint64_t frame_ = 0;
  double time_ = 0.0;
  std::size_t active_ = 0;
  RoutineScheduler* previous_ = nullptr;
};

}  // namespace engine
