#include "fighters/ComputerPlay.h"

#include <algorithm>
#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/Wait.h"
#include "fighters/Human.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"

namespace {

// The transforms of the active objects below `root`, depth first in child order, without
// `root` itself.
void CollectActiveBelow(const engine::Transform& root, std::vector<engine::Transform*>& out) {
  for (engine::Transform* child : root.children()) {
    if (!child || !child->gameObject().activeInHierarchy()) continue;
    out.push_back(child);
    CollectActiveBelow(*child, out);
  }
}

}  // namespace

void ComputerPlay::FirstEnable() {
  dragableLower_.clear();
  dragableUpper_.clear();
  if (fighter_.lower) CollectActiveBelow(*fighter_.lower, dragableLower_);
  if (fighter_.upper) CollectActiveBelow(*fighter_.upper, dragableUpper_);
}

void ComputerPlay::AutoPlay() {
  if (fighter_.currentState != AutoPlayState::BeginDrag) return;
  // An opponent at or above the fighter is aimed at from a point of the lower body.
  const std::vector<engine::Transform*>& points =
      fighter_.dragStart().y >= fighter_.transform().position().y ? dragableLower_ : dragableUpper_;
  if (points.empty()) {
    if (!warnedNoDragPoints_)
      engine::Log::Warning(fighter_.gameObject().name() +
                           ": the computer has no drag points to aim from");
    warnedNoDragPoints_ = true;
    return;
  }
  currentDragPosition_ =
      points[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(points.size())))];
  fighter_.currentState = AutoPlayState::OnDrag;
  fighter_.routineHost().StartRoutine(AutoDrag());
}

engine::Routine ComputerPlay::AutoDrag() {
  float t = 0.f;
  const glm::vec3 from = fighter_.dragStart();  // the sweep begins where the opponent stood last
  while (t < 1.f) {
    if (Human* target = fighter_.opponent()) fighter_.setDragStart(target->transform().position());
    const float duration = GameConfig::instance()->player.autoAttackDuration;
    t = duration > 0.f ? t + engine::Time::deltaTime() / duration : 1.f;
    const glm::vec3 to = currentDragPosition_ ? currentDragPosition_->position() : from;
    const float k = std::clamp(t, 0.f, 1.f);
    fighter_.OnDrag(from + (to - from) * k);
    while (true) {
      const std::function<bool()>& gameOver = ConCreate::isGameOver.get();
      if (!gameOver || !gameOver()) break;
      co_await engine::NextFrame{};
    }
    co_await engine::EndOfFrame{};
  }
  // A freeze lets the sweep go on but keeps the shot.
  if (!fighter_.isFreezen) fighter_.Release();
  co_await engine::WaitForSeconds{GameConfig::instance()->player.autoAttackCooldown};
  fighter_.currentState = AutoPlayState::BeginDrag;
}
