#include "engine/core/RoutineScheduler.h"

#include <cassert>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Game time compares with a little slack so that 90 frames of 1/60 s make 1.5 s.
constexpr double kTimeSlack = 1e-6;

}  // namespace

RoutineScheduler::RoutineScheduler() {
  slots_.reserve(256);
  free_.reserve(256);
  frameWaits_.reserve(256);
  frameScratch_.reserve(256);
  endWaits_.reserve(256);
  endScratch_.reserve(256);
}

RoutineScheduler::~RoutineScheduler() {
  StopEverything();
}

std::uint32_t RoutineScheduler::AllocateSlot() {
  if (!free_.empty()) {
    std::uint32_t index = free_.back();
    free_.pop_back();
    return index;
  }
  slots_.emplace_back();
  return static_cast<std::uint32_t>(slots_.size() - 1);
}

std::uint32_t RoutineScheduler::Open(Component& owner, Routine::Handle coroutine) {
  std::uint32_t index = AllocateSlot();
  Slot& slot = slots_[index];
  slot.coroutine = coroutine;
  coroutine.promise().runner = this;
  coroutine.promise().slot = index;
  slot.owner = &owner;
  slot.parent = slot.child = kNoRoutine;
  slot.prevOwned = slot.nextOwned = kNoRoutine;
  slot.inUse = true;
  slot.running = false;
  slot.cancelled = false;
  slot.linked = false;
  ++active_;
  return index;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine) return {};
  if (!owner.isActiveAndEnabled()) {
    Log::Warning("Routine not started: " + owner.name() + " is not active and enabled");
    return {};
  }
  std::uint32_t index = Open(owner, routine.Release());
  Slot& slot = slots_[index];
  // Link at the head of the owner's list.
  slot.nextOwned = owner.routineHead_;
  if (owner.routineHead_ != kNoRoutine) slots_[owner.routineHead_].prevOwned = index;
  owner.routineHead_ = index;
  slot.linked = true;

  RoutineHandle handle{index, slot.generation};
  Resume(index);
  return handle;
}

bool RoutineScheduler::AwaitChild(std::uint32_t parent, Routine child) {
  Component* owner = slots_[parent].owner.get();
  // A routine that has been stopped, or whose owner is gone, starts nothing more; `child`
  // is destroyed unrun and the parent goes on to its next wait, where it ends.
  if (slots_[parent].cancelled || !owner) return false;
  std::uint32_t index = Open(*owner, child.Release());
  slots_[index].parent = parent;
  slots_[parent].child = index;
  if (!Run(index)) return true;
  Finish(index);
  return false;
}

bool RoutineScheduler::Run(std::uint32_t index) {
  Routine::Handle coroutine = slots_[index].coroutine;
  slots_[index].running = true;
  coroutine.resume();
  // The slot vector may have grown while the routine ran; index again.
  Slot& slot = slots_[index];
  slot.running = false;
  if (coroutine.promise().error) {
    try {
      std::rethrow_exception(coroutine.promise().error);
    } catch (const std::exception& e) {
      Log::Error("Routine of " + OwnerName(slot) + " failed: " + e.what());
    } catch (...) {
      Log::Error("Routine of " + OwnerName(slot) + " failed");
    }
    return true;
  }
  return coroutine.done() || slot.cancelled;
}

void RoutineScheduler::Resume(std::uint32_t index) {
  if (Run(index)) End(index);
}

void RoutineScheduler::End(std::uint32_t index) {
  const std::uint32_t parent = slots_[index].parent;
  const std::uint32_t parentGeneration = parent != kNoRoutine ? slots_[parent].generation : 0;
  Finish(index);
  if (parent == kNoRoutine) return;
  // The awaiting routine goes on at once, unless the child's locals stopped it meanwhile.
  const Slot& waiting = slots_[parent];
  if (waiting.inUse && waiting.generation == parentGeneration && !waiting.running &&
      !waiting.cancelled && waiting.child == kNoRoutine)
    Resume(parent);
}

void RoutineScheduler::Unlink(std::uint32_t index) {
  Slot& slot = slots_[index];
  if (!slot.linked) return;
  slot.linked = false;
  if (slot.prevOwned != kNoRoutine)
    slots_[slot.prevOwned].nextOwned = slot.nextOwned;
  else if (Component* owner = slot.owner.get())
    owner->routineHead_ = slot.nextOwned;
  if (slot.nextOwned != kNoRoutine) slots_[slot.nextOwned].prevOwned = slot.prevOwned;
  slot.prevOwned = slot.nextOwned = kNoRoutine;
}

void RoutineScheduler::Finish(std::uint32_t index) {
  {
    // From here on nothing stops, resumes or counts this routine again, whatever the
    // destructors below do.
    Slot& slot = slots_[index];
    slot.cancelled = true;
    Unlink(index);
    if (slot.parent != kNoRoutine) {
      slots_[slot.parent].child = kNoRoutine;
      slot.parent = kNoRoutine;
    }
  }
  // The routine it awaits ends first, as a call stack unwinds.
  if (const std::uint32_t child = slots_[index].child; child != kNoRoutine) {
    slots_[index].child = kNoRoutine;
    slots_[child].parent = kNoRoutine;
    if (slots_[child].running)
      slots_[child].cancelled = true;  // ends at its next wait
    else
      Finish(child);
  }
  Routine::Handle coroutine;
  {
    Slot& slot = slots_[index];
    coroutine = slot.coroutine;
    slot.coroutine = {};
    slot.owner = nullptr;
    slot.inUse = false;
    slot.running = false;
    slot.cancelled = false;
    ++slot.generation;
  }
  free_.push_back(index);
  --active_;
  // Destroying the frame runs the destructors of the routine's locals; done last so that
  // anything they do sees a consistent scheduler.
  if (coroutine) coroutine.destroy();
}

void RoutineScheduler::Cancel(std::uint32_t index) {
  Slot& slot = slots_[index];
  if (slot.running) {
    // It goes on to its next wait and ends there; it leaves the owner's list now, so the
    // owner may even be freed meanwhile.
    slot.cancelled = true;
    Unlink(index);
    return;
  }
  Finish(index);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  Cancel(handle.index);
}

void RoutineScheduler::StopAll(Component& owner) {
  // Mark every routine to end first: the destructors of their locals run as each one ends,
  // and may stop or start routines of this owner, or destroy the owner itself.
  for (std::uint32_t i = owner.routineHead_; i != kNoRoutine;) {
    const std::uint32_t next = slots_[i].nextOwned;
    slots_[i].cancelled = true;
    if (slots_[i].running) Unlink(i);  // ends at its next wait
    i = next;
  }
  // Then end the marked ones, looking each up afresh; routines started meanwhile stay.
  const Ref<Component> alive(&owner);
  while (alive) {
    std::uint32_t i = owner.routineHead_;
    while (i != kNoRoutine && !slots_[i].cancelled) i = slots_[i].nextOwned;
    if (i == kNoRoutine) break;
    Finish(i);
  }
}

void RoutineScheduler::StopEverything() {
  // Awaited children end with their parents.
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    const Slot& slot = slots_[i];
    if (slot.inUse && !slot.running && !slot.cancelled && slot.parent == kNoRoutine) Finish(i);
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (!handle || handle.index >= slots_.size()) return false;
  const Slot& slot = slots_[handle.index];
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
  slot.wakeTime = time_ + static_cast<double>(wait.seconds);
  if (slot.cancelled) return;  // ends as soon as it hands control back
  Entry entry{index, slot.generation};
  if (wait.kind == WaitSpec::Kind::EndOfFrame)
    endWaits_.push_back(entry);
  else
    frameWaits_.push_back(entry);
}

bool RoutineScheduler::Valid(const Entry& entry) const {
  const Slot& slot = slots_[entry.slot];
  return slot.inUse && slot.generation == entry.generation && !slot.running && !slot.cancelled;
}

bool RoutineScheduler::CheckReady(std::uint32_t index) {
  const Slot& slot = slots_[index];
  if (frame_ <= slot.suspendFrame) return false;
  switch (slot.wait.kind) {
    case WaitSpec::Kind::NextFrame:
    case WaitSpec::Kind::EndOfFrame:
      return true;
    case WaitSpec::Kind::Seconds:
      return time_ + kTimeSlack >= slot.wakeTime;
    case WaitSpec::Kind::Predicate:
      break;
  }
  // The predicate is game code and lives in the routine's frame; the routine counts as
  // running meanwhile, so stopping it there cannot destroy the frame under the predicate.
  const WaitSpec wait = slot.wait;
  slots_[index].running = true;
  bool ready = false;
  try {
    ready = wait.check(wait.context);
  } catch (...) {
    slots_[index].running = false;
    throw;
  }
  slots_[index].running = false;
  return ready;
}

void RoutineScheduler::ResumeFrameWaits() {
  frameScratch_.clear();
  frameScratch_.swap(frameWaits_);
  for (std::size_t k = 0; k < frameScratch_.size(); ++k) {
    const Entry entry = frameScratch_[k];
    if (!Valid(entry)) continue;
    bool ready = false;
    try {
      ready = CheckReady(entry.slot);
    } catch (const std::exception& e) {
      Log::Error("Routine wait of " + OwnerName(slots_[entry.slot]) + " failed: " + e.what());
      End(entry.slot);
      continue;
    } catch (...) {
      Log::Error("Routine wait of " + OwnerName(slots_[entry.slot]) + " failed");
      End(entry.slot);
      continue;
    }
    if (slots_[entry.slot].cancelled)  // stopped from inside its own predicate
      Finish(entry.slot);
    else if (ready)
      Resume(entry.slot);
    else
      frameWaits_.push_back(entry);
  }
  frameScratch_.clear();
}

void RoutineScheduler::ResumeEndOfFrame() {
  endScratch_.clear();
  endScratch_.swap(endWaits_);
  for (std::size_t k = 0; k < endScratch_.size(); ++k) {
    const Entry entry = endScratch_[k];
    if (Valid(entry)) Resume(entry.slot);
  }
  endScratch_.clear();
}

std::string RoutineScheduler::OwnerName(const Slot& slot) const {
  if (const Component* owner = slot.owner.get()) return owner->name();
  return "a destroyed object";
}

}  // namespace engine
