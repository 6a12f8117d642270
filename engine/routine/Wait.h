#pragma once
// What a frame routine can wait for (each registers with the runner its routine runs on):
//
//   co_await NextFrame{};            resumes in the next frame, after the per-frame hooks
//   co_await WaitForSeconds{1.5f};   resumes in the first later frame at which that much game
//                                    time has passed; always at least one frame, also for 0
//   co_await EndOfFrame{};           resumes after this frame is drawn
//   co_await WaitWhile{pred};        resumes, checked each frame, once pred() is false;
//   co_await WaitUntil{pred};        ... once pred() is true. Both go on at once when the
//                                    condition already holds. A routine stopped from inside
//                                    its own predicate ends after the check.
//   co_await SomeRoutine(...);       runs another routine to its end (see Routine.h)

#include <coroutine>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {

struct NextFrame : RoutineWait {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().runner->Suspend(h.promise().slot, WaitSpec::NextFrame());
  }
  void await_resume() const noexcept {}
};

struct EndOfFrame : RoutineWait {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().runner->Suspend(h.promise().slot, WaitSpec::EndOfFrame());
  }
  void await_resume() const noexcept {}
};

struct WaitForSeconds : RoutineWait {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    h.promise().runner->Suspend(h.promise().slot, WaitSpec::Seconds(seconds));
  }
  void await_resume() const noexcept {}
};

namespace detail {
template <typename Predicate, bool kResumeWhen>
struct PredicateWait : RoutineWait {
  explicit PredicateWait(Predicate p) : predicate(std::move(p)) {}
  Predicate predicate;

  static bool Check(void* self) {
    auto* wait = static_cast<PredicateWait*>(self);
    return static_cast<bool>(wait->predicate()) == kResumeWhen;
  }
  bool await_ready() { return static_cast<bool>(predicate()) == kResumeWhen; }
  void await_suspend(Routine::Handle h) {
    h.promise().runner->Suspend(h.promise().slot, WaitSpec::Predicate(&Check, this));
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

template <typename Predicate>
struct WaitWhile : detail::PredicateWait<Predicate, false> {
  explicit WaitWhile(Predicate p) : detail::PredicateWait<Predicate, false>(std::move(p)) {}
};
template <typename Predicate>
WaitWhile(Predicate) -> WaitWhile<Predicate>;

template <typename Predicate>
struct WaitUntil : detail::PredicateWait<Predicate, true> {
  explicit WaitUntil(Predicate p) : detail::PredicateWait<Predicate, true>(std::move(p)) {}
};
template <typename Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

}  // namespace engine
