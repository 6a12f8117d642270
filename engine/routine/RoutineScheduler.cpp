/*
 * Drives coroutines held in numbered slots. Start fills a slot, links it into its owner's list and
 * resumes it; a wait inside the routine calls Suspend, which queues the slot for one of two
 * passes, and that pass resumes it when due. Finish frees the slot and raises its generation,
 * which makes old handles and queued entries stale. BeginFrame must come before the passes, since
 * waits are judged by its frame number and time.
 */
#include "engine/routine/RoutineScheduler.h"

#include <cassert>
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The newest scheduler is current; each remembers the one before it and puts it back when
// destroyed.
RoutineScheduler* g_current = nullptr;

// Game time compares with a little slack so that 90 frames of 1/60 s make 1.5 s.
constexpr double kTimeSlack = 1e-6;

}  // namespace

RoutineScheduler::RoutineScheduler() : previous_(g_current) {
  g_current = this;
  slots_.reserve(256);
  free_.reserve(256);
  frameWaits_.reserve(256);
  frameScratch_.reserve(256);
  endWaits_.reserve(256);
  endScratch_.reserve(256);
}

RoutineScheduler::~RoutineScheduler() {
  // Routines end while this scheduler is still registered, so destructors of their locals that
  // call Current() can find one.
  StopEverything();
  if (g_current == this) g_current = previous_;
}

RoutineScheduler& RoutineScheduler::Current() {
  if (!g_current) throw std::logic_error("no world is running routines");
  return *g_current;
}

// May grow slots_, so references to slots taken earlier do not survive this call. A reused slot
// keeps its raised generation.
std::uint32_t RoutineScheduler::AllocateSlot() {
  if (!free_.empty()) {
    std::uint32_t index = free_.back();
    free_.pop_back();
    return index;
  }
  slots_.emplace_back();
  return static_cast<std::uint32_t>(slots_.size() - 1);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine) return {};
  if (!owner.isActiveAndEnabled()) {
    Log::Warning("Routine not started: " + owner.name() + " is not active and enabled");
    return {};
  }
  std::uint32_t index = AllocateSlot();
  Slot& slot = slots_[index];
  slot.coroutine = routine.Release();
  slot.coroutine.promise().slot = index;
  slot.owner = &owner;
  slot.inUse = true;
  slot.running = false;
  slot.cancelled = false;
  // Link at the head of the owner's list.
  slot.prevOwned = kNoRoutine;
  slot.nextOwned = owner.routineHead_;
  if (owner.routineHead_ != kNoRoutine) slots_[owner.routineHead_].prevOwned = index;
  owner.routineHead_ = index;
  ++active_;

  // Made before Resume, because the routine may end in its first run and raise the slot's
  // generation; the caller then gets a handle that is already stale.
  RoutineHandle handle{index, slot.generation};
  Resume(index);
  return handle;
}

void RoutineScheduler::Resume(std::uint32_t index) {
  Routine::Handle coroutine = slots_[index].coroutine;
  slots_[index].running = true;
  coroutine.resume();
  // The slot vector may have grown while the routine ran; index again.
  Slot& slot = slots_[index];
  slot.running = false;
  // The error is logged before Finish, which clears the owner and destroys the frame that holds
  // the exception.
  if (coroutine.promise().error) {
    try {
      std::rethrow_exception(coroutine.promise().error);
    } catch (const std::exception& e) {
      Log::Error("Routine of " + slot.owner->name() + " failed: " + e.what());
    } catch (...) {
      Log::Error("Routine of " + slot.owner->name() + " failed");
    }
    Finish(index);
    return;
  }
  // A routine cancelled during its run has now reached its next wait, or its end, and can be
  // destroyed.
  if (coroutine.done() || slot.cancelled) Finish(index);
}

void RoutineScheduler::Unlink(std::uint32_t index) {
  Slot& slot = slots_[index];
  // A slot without a predecessor is the head of the list, so the owner's head moves on instead.
  if (slot.prevOwned != kNoRoutine)
    slots_[slot.prevOwned].nextOwned = slot.nextOwned;
  else if (slot.owner)
    slot.owner->routineHead_ = slot.nextOwned;
  if (slot.nextOwned != kNoRoutine) slots_[slot.nextOwned].prevOwned = slot.prevOwned;
  slot.prevOwned = slot.nextOwned = kNoRoutine;
}

void RoutineScheduler::Finish(std::uint32_t index) {
  // Must come first: unlinking the head needs the slot's owner, which is cleared below.
  Unlink(index);
  Routine::Handle coroutine = slots_[index].coroutine;
  {
    Slot& slot = slots_[index];
    slot.coroutine = {};
    slot.owner = nullptr;
    slot.inUse = false;
    slot.cancelled = false;
    // For example, a handle made at generation 1 no longer matches once the slot is at 2, even if
    // another routine takes the slot.
    ++slot.generation;
  }
  free_.push_back(index);
  --active_;
  // Destroying the frame runs the destructors of the routine's locals; done last so that
  // anything they do sees a consistent scheduler.
  if (coroutine) coroutine.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  Slot& slot = slots_[handle.index];
  if (slot.running) {
    slot.cancelled = true;
    return;
  }
  Finish(handle.index);
}

void RoutineScheduler::StopAll(Component& owner) {
  std::uint32_t index = owner.routineHead_;
  while (index != kNoRoutine) {
    // Read before Finish, which resets the links.
    std::uint32_t next = slots_[index].nextOwned;
    if (slots_[index].running)
      slots_[index].cancelled = true;
    else
      Finish(index);
    index = next;
  }
}

void RoutineScheduler::StopEverything() {
  for (std::uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].inUse && !slots_[i].running) Finish(i);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (!handle || handle.index >= slots_.size()) return false;
  const Slot& slot = slots_[handle.index];
  // A cancelled routine counts as stopped at once, although it may still be executing towards its
  // next wait.
  return slot.inUse && slot.generation == handle.generation && !slot.cancelled;
}

std::size_t RoutineScheduler::CountOwnedBy(const Component& owner) const {
  std::size_t count = 0;
  for (std::uint32_t i = owner.routineHead_; i != kNoRoutine; i = slots_[i].nextOwned)
    if (!slots_[i].cancelled) ++count;
  return count;
}

void RoutineScheduler::Suspend(std::uint32_t index, const WaitSpec& wait) {
  assert(index < slots_.size() && slots_[index].inUse);
  Slot& slot = slots_[index];
  slot.wait = wait;
  slot.suspendFrame = frame_;
  // Counted from the frame's time: 1.5 seconds asked for at 2.0 wakes at the first pass where time
  // reaches 3.5, less the slack.
  slot.wakeTime = time_ + static_cast<double>(wait.seconds);
  if (slot.cancelled) return;  // ends as soon as it hands control back
  Entry entry{index, slot.generation};
  if (wait.kind == WaitSpec::Kind::EndOfFrame)
    endWaits_.push_back(entry);
  else
    frameWaits_.push_back(entry);
}

// Ending a routine leaves its entries queued, so each is checked here before use; the generation
// tells a recycled slot from the one that queued it.
bool RoutineScheduler::Valid(const Entry& entry) const {
  const Slot& slot = slots_[entry.slot];
  return slot.inUse && slot.generation == entry.generation && !slot.running && !slot.cancelled;
}

bool RoutineScheduler::Ready(const Slot& slot) const {
  // At least one frame must pass, so even a wait of 0 seconds made in frame 7 is not ready before
  // frame 8.
  if (frame_ <= slot.suspendFrame) return false;
  switch (slot.wait.kind) {
    case WaitSpec::Kind::NextFrame:
      return true;
    case WaitSpec::Kind::Seconds:
      return time_ + kTimeSlack >= slot.wakeTime;
    case WaitSpec::Kind::Predicate:
      return slot.wait.check(slot.wait.context);
    case WaitSpec::Kind::EndOfFrame:
      return true;
  }
  return true;
}

void RoutineScheduler::ResumeFrameWaits() {
  frameScratch_.clear();
  // Routines resumed below queue new waits while the loop runs. Swapping sends those to the other
  // vector, keeps this iteration valid and reuses both buffers' capacity.
  frameScratch_.swap(frameWaits_);
  for (const Entry& entry : frameScratch_) {
    if (!Valid(entry)) continue;
    bool ready = false;
    // The check of a predicate may throw; that ends its own routine and the pass goes on with the
    // rest.
    try {
      ready = Ready(slots_[entry.slot]);
    } catch (const std::exception& e) {
      Log::Error("Routine wait of " + slots_[entry.slot].owner->name() + " failed: " + e.what());
      Finish(entry.slot);
      continue;
    }
    if (ready)
      Resume(entry.slot);
    else
      frameWaits_.push_back(entry);
  }
  frameScratch_.clear();
}

void RoutineScheduler::ResumeEndOfFrame() {
  endScratch_.clear();
  // A routine that waits for the end of the frame again lands in the fresh list and resumes at the
  // next pass; in one shared list it could keep this loop going for ever.
  endScratch_.swap(endWaits_);
  for (const Entry& entry : endScratch_)
    if (Valid(entry)) Resume(entry.slot);
  endScratch_.clear();
}

}  // namespace engine
