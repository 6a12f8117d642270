#include "content/MatchSummary.h"

#include <nlohmann/json.hpp>

#include "engine/app/RunSummary.h"
#include "match/ConCreate.h"
#include "services/VoPool.h"

namespace content {
namespace {

int Lent(const char* key) {
  int lent = 0;
  if (const auto* copies = VoPool::Copies(key))
    for (const auto& copy : *copies)
      if (copy && copy->activeSelf()) ++lent;
  return lent;
}

void Fill(nlohmann::ordered_json& summary) {
  const ConCreate* match = ConCreate::instance.get();
  if (!match) return;
  summary["stage"] = match->currentStage;
  summary["numberOfComputers"] = match->numberOfComputers;
  summary["numberOfWeapons"] = match->numberOfWeapons;
  if (!VoPool::initialized()) return;
  nlohmann::ordered_json pools;
  for (const char* key : {"HumanGroup", "ComputerGroup"}) pools[key] = Lent(key);
  summary["pools"] = pools;
}

}  // namespace

void AddMatchSummary() {
  engine::RunSummary::AddProvider("match", Fill);
}

}  // namespace content
