/*
 * Turns a controller's states into blended poses. Bind collects the transforms that the poses
 * name, with their rest pose, and enters the default state. After that each animation frame goes
 * through Advance, which moves the running blend on and then looks for a transition to take; Enter
 * sets up the next blend and Apply writes it. The setters only change values_, which the next
 * Advance reads. values_ runs parallel to the controller's parameters, and state_ indexes its
 * states, with -1 for none.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// currentState returns a reference, so the empty name needs an object that outlives the call.
const std::string kNoState;
}

// Drops everything tied to the old controller before taking values from the new one. When the
// component is not active and enabled, bound_ready_ stays false, which is what OnStart tests
// before binding.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  bound_.clear();
  bound_ready_ = false;
  state_ = -1;
  blending_ = false;
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters) values_.push_back(p.defaultValue);
  if (isActiveAndEnabled()) Bind();
}

void Animator::OnStart() {
  if (controller_ && !bound_ready_) Bind();
}

// The rest pose is whatever the transforms hold at this moment. Targets of all states are
// gathered, not just the default's, so that any state can send back the transforms it does not
// name.
void Animator::Bind() {
  bound_ready_ = true;
  for (const AnimatorState& state : controller_->states)
    for (const PoseTarget& target : state.pose) {
      Transform* t = target.path.empty() ? &transform() : transform().Find(target.path);
      if (!t) {
        Log::Warning("Animator on '" + name() + "': no transform at '" + target.path + "'");
        continue;
      }
      // Several states can name the same transform; one entry each keeps a single rest pose and a
      // single writer per transform.
      auto same = [&](const Bound& b) { return b.transform.get() == t; };
      if (std::find_if(bound_.begin(), bound_.end(), same) != bound_.end()) continue;
      Bound b;
      b.transform = t;
      b.restPosition = t->localPosition();
      b.restRotation = t->localRotation();
      bound_.push_back(b);
    }
  // An unknown default state gives -1, which Enter stores and Advance then treats as nothing to
  // run.
  Enter(controller_->FindState(controller_->defaultState), 0.f);
}

void Animator::Enter(int state, float duration) {
  state_ = state;
  stateTime_ = 0.f;
  if (state < 0) return;
  const AnimatorState& s = controller_->states[static_cast<size_t>(state)];
  for (Bound& b : bound_) {
    Transform* t = b.transform.get();
    if (!t) continue;
    // Blends start from the present values rather than the old state's pose, so a transition that
    // interrupts another blend carries on without a jump.
    b.fromPosition = t->localPosition();
    b.fromRotation = t->localRotation();
    // Rest is the goal unless the pose overrides it. Position and rotation are separate: a target
    // with only a rotation still sends the position back to rest.
    b.toPosition = b.restPosition;
    b.toRotation = b.restRotation;
    for (const PoseTarget& target : s.pose) {
      Transform* named = target.path.empty() ? &transform() : transform().Find(target.path);
      if (named != t) continue;
      if (target.position) b.toPosition = *target.position;
      if (target.rotation) b.toRotation = EulerToQuat({0.f, 0.f, *target.rotation});
    }
  }
  blending_ = true;
  blendTime_ = 0.f;
  blendDuration_ = std::max(duration, 0.f);
  // With no duration the pose is written now instead of at the next Advance, and Apply(1) also
  // clears blending_.
  if (blendDuration_ == 0.f) Apply(1.f);
}

void Animator::Apply(float t) {
  for (Bound& b : bound_)
    if (Transform* tr = b.transform.get()) {
      tr->setLocalPosition(glm::mix(b.fromPosition, b.toPosition, t));
      tr->setLocalRotation(glm::slerp(b.fromRotation, b.toRotation, t));
    }
  if (t >= 1.f) blending_ = false;
}

// True when there are no conditions, leaving only the exit time to hold the transition back. An
// unknown parameter counts as not met, and a trigger ignores `when`.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
  for (const AnimatorCondition& c : transition.conditions) {
    int p = controller_->FindParameter(c.parameter);
    if (p < 0) return false;
    const bool value = values_[static_cast<size_t>(p)];
    if (controller_->parameters[static_cast<size_t>(p)].type == AnimatorParameterType::Trigger) {
      if (!value) return false;
    } else if (value != c.when) {
      return false;
    }
  }
  return true;
}

void Animator::OnAnimate() {
  Advance(gameObject().world().time().deltaTime * speed);
}

void Animator::Advance(float dt) {
  if (!controller_ || state_ < 0) return;
  stateTime_ += dt;
  if (blending_) {
    blendTime_ += dt;
    // With a duration of 0.2 and 0.05 elapsed, t is 0.25. The cap at 1 stops a long frame from
    // overshooting the pose.
    Apply(blendDuration_ > 0.f ? std::min(blendTime_ / blendDuration_, 1.f) : 1.f);
  }
  const std::string& current = controller_->states[static_cast<size_t>(state_)].name;
  // Order matters: the first transition that qualifies is taken, and at most one per call.
  for (const AnimatorTransition& tr : controller_->transitions) {
    if (!tr.from.empty() && tr.from != current) continue;
    // An any-state transition does not re-enter the state it leads to; otherwise it would restart
    // that state on each call while its conditions held.
    if (tr.from.empty() && tr.to == current) continue;
    if (tr.exitTime >= 0.f && stateTime_ < tr.exitTime) continue;
    if (!ConditionsHold(tr)) continue;
    for (const AnimatorCondition& c : tr.conditions) {
      // The index needs no check, since ConditionsHold has already failed for any unknown
      // parameter.
      int p = controller_->FindParameter(c.parameter);
      if (controller_->parameters[static_cast<size_t>(p)].type == AnimatorParameterType::Trigger)
        values_[static_cast<size_t>(p)] = false;
    }
    Enter(controller_->FindState(tr.to), tr.duration);
    break;
  }
}

// A parameter of the wrong type counts as missing. Each name is warned about once, so a call made
// every frame does not flood the log.
int Animator::ParameterOrWarn(const std::string& param, AnimatorParameterType type) const {
  int p = controller_ ? controller_->FindParameter(param) : -1;
  if (p >= 0 && controller_->parameters[static_cast<size_t>(p)].type == type) return p;
  if (std::find(warned_.begin(), warned_.end(), param) == warned_.end()) {
    warned_.push_back(param);
    Log::Warning("Animator on '" + name() + "': no " +
                 (type == AnimatorParameterType::Bool ? "bool" : "trigger") + " parameter '" +
                 param + "'");
  }
  return -1;
}

void Animator::SetBool(const std::string& param, bool value) {
  int p = ParameterOrWarn(param, AnimatorParameterType::Bool);
  if (p >= 0) values_[static_cast<size_t>(p)] = value;
}

bool Animator::GetBool(const std::string& param) const {
  int p = ParameterOrWarn(param, AnimatorParameterType::Bool);
  return p >= 0 && values_[static_cast<size_t>(p)];
}

// The trigger stays set until a transition that lists it fires or ResetTrigger clears it; setting
// it twice counts once.
void Animator::SetTrigger(const std::string& param) {
  int p = ParameterOrWarn(param, AnimatorParameterType::Trigger);
  if (p >= 0) values_[static_cast<size_t>(p)] = true;
}

void Animator::ResetTrigger(const std::string& param) {
  int p = ParameterOrWarn(param, AnimatorParameterType::Trigger);
  if (p >= 0) values_[static_cast<size_t>(p)] = false;
}

const std::string& Animator::currentState() const {
  if (!controller_ || state_ < 0) return kNoState;
  return controller_->states[static_cast<size_t>(state_)].name;
}

}  // namespace engine
