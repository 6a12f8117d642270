#pragma once
// The states and transitions an Animator runs, shareable between animators (a template's
// asset). A state is a pose: target local positions and rotations of transforms found by
// path below the animator's object ("" is the object itself). Transforms a state does not
// name go back to the pose they had when the animator started.
//
// A transition leaves its state (or any state, with from = "") when all its conditions hold;
// with an exit time it also waits until the state has run that long. It blends into the new
// pose over `duration` seconds. A trigger is used up by the transition it fires.
//
// JSON:
// {"parameters": [{"name": "Drag", "type": "bool"}, {"name": "Hit", "type": "trigger"}],
//  "defaultState": "Idle",
//  "states": [{"name": "Idle"},
//             {"name": "Drawing", "pose": [{"path": "arm", "rotation": 40, "position": [0,1,0]}]}],
//  "transitions": [{"from": "Idle", "to": "Drawing", "duration": 0.1,
//                   "conditions": [{"parameter": "Drag", "when": true}]},
//                  {"from": "Hurt", "to": "Idle", "exitTime": 0.3, "duration": 0.2}]}
// A pose rotation is the angle about z in degrees.

#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine {

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool defaultValue = false;
};

struct PoseTarget {
  std::string path;
  std::optional<glm::vec3> position;
  std::optional<float> rotation;  // degrees about z
};

struct AnimatorState {
  std::string name;
  std::vector<PoseTarget> pose;
};

struct AnimatorCondition {
  std::string parameter;
  bool when = true;  // bools: the value wanted; triggers: must be set
};

struct AnimatorTransition {
  std::string from;  // "" = any state
  std::string to;
  float duration = 0.1f;
  float exitTime = -1.f;  // seconds in the state before it may leave; negative: no wait
  std::vector<AnimatorCondition> conditions;
};

struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;

  int FindState(const std::string& name) const;
  int FindParameter(const std::string& name) const;
};

void from_json(const nlohmann::json& j, AnimatorController& c);

}  // namespace engine
