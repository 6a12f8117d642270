#include "fighters/IKRecovery.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/Wait.h"

void IKRecovery::RecoveryIK() {
  StopAllRoutines();
  StartRoutine(Recover());
}

void IKRecovery::OnStart() {
  savedIks.clear();
  for (engine::Transform* ik : iks) savedIks.push_back(ik ? ik->localPosition() : glm::vec3(0.f));
}

void IKRecovery::OnDisable() {
  StopAllRoutines();
}

// Each step blends from where the points are now, so they move fast at first and slow down;
// the last step (t reaching 1) puts them exactly at rest.
engine::Routine IKRecovery::Recover() {
  float t = 0.f;
  while (t < 1.f) {
    t += engine::Time::deltaTime() * recoverySpeed;
    const float k = std::clamp(t, 0.f, 1.f);
    const size_t n = std::min(iks.size(), savedIks.size());
    for (size_t i = 0; i < n; ++i) {
      if (!iks[i]) continue;
      iks[i]->setLocalPosition(glm::mix(iks[i]->localPosition(), savedIks[i], k));
    }
    co_await engine::EndOfFrame{};
  }
}
