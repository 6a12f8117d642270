#pragma once
// The six daily quests. Each reads its counter and claimed flag in the progress record and
// its requirement and reward in the configuration's quest record:
//
//   KillQuest            killed           computer fighters killed by a hit
//   PowerUpPickedQuest   powerupPicked    power-ups caught by a projectile
//   HeadShotQuest        headshot         computer fighters killed by a head shot
//   TwoPlayerQuest       twoPlayerPlayed  two-player matches played to the end
//   UsedItemQuest        usedItem         items used from stock
//   NewBestScoreQuest    newBestScore     single-player matches that beat the best score

#include "economy/Quest.h"
#include "match/GameConfig.h"
#include "persistence/GameData.h"

template <std::int32_t GameData::*Counter, bool GameData::*Rewarded,
          int GameConfig::Quest::*Require, int GameConfig::Quest::*RewardMoney>
class CountQuest : public Quest {
 public:
  void GetReward() override {
    GameData& data = GameData::instance();
    data.*Rewarded = true;
    data.*Counter = 0;
  }
  std::int32_t currentProgress() const override { return GameData::instance().*Counter; }
  std::int32_t getQuestRequirement() const override {
    return GameConfig::instance()->quest.*Require;
  }
  std::int32_t getQuestReward() const override {
    return GameConfig::instance()->quest.*RewardMoney;
  }
  bool isRewarded() const override { return GameData::instance().*Rewarded; }
  void Reset() override { GameData::instance().*Rewarded = false; }
};

class KillQuest final
    : public CountQuest<&GameData::killed, &GameData::killedRewarded,
                        &GameConfig::Quest::killedRequire, &GameConfig::Quest::killedReward> {};

class PowerUpPickedQuest final
    : public CountQuest<&GameData::powerupPicked, &GameData::powerupRewarded,
                        &GameConfig::Quest::powerUpPickedRequire,
                        &GameConfig::Quest::powerUpPickedReward> {};

class HeadShotQuest final
    : public CountQuest<&GameData::headshot, &GameData::headshotRewarded,
                        &GameConfig::Quest::headshotRequire, &GameConfig::Quest::headshotReward> {};

class TwoPlayerQuest final
    : public CountQuest<&GameData::twoPlayerPlayed, &GameData::twoPlayerRewarded,
                        &GameConfig::Quest::twoPlayerRequire, &GameConfig::Quest::twoPlayerReward> {
};

class UsedItemQuest final
    : public CountQuest<&GameData::usedItem, &GameData::usedItemRewarded,
                        &GameConfig::Quest::usedItemRequire, &GameConfig::Quest::usedItemReward> {};

class NewBestScoreQuest final
    : public CountQuest<&GameData::newBestScore, &GameData::newBestScoreRewarded,
                        &GameConfig::Quest::newBestScoreRequire,
                        &GameConfig::Quest::newBestScoreReward> {};
