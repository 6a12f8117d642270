#pragma once
// Runs frame routines for one world: keeps them in recycled slots, resumes them at the frame
// loop's two routine points, and ends them when asked or when their owner goes. Every routine
// it starts is bound to it, so several worlds can run routines side by side.
//
// A routine that is stopped while it is running (it switched off or destroyed its own object,
// say) goes on to its next wait and ends there; its frame is never destroyed under its own
// feet. The scheduler holds its owner through a checked handle and lets go of the owner's list
// at once, so the owner may be freed meanwhile; the routine itself must not touch it then.
//
// Stopping and starting routines from the destructors of a routine's locals (they run when
// its frame is destroyed) is safe at any moment, also while a wait list or StopAll is under
// way: a routine started then is not one of the routines that StopAll ends.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {

class Component;

class RoutineScheduler final : public RoutineRunner {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  // Routines started on the owner that have not ended; awaited children are not counted.
  std::size_t CountOwnedBy(const Component& owner) const;
  // Every routine frame alive, awaited children included.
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

  // Called by the awaitables of Wait.h and Routine.h.
  void Suspend(std::uint32_t slot, const WaitSpec& wait) override;
  bool AwaitChild(std::uint32_t parent, Routine child) override;

 private:
  struct Slot {
    Routine::Handle coroutine;
    Ref<Component> owner;  // empty once the owner is destroyed, perhaps while this runs
    std::uint32_t generation = 1;
    std::uint32_t prevOwned = kNoRoutine;  // the owner's list of started routines
    std::uint32_t nextOwned = kNoRoutine;
    std::uint32_t parent = kNoRoutine;  // the routine awaiting this one
    std::uint32_t child = kNoRoutine;   // the routine this one awaits
    WaitSpec wait;
    std::uint64_t suspendFrame = 0;
    double wakeTime = 0.0;
    bool inUse = false;
    bool running = false;
    bool cancelled = false;  // stopped: ends at its next wait, or is being ended
    bool linked = false;     // in the owner's list
  };
  struct Entry {
    std::uint32_t slot;
    std::uint32_t generation;
  };

  std::uint32_t AllocateSlot();
  std::uint32_t Open(Component& owner, Routine::Handle coroutine);
  bool Run(std::uint32_t slot);  // true when the routine is over and must be finished
  void Resume(std::uint32_t slot);
  void End(std::uint32_t slot);
  void Finish(std::uint32_t slot);
  void Cancel(std::uint32_t slot);
  void Unlink(std::uint32_t slot);
  bool CheckReady(std::uint32_t slot);
  bool Valid(const Entry& entry) const;
  std::string OwnerName(const Slot& slot) const;

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<Entry> frameWaits_, frameScratch_;
  std::vector<Entry> endWaits_, endScratch_;
  std::uint64_t frame_ = 0;
  double time_ = 0.0;
  std::size_t active_ = 0;
};

}  // namespace engine
