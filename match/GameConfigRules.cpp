#include "match/GameConfigRules.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "foundation/RecordFields.h"
#include "match/GameConfig.h"

namespace {

constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
// The largest float below 2^31: a duration up to it rounds to a whole number of seconds.
constexpr float kMaxWholeSeconds = 2147483520.f;

std::string Text(int value) {
  return std::to_string(value);
}

std::string Text(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

std::string Because(const char* why) {
  return why ? std::string(" (") + why + ")" : std::string();
}

[[noreturn]] void Fail(const char* path, std::string rule) {
  throw RecordError(path, std::move(rule));
}

template <typename Number>
void AtLeast(const char* path, Number value, Number least, const char* why = nullptr) {
  if (!(value >= least)) Fail(path, "must be at least " + Text(least) + Because(why));
}

void Above(const char* path, float value, float bound, const char* why) {
  if (!(value > bound)) Fail(path, "must be above " + Text(bound) + Because(why));
}

template <typename Number>
void AtLeastField(const char* path, Number value, const char* otherPath, Number other,
                  const char* why = nullptr) {
  if (!(value >= other))
    Fail(path,
         std::string("must be at least ") + otherPath + " (" + Text(other) + ")" + Because(why));
}

template <typename List>
void NotEmpty(const char* path, const List& value, const char* why) {
  if (value.empty()) Fail(path, std::string("must not be empty") + Because(why));
}

void EveryNameSet(const char* path, const std::vector<std::string>& names, const char* why) {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i].empty())
      throw RecordError(std::string(path) + "[" + std::to_string(i) + "]",
                        std::string("must not be empty") + Because(why));
}

void Differ(const char* path, const std::string& value, const char* otherPath,
            const std::string& other) {
  if (value == other)
    Fail(path, std::string("must differ from ") + otherPath + " (the tags tell colliders apart)");
}

void WholeSeconds(const char* path, float seconds) {
  if (seconds > kMaxWholeSeconds)
    Fail(path, "must be at most " + std::to_string(static_cast<std::int64_t>(kMaxWholeSeconds)) +
                   " (it is rounded to whole seconds)");
}

// What an item gives and costs at its highest level must fit a 32-bit whole number.
void FitsAtTopLevel(const char* path, int perLevel, const char* levelPath, int maxLevel,
                    std::int64_t base = 0) {
  const std::int64_t top = base + static_cast<std::int64_t>(perLevel) * maxLevel;
  if (top > kIntMax)
    Fail(path, std::string("is too large: at ") + levelPath + " (" + Text(maxLevel) +
                   ") it exceeds " + std::to_string(kIntMax));
}

std::int64_t Rounded(float seconds) {
  // Not (seconds + 0.5f): from 2^23 on that sum rounds an odd whole number up to the next.
  return std::llround(seconds);
}

}  // namespace

// Names a field both as the file spells it and as the record holds it.
#define FIELD(section, name) #section "." #name, (section).name

void CheckGameConfigRules(const GameConfig& config) {
  const GameConfig::Background& background = config.background;
  const GameConfig::Tags& tag = config.tag;
  const GameConfig::Game& game = config.game;
  const GameConfig::Bow& bow = config.bow;
  const GameConfig::Shield& shield = config.shield;
  const GameConfig::Player& player = config.player;
  const GameConfig::Ice& ice = config.ice;
  const GameConfig::Spawner& spawner = *config.spawner;
  const GameConfig::Shop& shop = config.shop;
  const GameConfig::Tenis& tenis = config.tenis;
  const GameConfig::Generade& generade = config.generade;
  const GameConfig::SuperArrow& superArrow = config.superArrow;
  const GameConfig::ArrowRain& arrowRain = config.arrowRain;
  const GameConfig::Quest& quest = config.quest;

  NotEmpty(FIELD(background, backgrounds), "the menu shows one of them");
  EveryNameSet(FIELD(background, backgrounds), "it names a sprite");

  NotEmpty(FIELD(tag, groundTag), "it marks platforms and obstacles");
  NotEmpty(FIELD(tag, bodyTag), "it marks body parts");
  NotEmpty(FIELD(tag, weaponTag), "it marks projectiles");
  Differ(FIELD(tag, bodyTag), FIELD(tag, groundTag));
  Differ(FIELD(tag, bodyTag), FIELD(tag, weaponTag));
  Differ(FIELD(tag, weaponTag), FIELD(tag, groundTag));

  NotEmpty(FIELD(game, humanMaterial), "it names a material");
  NotEmpty(FIELD(game, computerMaterial), "it names a material");
  NotEmpty(FIELD(game, computerColors), "each computer fighter takes one of them");
  const char* speedWhy = "a negative speed drives the platform past its bounds";
  AtLeast(FIELD(game, groundSlowSpeed), 0.f, speedWhy);
  AtLeast(FIELD(game, groundNormalSpeed), 0.f, speedWhy);
  AtLeast(FIELD(game, groundFastSpeed), 0.f, speedWhy);
  Above(FIELD(game, modeDuration), 0.f, "else a new stage starts every frame");
  Above(FIELD(game, gameDuration), 0.f, "the length of a two-player match");
  WholeSeconds(FIELD(game, gameDuration));
  const char* stageWhy = "stages count from 0";
  AtLeast(FIELD(game, slowSpeedStage), 0, stageWhy);
  AtLeast(FIELD(game, mediumSpeedStage), 0, stageWhy);
  AtLeast(FIELD(game, fastSpeedStage), 0, stageWhy);
  AtLeast(FIELD(game, obstacleTopSpawnAt), 0, stageWhy);
  AtLeast(FIELD(game, obstacleBottomSpawnAt), 0, stageWhy);
  AtLeast(FIELD(game, increaseWeaponStage), 0, stageWhy);
  AtLeast(FIELD(game, computerTenisStage), 0, stageWhy);
  AtLeast(FIELD(game, computerGeneradeStage), 0, stageWhy);
  AtLeast(FIELD(game, increaseComputerStage), 1, "it divides the stage");
  AtLeast(FIELD(game, reviveDuration), 0, "seconds of a count-down");
  const char* loadWhy = "a load starts at 1 and grows until it equals this";
  AtLeast(FIELD(game, maxArrow), 1, loadWhy);
  AtLeast(FIELD(game, computerMaxWeapon), 1, loadWhy);
  AtLeast(FIELD(game, maxComputer), 1, "a match starts with one computer fighter");
  const char* moneyWhy = "money";
  AtLeast(FIELD(game, bountyPerKilled), 0, moneyWhy);
  AtLeast(FIELD(game, reviveCost), 0, moneyWhy);
  AtLeast(FIELD(game, smallCoinBonus), 0, moneyWhy);
  AtLeast(FIELD(game, normalCoinBonus), 0, moneyWhy);
  AtLeast(FIELD(game, largeCoinBonus), 0, moneyWhy);
  AtLeast(FIELD(game, videoRewardBonus), 0, moneyWhy);

  // The launchers: `maxArrow` may be negative (no projectile is loaded then).
  const char* lengthWhy = "a length";
  const char* countWhy = "a count";
  AtLeast(FIELD(bow, minDrag), 0.f, lengthWhy);
  AtLeast(FIELD(bow, maxStretch), 0.f, lengthWhy);
  AtLeast(FIELD(bow, stretchPower), 0.f, "power per unit of drag");
  AtLeast(FIELD(bow, arrowReuse), 0, countWhy);
  AtLeast(FIELD(tenis, minDrag), 0.f, lengthWhy);
  AtLeast(FIELD(tenis, maxStretch), 0.f, lengthWhy);
  AtLeast(FIELD(tenis, stretchPower), 0.f, "power per unit of drag");
  AtLeast(FIELD(tenis, tenisReuse), 0, countWhy);
  AtLeast(FIELD(generade, minDrag), 0.f, lengthWhy);
  AtLeast(FIELD(generade, maxStretch), 0.f, lengthWhy);
  AtLeast(FIELD(generade, stretchPower), 0.f, "power per unit of drag");
  AtLeast(FIELD(generade, generadeReuse), 0, countWhy);

  const char* propertyWhy = "it names the material property that is faded";
  const char* fadeWhy = "else a fade never ends";
  const char* timeWhy = "a duration";
  NotEmpty(FIELD(shield, fillProperties), propertyWhy);
  Above(FIELD(shield, fillSpeed), 0.f, fadeWhy);
  AtLeast(FIELD(shield, duration), 0.f, timeWhy);
  WholeSeconds(FIELD(shield, duration));
  NotEmpty(FIELD(ice, fillProperties), propertyWhy);
  Above(FIELD(ice, fillSpeed), 0.f, fadeWhy);
  AtLeast(FIELD(ice, duration), 0.f, timeWhy);
  WholeSeconds(FIELD(ice, duration));

  NotEmpty(FIELD(player, fillProperties), "it names the health bar's fill property");
  Above(FIELD(player, autoAttackDuration), 0.f, "it divides the frame time");
  AtLeast(FIELD(player, autoAttackCooldown), 0.f, timeWhy);
  AtLeast(FIELD(player, attackCooldown), 0.f, timeWhy);
  AtLeast(FIELD(player, groupDisableDelay), 0.f, timeWhy);
  AtLeast(FIELD(player, groundDisableDelay), 0.f, timeWhy);

  Above(FIELD(spawner, spawnRate), 0.f, "else a wave starts every frame");
  AtLeast(FIELD(spawner, spawnDelay), 0.f, timeWhy);
  AtLeast(FIELD(spawner, minSpawnAmount), 0, countWhy);
  AtLeastField(FIELD(spawner, maxSpawnAmount), FIELD(spawner, minSpawnAmount));
  if (spawner.maxSpawnAmount >= std::numeric_limits<int>::max())
    Fail("spawner.maxSpawnAmount",
         "must be below " + std::to_string(kIntMax) + " (a wave is drawn below one more)");

  NotEmpty(FIELD(shop, efficiencyPredicate), "it is the placeholder replaced in a text");
  AtLeast(FIELD(shop, startShopDelay), 0.f, timeWhy);
  AtLeast(FIELD(shop, healthPrice), 0, moneyWhy);
  AtLeast(FIELD(shop, arrowPrice), 0, moneyWhy);
  AtLeast(FIELD(shop, shieldPrice), 0, moneyWhy);
  AtLeast(FIELD(shop, icePrice), 0, moneyWhy);
  AtLeast(FIELD(shop, superArrowPrice), 0, moneyWhy);
  AtLeast(FIELD(shop, arrowRainPrice), 0, moneyWhy);
  // Per item: its top level, what each level adds (on top of a base) and what it costs.
  struct Item {
    const char* maxLevelPath;
    int maxLevel;
    const char* perLevelPath;
    int perLevel;
    const char* costPath;
    int cost;
    std::int64_t base;
  };
  const Item items[] = {
      {FIELD(shop, arrowMaxLevel), FIELD(shop, arrowPerLevel), FIELD(shop, arrowCostPerLevel), 0},
      {FIELD(shop, shieldMaxLevel), FIELD(shop, shieldDurationPerLevel),
       FIELD(shop, shieldCostPerLevel), Rounded(shield.duration)},
      {FIELD(shop, iceMaxLevel), FIELD(shop, iceDurationPerLevel), FIELD(shop, iceCostPerLevel),
       Rounded(ice.duration)},
      {FIELD(shop, superArrowMaxLevel), FIELD(shop, superArrowDurationPerLevel),
       FIELD(shop, superArrowCostPerLevel), superArrow.duration},
      {FIELD(shop, arrowRainMaxLevel), FIELD(shop, arrowRainDurationPerLevel),
       FIELD(shop, arrowRainCostPerLevel), arrowRain.duration},
  };
  AtLeast(FIELD(superArrow, duration), 0, timeWhy);
  AtLeast(FIELD(arrowRain, duration), 0, timeWhy);
  for (const Item& item : items) {
    AtLeast(item.maxLevelPath, item.maxLevel, 1, "levels start at 1");
    AtLeast(item.perLevelPath, item.perLevel, 0, "what a level adds");
    AtLeast(item.costPath, item.cost, 0, moneyWhy);
    FitsAtTopLevel(item.perLevelPath, item.perLevel, item.maxLevelPath, item.maxLevel, item.base);
    FitsAtTopLevel(item.costPath, item.cost, item.maxLevelPath, item.maxLevel);
  }

  AtLeast(FIELD(superArrow, seargTime), 0.f, timeWhy);
  AtLeast(FIELD(superArrow, minAngularRotation), 0.f, "a turn rate");
  AtLeastField(FIELD(superArrow, maxAngularRotation), FIELD(superArrow, minAngularRotation));
  AtLeast(FIELD(superArrow, moveSpeed), 0.f, "a speed");
  AtLeast(FIELD(arrowRain, frequency), 0, countWhy);
  AtLeast(FIELD(arrowRain, delay), 0.f, timeWhy);

  const char* requireWhy = "it divides the progress bar";
  AtLeast(FIELD(quest, killedRequire), 1, requireWhy);
  AtLeast(FIELD(quest, powerUpPickedRequire), 1, requireWhy);
  AtLeast(FIELD(quest, headshotRequire), 1, requireWhy);
  AtLeast(FIELD(quest, twoPlayerRequire), 1, requireWhy);
  AtLeast(FIELD(quest, usedItemRequire), 1, requireWhy);
  AtLeast(FIELD(quest, newBestScoreRequire), 1, requireWhy);
  AtLeast(FIELD(quest, killedReward), 0, moneyWhy);
  AtLeast(FIELD(quest, powerUpPickedReward), 0, moneyWhy);
  AtLeast(FIELD(quest, headshotReward), 0, moneyWhy);
  AtLeast(FIELD(quest, twoPlayerReward), 0, moneyWhy);
  AtLeast(FIELD(quest, usedItemReward), 0, moneyWhy);
  AtLeast(FIELD(quest, newBestScoreReward), 0, moneyWhy);
  NotEmpty(FIELD(quest, amountPattern), "it is the placeholder replaced in a title");
}

#undef FIELD
