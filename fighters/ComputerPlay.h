#pragma once
// The computer's hand on a fighter: it sweeps a drag point from where the opponent stood
// toward a random point of its own body while the launcher follows, releases, pauses, and
// starts the next shot. The aim is thus from that body point toward the opponent, swinging in
// over player.autoAttackDuration; the random point is its only randomness.

#include <vector>

#include "engine/routine/Routine.h"

class Human;
namespace engine {
class Transform;
}  // namespace engine

class ComputerPlay {
 public:
  explicit ComputerPlay(Human& fighter) : fighter_(fighter) {}

  // Gathers the drag points: the active objects below the figure's upper and lower roots;
  // once, at the fighter's first enable.
  void FirstEnable();
  // Starts a new sweep when none is running.
  void AutoPlay();
  // The sweep, the release and the pause; runs on the fighter's platform, so a death ends it.
  engine::Routine AutoDrag();

  const std::vector<engine::Transform*>& dragableUpper() const { return dragableUpper_; }
  const std::vector<engine::Transform*>& dragableLower() const { return dragableLower_; }
  engine::Transform* currentDragPosition() const { return currentDragPosition_; }

 private:
  Human& fighter_;
  std::vector<engine::Transform*> dragableUpper_, dragableLower_;
  engine::Transform* currentDragPosition_ = nullptr;
  bool warnedNoDragPoints_ = false;
};
