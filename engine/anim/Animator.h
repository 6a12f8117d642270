#pragma once
// Runs an AnimatorController on its object: bool parameters and triggers pick the state, and
// the state's pose is blended in over the transition's duration. The animator writes the
// transforms only while a blend runs, so code that moves the same transforms afterwards (an
// IK solver, a drag) keeps its changes until the next transition. Disabled, it does nothing.

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Animator final : public Component {
 public:
  Animator() {
    setReceivesUpdates(false);
    setReceivesAnimation(true);
  }
  std::shared_ptr<const AnimatorController> controller() const { return controller_; }
  // Binds the controller's paths below this object and enters its default state at once.
  void setController(std::shared_ptr<const AnimatorController> controller);

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);

  // Name of the current state ("" without a controller).
  const std::string& currentState() const;
  bool IsInState(const std::string& name) const { return currentState() == name; }
  bool isBlending() const { return blending_; }
  float stateTime() const { return stateTime_; }
  float speed = 1.f;

  // Advances by `dt` seconds (the frame calls this with the frame time).
  void Advance(float dt);

 protected:
  void OnStart() override;
  void OnAnimate() override;

 private:
  struct Bound {
    Ref<Transform> transform;
    glm::vec3 restPosition{0.f};
    glm::quat restRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 fromPosition{0.f}, toPosition{0.f};
    glm::quat fromRotation{1.f, 0.f, 0.f, 0.f}, toRotation{1.f, 0.f, 0.f, 0.f};
  };
  void Bind();
  void Enter(int state, float duration);
  void Apply(float t);
  bool ConditionsHold(const AnimatorTransition& transition) const;
  int ParameterOrWarn(const std::string& name, AnimatorParameterType type) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<bool> values_;
  std::vector<Bound> bound_;
  bool bound_ready_ = false;
  int state_ = -1;
  float stateTime_ = 0.f;
  bool blending_ = false;
  float blendTime_ = 0.f, blendDuration_ = 0.f;
  mutable std::vector<std::string> warned_;
};

}  // namespace engine
