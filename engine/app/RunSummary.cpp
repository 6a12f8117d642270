#include "engine/app/RunSummary.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"

namespace engine {
namespace {
// Providers read the state of the world they were added in; none outlives it.
WorldLocal<std::map<std::string, RunSummary::Provider>> g_providers;

std::map<std::string, RunSummary::Provider>& Providers() {
  return *g_providers;
}
}  // namespace

void RunSummary::AddProvider(std::string name, Provider provider) {
  Providers()[std::move(name)] = std::move(provider);
}

void RunSummary::Fill(nlohmann::ordered_json& summary) {
  for (auto& [name, provider] : Providers()) {
    try {
      provider(summary);
    } catch (const std::exception& e) {
      Log::Error("Summary field " + name + " failed: " + e.what());
    }
  }
}

}  // namespace engine
