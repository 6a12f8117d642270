/*
 * Finds states and parameters by name and builds a controller from JSON. States are read before
 * transitions because each transition's ends are checked against them. Bad values throw
 * std::invalid_argument, while missing required keys and wrong JSON types throw the JSON library's
 * own exceptions.
 */
#include "engine/anim/AnimatorController.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

// Returns the first match, so a later state with a duplicate name is never found; -1 means none.
int AnimatorController::FindState(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

void from_json(const nlohmann::json& j, AnimatorController& c) {
  // Starting from an empty controller keeps old entries out when the object is reused. If parsing
  // throws, `c` is left partly filled.
  c = AnimatorController{};
  for (const auto& p : j.value("parameters", nlohmann::json::array())) {
    AnimatorParameter param;
    param.name = p.at("name").get<std::string>();
    const std::string type = p.value("type", "bool");
    if (type == "bool")
      param.type = AnimatorParameterType::Bool;
    else if (type == "trigger")
      param.type = AnimatorParameterType::Trigger;
    else
      throw std::invalid_argument("parameter '" + param.name +
                                  "': type must be bool or trigger, not '" + type + "'");
    param.defaultValue = p.value("default", false);
    c.parameters.push_back(std::move(param));
  }
  // Unlike parameters and transitions, "states" must be present, though its list may be empty.
  for (const auto& s : j.at("states")) {
    AnimatorState state;
    state.name = s.at("name").get<std::string>();
    for (const auto& t : s.value("pose", nlohmann::json::array())) {
      PoseTarget target;
      target.path = t.value("path", "");
      if (t.contains("position")) {
        auto v = t.at("position").get<std::vector<float>>();
        // Checked before the three elements are indexed below.
        if (v.size() != 3)
          throw std::invalid_argument("state '" + state.name + "': position needs 3 numbers");
        target.position = glm::vec3(v[0], v[1], v[2]);
      }
      // A missing position or rotation stays an empty optional, which differs from zero: the
      // Animator then uses the rest value.
      if (t.contains("rotation")) target.rotation = t.at("rotation").get<float>();
      state.pose.push_back(std::move(target));
    }
    c.states.push_back(std::move(state));
  }
  // File order is kept, and it decides which transition wins when several could fire.
  for (const auto& t : j.value("transitions", nlohmann::json::array())) {
    AnimatorTransition tr;
    tr.from = t.value("from", "");
    tr.to = t.at("to").get<std::string>();
    tr.duration = t.value("duration", 0.1f);
    tr.exitTime = t.value("exitTime", -1.f);
    for (const auto& cond : t.value("conditions", nlohmann::json::array()))
      tr.conditions.push_back({cond.at("parameter").get<std::string>(), cond.value("when", true)});
    if (c.FindState(tr.to) < 0)
      throw std::invalid_argument("transition to unknown state '" + tr.to + "'");
    if (!tr.from.empty() && c.FindState(tr.from) < 0)
      throw std::invalid_argument("transition from unknown state '" + tr.from + "'");
    c.transitions.push_back(std::move(tr));
  }
  // Without "defaultState" the first listed state is used. With no states at all the name is not
  // checked.
  c.defaultState =
      j.value("defaultState", c.states.empty() ? std::string() : c.states.front().name);
  if (!c.states.empty() && c.FindState(c.defaultState) < 0)
    throw std::invalid_argument("unknown default state '" + c.defaultState + "'");
}

}  // namespace engine
