#pragma once

#include "engine/core/Component.h"

struct VoCorountine {
  // Starts `routine` as a frame routine owned by `component`; the handle can stop it.
  static engine::RoutineHandle Invoke(engine::Routine routine, engine::Component& component) {
    return component.StartRoutine(std::move(routine));
  }
};
