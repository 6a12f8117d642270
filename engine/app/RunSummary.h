#pragma once
// What a headless run reports in its one-line JSON summary. The engine fills the basics;
// game systems add their own fields (stage, score, kills) by registering a provider.
//
// A provider belongs to the world it was added in: add it while that world runs (a scene
// recipe, a component's hook); it is dropped when that world ends, and another world has its own.
// It may outlive the scene that added it, so it reads scene objects through checked handles. Adding
// a provider under a name already in use replaces it.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class RunSummary {
 public:
  using Provider = std::function<void(nlohmann::ordered_json& summary)>;
  static void AddProvider(std::string name, Provider provider);
  static void Fill(nlohmann::ordered_json& summary);
};

}  // namespace engine
