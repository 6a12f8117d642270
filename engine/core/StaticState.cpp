#include "engine/core/StaticState.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void StaticState::Register(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
}

void StaticState::ResetAll() {
  // Index loop: a reset may touch another holder for the first time and register it.
  auto& resets = Resets();
  for (size_t i = 0; i < resets.size(); ++i) resets[i]();
}

}  // namespace engine
