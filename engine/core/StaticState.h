#pragma once
// Static state of game classes (singletons, cached assets, static events) lives for the run.
// Each holder registers how to put it back to its start; a new world does so for all, so
// tests and repeated headless runs in one process each begin from a clean slate.

#include <functional>

namespace engine {

class StaticState {
 public:
  static void Register(std::function<void()> reset);
  static void ResetAll();
};

// Registers `reset` once, the first time the enclosing static is touched.
#define ENGINE_REGISTER_STATIC_RESET(reset_fn)             \
  static const bool engine_static_reset_registered_ = [] { \
    ::engine::StaticState::Register(reset_fn);             \
    return true;                                           \
  }();                                                     \
  (void)engine_static_reset_registered_

}  // namespace engine
