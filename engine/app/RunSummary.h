#pragma once
// What a headless run reports in its one-line JSON summary. The engine fills the basics;
// game systems add their own fields (stage, score, kills) by registering a provider.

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
