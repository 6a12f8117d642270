#pragma once
// The field lists of the configuration records, for reading, writing and overriding them.

#include <tuple>

#include "foundation/RecordFields.h"
#include "match/GameConfig.h"

template <>
struct RecordTraits<GameConfig::Background> {
  static constexpr auto fields() {
    return std::tuple{VO_FIELD(GameConfig::Background, backgrounds)};
  }
};

template <>
struct RecordTraits<GameConfig::Tags> {
  static constexpr auto fields() {
    return std::tuple{VO_FIELD(GameConfig::Tags, groundTag), VO_FIELD(GameConfig::Tags, bodyTag),
                      VO_FIELD(GameConfig::Tags, weaponTag)};
  }
};

template <>
struct RecordTraits<GameConfig::Game> {
  static constexpr auto fields() {
    return std::tuple{VO_FIELD(GameConfig::Game, humanMaterial),
                      VO_FIELD(GameConfig::Game, computerMaterial),
                      VO_FIELD(GameConfig::Game, computerColors),
                      VO_FIELD(GameConfig::Game, defaultForce),
                      VO_FIELD(GameConfig::Game, groundSlowSpeed),
                      VO_FIELD(GameConfig::Game, groundNormalSpeed),
                      VO_FIELD(GameConfig::Game, groundFastSpeed),
                      VO_FIELD(GameConfig::Game, modeDuration),
                      VO_FIELD(GameConfig::Game, gameDuration),
                      VO_FIELD(GameConfig::Game, slowSpeedStage),
                      VO_FIELD(GameConfig::Game, mediumSpeedStage),
                      VO_FIELD(GameConfig::Game, fastSpeedStage),
                      VO_FIELD(GameConfig::Game, obstacleTopSpawnAt),
                      VO_FIELD(GameConfig::Game, obstacleBottomSpawnAt),
                      VO_FIELD(GameConfig::Game, reviveDuration),
                      VO_FIELD(GameConfig::Game, maxArrow),
                      VO_FIELD(GameConfig::Game, computerMaxWeapon),
                      VO_FIELD(GameConfig::Game, maxComputer),
                      VO_FIELD(GameConfig::Game, bountyPerKilled),
                      VO_FIELD(GameConfig::Game, reviveCost),
                      VO_FIELD(GameConfig::Game, increaseWeaponStage),
                      VO_FIELD(GameConfig::Game, increaseComputerStage),
                      VO_FIELD(GameConfig::Game, computerTenisStage),
                      VO_FIELD(GameConfig::Game, computerGeneradeStage),
                      VO_FIELD(GameConfig::Game, smallCoinBonus),
                      VO_FIELD(GameConfig::Game, normalCoinBonus),
                      VO_FIELD(GameConfig::Game, largeCoinBonus),
                      VO_FIELD(GameConfig::Game, videoRewardBonus),
                      VO_FIELD(GameConfig::Game, shareText),
                      VO_FIELD(GameConfig::Game, shareSubject),
                      VO_FIELD(GameConfig::Game, rateLink),
                      VO_FIELD(GameConfig::Game, emptyScore)};
  }
};

template <>
struct RecordTraits<GameConfig::Bow> {
  static constexpr auto fields() {
    return std::tuple{VO_FIELD(GameConfig::Bow, maxArrow), VO_FIELD(GameConfig::Bow, minDrag),
                      VO_FIELD(GameConfig::Bow, maxStretch),
                      VO_FIELD(GameConfig::Bow, stretchPower),
                      VO_FIELD(GameConfig::Bow, arrowReuse)};
  }
};

template <>
struct RecordTraits<GameConfig::Shield> {
  static constexpr auto fields() {
    return std::tuple{
        VO_FIELD(GameConfig::Shield, fillProperties), VO_FIELD(GameConfig::Shield, fillSpeed),
        VO_FIELD(GameConfig::Shield, duration), VO_FIELD(GameConfig::Shield, reflection)};
  }
};

template <>
struct RecordTraits<GameConfig::Player> {
  static constexpr auto fields() {
    return std::tuple{VO_FIELD(GameConfig::Player, fillProperties),
                      VO_FIELD(GameConfig::Player, autoAttackDuration),
                      VO_FIELD(GameConfig::Player, autoAttackCooldown),
                      VO_FIELD(GameConfig::Player, attackCooldown),
                      VO_FIELD(GameConfig::Player, groupDisableDelay),
                      VO_FIELD(GameConfig::Player, groundDisableDelay)};
  }
};

template <>
struct RecordTraits<GameConfig::Ice> {
  static constexpr auto fields() {
    return std::tuple{VO_FIELD(GameConfig::Ice, fillProperties),
                      VO_FIELD(GameConfig::Ice, fillSpeed), VO_FIELD(GameConfig::Ice, duration)};
  }
};

template <>
struct RecordTraits<GameConfig::Spawner> {
  static constexpr auto fields() {
    return std::tuple{VO_FIELD(GameConfig::Spawner, spawnRate),
                      VO_FIELD(GameConfig::Spawner, spawnDelay),
                      VO_FIELD(GameConfig::Spawner, minSpawnAmount),
                      VO_FIELD(GameConfig::Spawner, maxSpawnAmount)};
  }
};

template <>
struct RecordTraits<GameConfig::Shop> {
  static constexpr auto fields() {
    return std::tuple{VO_FIELD(GameConfig::Shop, efficiencyPredicate),
                      VO_FIELD(GameConfig::Shop, startShopDelay),
                      VO_FIELD(GameConfig::Shop, healthPrice),
                      VO_FIELD(GameConfig::Shop, arrowPrice),
                      VO_FIELD(GameConfig::Shop, shieldPrice),
                      VO_FIELD(GameConfig::Shop, icePrice),
                      VO_FIELD(GameConfig::Shop, superArrowPrice),
                      VO_FIELD(GameConfig::Shop, arrowRainPrice),
                      VO_FIELD(GameConfig::Shop, arrowMaxLevel),
                      VO_FIELD(GameConfig::Shop, arrowPerLevel),
                      VO_FIELD(GameConfig::Shop, shieldMaxLevel),
                      VO_FIELD(GameConfig::Shop, shieldDurationPerLevel),
                      VO_FIELD(GameConfig::Shop, iceMaxLevel),
                      VO_FIELD(GameConfig::Shop, iceDurationPerLevel),
                      VO_FIELD(GameConfig::Shop, arrowCostPerLevel),
                      VO_FIELD(GameConfig::Shop, shieldCostPerLevel),
                      VO_FIELD(GameConfig::Shop, iceCostPerLevel),
                      VO_FIELD(GameConfig::Shop, superArrowMaxLevel),
                      VO_FIELD(GameConfig::Shop, superArrowDurationPerLevel),
                      VO_FIELD(GameConfig::Shop, superArrowCostPerLevel),
                      VO_FIELD(GameConfig::Shop, arrowRainMaxLevel),
                      VO_FIELD(GameConfig::Shop, arrowRainDurationPerLevel),
                      VO_FIELD(GameConfig::Shop, arrowRainCostPerLevel)};
  }
};

template <>
struct RecordTraits<GameConfig::Setting> {
  static constexpr auto fields() {
    return std::tuple{VO_FIELD(GameConfig::Setting, noFlip), VO_FIELD(GameConfig::Setting, flip),
                      VO_FIELD(GameConfig::Setting, enableAudio),
                      VO_FIELD(GameConfig::Setting, disableAudio)};
  }
};

template <>
struct RecordTraits<GameConfig::Tenis> {
  static constexpr auto fields() {
    return std::tuple{VO_FIELD(GameConfig::Tenis, maxTenis), VO_FIELD(GameConfig::Tenis, minDrag),
                      VO_FIELD(GameConfig::Tenis, maxStretch),
                      VO_FIELD(GameConfig::Tenis, stretchPower),
                      VO_FIELD(GameConfig::Tenis, tenisReuse)};
  }
};

template <>
struct RecordTraits<GameConfig::Generade> {
  static constexpr auto fields() {
    return std::tuple{
        VO_FIELD(GameConfig::Generade, maxBottle), VO_FIELD(GameConfig::Generade, minDrag),
        VO_FIELD(GameConfig::Generade, maxStretch), VO_FIELD(GameConfig::Generade, stretchPower),
        VO_FIELD(GameConfig::Generade, generadeReuse)};
  }
};

template <>
struct RecordTraits<GameConfig::SuperArrow> {
  static constexpr auto fields() {
    return std::tuple{VO_FIELD(GameConfig::SuperArrow, duration),
                      VO_FIELD(GameConfig::SuperArrow, seargTime),
                      VO_FIELD(GameConfig::SuperArrow, minAngularRotation),
                      VO_FIELD(GameConfig::SuperArrow, maxAngularRotation),
                      VO_FIELD(GameConfig::SuperArrow, moveSpeed)};
  }
};

template <>
struct RecordTraits<GameConfig::ArrowRain> {
  static constexpr auto fields() {
    return std::tuple{VO_FIELD(GameConfig::ArrowRain, duration),
                      VO_FIELD(GameConfig::ArrowRain, frequency),
                      VO_FIELD(GameConfig::ArrowRain, delay)};
  }
};

template <>
struct RecordTraits<GameConfig::Quest> {
  static constexpr auto fields() {
    return std::tuple{VO_FIELD(GameConfig::Quest, killedRequire),
                      VO_FIELD(GameConfig::Quest, killedReward),
                      VO_FIELD(GameConfig::Quest, powerUpPickedRequire),
                      VO_FIELD(GameConfig::Quest, powerUpPickedReward),
                      VO_FIELD(GameConfig::Quest, headshotRequire),
                      VO_FIELD(GameConfig::Quest, headshotReward),
                      VO_FIELD(GameConfig::Quest, twoPlayerRequire),
                      VO_FIELD(GameConfig::Quest, twoPlayerReward),
                      VO_FIELD(GameConfig::Quest, usedItemRequire),
                      VO_FIELD(GameConfig::Quest, usedItemReward),
                      VO_FIELD(GameConfig::Quest, newBestScoreRequire),
                      VO_FIELD(GameConfig::Quest, newBestScoreReward),
                      VO_FIELD(GameConfig::Quest, progessSpacing),
                      VO_FIELD(GameConfig::Quest, amountPattern),
                      VO_FIELD(GameConfig::Quest, rewardText),
                      VO_FIELD(GameConfig::Quest, rewardedText)};
  }
};
