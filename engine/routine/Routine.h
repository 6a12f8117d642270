#pragma once
// Frame routines: C++20 coroutines that run across frames.
//
//   engine::Routine Fade(Sprite& s) {
//     for (float t = 0; t < 1; t += Time::deltaTime()) {
//       s.SetFloat("_Fade", t);
//       co_await engine::EndOfFrame{};
//     }
//   }
//   component.StartRoutine(Fade(sprite));
//
// A Routine is a lazy value: calling the function only makes it; StartRoutine runs it to its
// first wait. Each started routine is bound to the scheduler of its owner's world, and its
// waits go there. Inside a routine the waits of Wait.h can be awaited, and so can another
// routine:
//
//   engine::Routine Turn(Fighter& f) {
//     co_await Drag(f, from, to);   // runs Drag until it ends, then goes on
//     co_await engine::NextFrame{};
//   }
//
// The awaited routine starts at once as a child of the awaiting one, with the same owner, and
// runs to its first wait; if it ends there the awaiting one goes on without a pause. Otherwise
// the awaiting one goes on at the routine point in which the child ends, right after it (a
// child that ends in the next-frame pass resumes its parent in that pass, one that ends at the
// end of the frame resumes it there). Stopping the outer routine, or anything that ends it,
// ends the child first. An exception in the child is logged and ends the child only: the
// awaiting routine goes on as if it had returned.
//
// Keep what the routine needs in its parameters or in the owning component: a lambda's
// captures die with the lambda, before the routine resumes.
//
// Routine frames, awaited ones too, come from a recycling arena, so making, starting and
// awaiting routines during play does not touch the heap once the arena has warmed up.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/routine/RoutineRunner.h"

namespace engine {

inline constexpr std::uint32_t kNoRoutine = 0xffffffffu;

// Names a started routine; stale once the routine has ended.
struct RoutineHandle {
  std::uint32_t index = kNoRoutine;
  std::uint32_t generation = 0;
  explicit operator bool() const { return index != kNoRoutine; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// Marks the types a routine may await.
struct RoutineWait {};

struct ChildRoutineAwaiter;

class Routine {
 public:
  struct promise_type {
    // Set by the runner when the routine starts; the waits register there.
    RoutineRunner* runner = nullptr;
    std::uint32_t slot = kNoRoutine;
    std::exception_ptr error;

    static void* operator new(std::size_t size);
    static void operator delete(void* pointer, std::size_t size) noexcept;

    Routine get_return_object() noexcept {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    template <typename Wait>
    requires std::is_base_of_v<RoutineWait, std::remove_cvref_t<Wait>> Wait &&
        await_transform(Wait&& wait)
    noexcept { return std::forward<Wait>(wait); }
    // Awaiting another routine runs it as a child until it ends.
    ChildRoutineAwaiter await_transform(Routine&& child) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(handle_); }

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct ChildRoutineAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child; }  // an empty routine: nothing to wait for
  // Starts the child; false when it ended at once, so the awaiting routine goes straight on.
  bool await_suspend(Routine::Handle parent);
  void await_resume() const noexcept {}
};

inline ChildRoutineAwaiter Routine::promise_type::await_transform(Routine&& child) noexcept {
  return ChildRoutineAwaiter{std::move(child)};
}

inline bool ChildRoutineAwaiter::await_suspend(Routine::Handle parent) {
  Routine::promise_type& promise = parent.promise();
  return promise.runner->AwaitChild(promise.slot, std::move(child));
}

// The recycling arena behind routine frames (main thread only).
class RoutineArena {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* pointer, std::size_t size) noexcept;
  // Blocks held in the free lists, for tests and diagnostics.
  static std::size_t FreeBlockCount();
};

inline void* Routine::promise_type::operator new(std::size_t size) {
  return RoutineArena::Allocate(size);
}
inline void Routine::promise_type::operator delete(void* pointer, std::size_t size) noexcept {
  RoutineArena::Free(pointer, size);
}

}  // namespace engine
