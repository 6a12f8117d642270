#pragma once
// What a started routine's waits register with: the runner that started it (its world's
// scheduler, engine/core/RoutineScheduler.h). Routines and their awaitables know only this,
// so they need nothing of the objects that own them.

#include <cstdint>

namespace engine {

class Routine;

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

class RoutineRunner {
 public:
  // The routine in `slot` hands control back until `wait` is over.
  virtual void Suspend(std::uint32_t slot, const WaitSpec& wait) = 0;
  // Starts `child` for the routine in `parent` to await; false when it ended at once.
  virtual bool AwaitChild(std::uint32_t parent, Routine child) = 0;

 protected:
  ~RoutineRunner() = default;
};

}  // namespace engine
