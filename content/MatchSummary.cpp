#include "content/MatchSummary.h"

#include <cmath>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/RunSummary.h"
#include "engine/ui/Text.h"
#include "match/ConCreate.h"
#include "match/Group.h"
#include "persistence/GameData.h"
#include "screens/UISinglePlayer.h"
#include "screens/UITwoPlayer.h"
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

bool Shown(const engine::GameObject* panel) {
  return panel && panel->activeSelf();
}

std::int64_t Whole(double value) {
  return static_cast<std::int64_t>(std::floor(value));
}

// Seconds to the millisecond.
double Rounded(double seconds) {
  return std::round(seconds * 1000.0) / 1000.0;
}

// The record's kill counts when the match began: the summary tells this match's.
struct Counts {
  std::int32_t killed = 0;
  std::int32_t headshot = 0;
};

// The shots and hits of one side, under names that start with `side`.
void AddShots(nlohmann::ordered_json& summary, const std::string& side, const ShotCount& count) {
  summary[side + "Shots"] = count.shots;
  summary[side + "Hits"] = count.hits;
}

const FightTally& TallyOf(const Group* team) {
  static const FightTally none;
  return team ? team->tally() : none;
}

void Fill(nlohmann::ordered_json& summary, const Counts& before) {
  const ConCreate* match = ConCreate::instance.get();
  if (!match) return;
  summary["stage"] = match->currentStage;
  summary["numberOfComputers"] = match->numberOfComputers;
  summary["numberOfWeapons"] = match->numberOfWeapons;
  if (VoPool::initialized()) {
    nlohmann::ordered_json pools;
    for (const char* key : {"HumanGroup", "ComputerGroup"}) pools[key] = Lent(key);
    summary["pools"] = pools;
  }
  const GameData& data = GameData::instance();
  if (const UISinglePlayer* screen = UISinglePlayer::instance.get()) {
    const FightTally& player = TallyOf(screen->playerGroup);
    const FightTally& computer = TallyOf(screen->computerGroup);
    AddShots(summary, "player", player.all);
    AddShots(summary, "computer", computer.all);
    summary["firstDeath"] =
        player.firstLoss ? nlohmann::ordered_json(Rounded(*player.firstLoss)) : nullptr;
    nlohmann::ordered_json first;
    AddShots(first, "player", player.firstStage);
    AddShots(first, "computer", computer.firstStage);
    summary["stage0"] = first;
    summary["score"] = screen->score();
    // The record counts the computer fighters killed, and those killed by the head.
    summary["kills"] = data.killed - before.killed;
    summary["headshots"] = data.headshot - before.headshot;
    summary["money"] = Whole(data.money);
    summary["bestscore"] = Whole(data.bestscore);
    summary["over"] = Shown(screen->gameOverPanel);
  } else if (const UITwoPlayer* two = UITwoPlayer::instance.get()) {
    AddShots(summary, "left", TallyOf(match->groupLeft).all);
    AddShots(summary, "right", TallyOf(match->groupRight).all);
    summary["leftScore"] = two->scoreLeft();
    summary["rightScore"] = two->scoreRight();
    // Each point is a kill of the other side's fighter.
    summary["kills"] = two->scoreLeft() + two->scoreRight();
    summary["headshots"] = data.headshot - before.headshot;
    summary["money"] = Whole(data.money);
    summary["bestscore"] = Whole(data.bestscore);
    summary["over"] = Shown(two->gameOverPanel);
    summary["clock"] = two->timer ? two->timer->text() : std::string();
  }
}

}  // namespace

void AddMatchSummary() {
  const GameData& data = GameData::instance();
  const Counts before{data.killed, data.headshot};
  engine::RunSummary::AddProvider(
      "match", [before](nlohmann::ordered_json& summary) { Fill(summary, before); });
}

}  // namespace content
