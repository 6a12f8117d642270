#pragma once
// Eases the pose's control points back to their rest places after a shot, fast at first and
// slower toward the end, over about 1 / recoverySpeed seconds.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class Transform;
}

class IKRecovery : public engine::Component {
 public:
  IKRecovery() { setReceivesUpdates(false); }

  std::vector<engine::Transform*> iks;  // authored
  std::vector<glm::vec3> savedIks;      // rest local positions, taken on the first frame
  float recoverySpeed = 1.f;

  // Restarts the recovery from wherever the points are.
  void RecoveryIK();

 protected:
  void OnStart() override;
  void OnDisable() override;

 private:
  engine::Routine Recover();
};
