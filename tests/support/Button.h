#pragma once
// A button of the running scene: calls `act` once, from an update, as a pressed button's
// handler runs inside a frame.

#include <functional>
#include <utility>

#include "engine/core/Component.h"

namespace testing_support {

struct Button : engine::Component {
  std::function<void()> act;
  void OnUpdate() override {
    if (act) std::exchange(act, nullptr)();
  }
};

}  // namespace testing_support
