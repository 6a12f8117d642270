#pragma once
// Every tuning value of the game, in one configuration asset (assets/resources/GameConfig.json).
// Nothing writes it; readers call GameConfig::instance() at each use and never cache fields.
//
// Materials are named shared materials and backgrounds are named sprites: the asset holds the
// names, and the drawing layer resolves them.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "foundation/EditorSingleton.h"
#include "foundation/RecordFields.h"

class GameConfig : public EditorSingleton<GameConfig> {
 public:
  struct Background {
    std::vector<std::string> backgrounds;
  };

  struct Tags {
    std::string groundTag;
    std::string bodyTag;
    std::string weaponTag;
  };

  struct Game {
    std::string humanMaterial;
    std::string computerMaterial;
    std::vector<engine::Color> computerColors;
    float defaultForce = 0.f;
    float groundSlowSpeed = 0.f;
    float groundNormalSpeed = 0.f;
    float groundFastSpeed = 0.f;
    float modeDuration = 0.f;
    float gameDuration = 0.f;
    int slowSpeedStage = 0;
    int mediumSpeedStage = 0;
    int fastSpeedStage = 0;
    int obstacleTopSpawnAt = 0;
    int obstacleBottomSpawnAt = 0;
    int reviveDuration = 0;
    int maxArrow = 0;
    int computerMaxWeapon = 0;
    int maxComputer = 0;
    int bountyPerKilled = 0;
    int reviveCost = 0;
    int increaseWeaponStage = 0;
    int increaseComputerStage = 0;
    int computerTenisStage = 0;
    int computerGeneradeStage = 0;
    int smallCoinBonus = 0;
    int normalCoinBonus = 0;
    int largeCoinBonus = 0;
    int videoRewardBonus = 0;
    std::string shareText;
    std::string shareSubject;
    std::string rateLink;
    std::string emptyScore;
  };

  struct Bow {
    int maxArrow = 0;
    float minDrag = 0.f;
    float maxStretch = 0.f;
    float stretchPower = 0.f;
    int arrowReuse = 0;
  };

  struct Shield {
    std::string fillProperties;
    float fillSpeed = 0.f;
    float duration = 0.f;
    float reflection = 0.f;
  };

  struct Player {
    std::string fillProperties;
    float autoAttackDuration = 0.f;
    float autoAttackCooldown = 0.f;
    float attackCooldown = 0.f;
    float groupDisableDelay = 0.f;
    float groundDisableDelay = 0.f;
  };

  struct Ice {
    std::string fillProperties;
    float fillSpeed = 0.f;
    float duration = 0.f;
  };

  // The one reference record of the asset: a single instance owned by it.
  struct Spawner {
    float spawnRate = 0.f;
    float spawnDelay = 0.f;
    int minSpawnAmount = 0;
    int maxSpawnAmount = 0;
  };

  struct Shop {
    std::string efficiencyPredicate;
    float startShopDelay = 0.f;
    int healthPrice = 0;
    int arrowPrice = 0;
    int shieldPrice = 0;
    int icePrice = 0;
    int superArrowPrice = 0;
    int arrowRainPrice = 0;
    int arrowMaxLevel = 0;
    int arrowPerLevel = 0;
    int shieldMaxLevel = 0;
    int shieldDurationPerLevel = 0;
    int iceMaxLevel = 0;
    int iceDurationPerLevel = 0;
    int arrowCostPerLevel = 0;
    int shieldCostPerLevel = 0;
    int iceCostPerLevel = 0;
    int superArrowMaxLevel = 0;
    int superArrowDurationPerLevel = 0;
    int superArrowCostPerLevel = 0;
    int arrowRainMaxLevel = 0;
    int arrowRainDurationPerLevel = 0;
    int arrowRainCostPerLevel = 0;
  };

  struct Setting {
    std::string noFlip;
    std::string flip;
    std::string enableAudio;
    std::string disableAudio;
  };

  struct Tenis {
    int maxTenis = 0;
    float minDrag = 0.f;
    float maxStretch = 0.f;
    float stretchPower = 0.f;
    int tenisReuse = 0;
  };

  struct Generade {
    int maxBottle = 0;
    float minDrag = 0.f;
    float maxStretch = 0.f;
    float stretchPower = 0.f;
    int generadeReuse = 0;
  };

  struct SuperArrow {
    int duration = 0;
    float seargTime = 0.f;
    float minAngularRotation = 0.f;
    float maxAngularRotation = 0.f;
    float moveSpeed = 0.f;
  };

  struct ArrowRain {
    int duration = 0;
    int frequency = 0;
    float delay = 0.f;
  };

  struct Quest {
    int killedRequire = 0, killedReward = 0;
    int powerUpPickedRequire = 0, powerUpPickedReward = 0;
    int headshotRequire = 0, headshotReward = 0;
    int twoPlayerRequire = 0, twoPlayerReward = 0;
    int usedItemRequire = 0, usedItemReward = 0;
    int newBestScoreRequire = 0, newBestScoreReward = 0;
    std::string progessSpacing;
    std::string amountPattern;
    std::string rewardText;
    std::string rewardedText;
  };

  GameConfig();

  Background background;
  Tags tag;
  Game game;
  Bow bow;
  Shield shield;
  Player player;
  Ice ice;
  std::unique_ptr<Spawner> spawner;
  Shop shop;
  Setting setting;
  Tenis tenis;
  Generade generade;
  SuperArrow superArrow;
  ArrowRain arrowRain;
  Quest quest;
};

// The asset's JSON: one object per nested record, fields by name, in declared order. Reading
// wants every record and field, whole numbers for ints, floats within range, and the rules of
// GameConfigRules.h; it throws RecordError naming the field and the rule.
void from_json(const nlohmann::json& j, GameConfig& config);
nlohmann::ordered_json ToJson(const GameConfig& config);
