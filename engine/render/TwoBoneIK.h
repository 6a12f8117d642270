#pragma once
// Poses a two-bone limb (upper arm, forearm, hand) so the hand reaches toward a target, in the
// x-y plane, every frame. Bone lengths are taken from the current pose; a target out of reach
// straightens the limb toward it. `bendPositive` picks the elbow side; `weight` blends from the
// animated pose (0) to the solved one (1).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;

// Solves in the late update, after animation has posed the arm and the game has moved the
// target this frame.
class TwoBoneIK final : public Component {
 public:
  TwoBoneIK() {
    setReceivesUpdates(false);
    setReceivesLateUpdates(true);
  }
  Ref<Transform> upper;   // shoulder joint
  Ref<Transform> lower;   // elbow joint, a child of upper
  Ref<Transform> end;     // hand, a child of lower
  Ref<Transform> target;  // where the hand should go
  bool bendPositive = true;
  float weight = 1.f;

  // Solves once now; false when a transform is missing.
  bool Solve();

 protected:
  void OnLateUpdate() override { Solve(); }
};

}  // namespace engine
