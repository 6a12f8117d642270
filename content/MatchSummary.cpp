#include "content/MatchSummary.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/app/RunSummary.h"
#include "engine/ui/Text.h"
#include "match/ConCreate.h"
#include "match/Group.h"
#include "persistence/GameData.h"
#include "pickups/Bomb.h"
#include "pickups/PowerUpKinds.h"
#include "pickups/Spawner.h"
#include "screens/UISinglePlayer.h"
#include "screens/UITwoPlayer.h"
#include "services/VoPool.h"

namespace content {
namespace {

constexpr std::string_view kPowerUpKinds[] = {
    SmallCoin::kClassName, MediumCoin::kClassName, LargeCoin::kClassName, PArrow::kClassName,
    PShield::kClassName,   Ice::kClassName,        Bomb::kClassName};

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

// A whole amount as an integer, as the record holds it; anything else (a fraction, an amount
// beyond every integer type) as the number it is, never cast into a type that cannot hold it.
nlohmann::ordered_json Amount(double value) {
  constexpr double kBeyondInt64 = 9223372036854775808.0;  // 2^63
  if (value == std::trunc(value) && value >= -kBeyondInt64 && value < kBeyondInt64)
    return static_cast<std::int64_t>(value);
  return value;
}

// How far a record counter moved in this match; two 32-bit counters can be 2^32 apart.
std::int64_t Moved(std::int32_t now, std::int32_t before) {
  return static_cast<std::int64_t>(now) - before;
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

// The power-ups of this world: how many the spawners dropped and how many were caught, in all
// and by kind (whichever side caught them).
nlohmann::ordered_json PowerUps() {
  nlohmann::ordered_json kinds;
  int caught = 0;
  for (std::string_view kind : kPowerUpKinds) {
    int count = 0;
    for (const auto& [name, n] : PowerUp::caught())
      if (name == kind) count = n;
    kinds[std::string(kind)] = count;
    caught += count;
  }
  return {{"dropped", Spawner::dropped()}, {"caught", caught}, {"kinds", kinds}};
}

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
  summary["powerups"] = PowerUps();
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
    summary["kills"] = Moved(data.killed, before.killed);
    summary["headshots"] = Moved(data.headshot, before.headshot);
    summary["money"] = Amount(data.money);
    summary["bestscore"] = Amount(data.bestscore);
    summary["over"] = Shown(screen->gameOverPanel);
  } else if (const UITwoPlayer* two = UITwoPlayer::instance.get()) {
    AddShots(summary, "left", TallyOf(match->groupLeft).all);
    AddShots(summary, "right", TallyOf(match->groupRight).all);
    summary["leftScore"] = two->scoreLeft();
    summary["rightScore"] = two->scoreRight();
    // Each point is a kill of the other side's fighter.
    summary["kills"] = two->scoreLeft() + two->scoreRight();
    summary["headshots"] = Moved(data.headshot, before.headshot);
    summary["money"] = Amount(data.money);
    summary["bestscore"] = Amount(data.bestscore);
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
