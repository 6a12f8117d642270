#pragma once
// Everything the player keeps from one run to the next. One instance per run, opened from its
// save file on first access and saved by the save-file layer when the application is paused
// and when it quits; game code changes the fields in place and never saves it itself.

#include <cstdint>
#include <limits>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/WorldLocal.h"
#include "foundation/RecordFields.h"
#include "foundation/VoDateTime.h"
#include "persistence/VoSerializable.h"

class GameData : public VoSerializable {
 public:
  double bestscore = 0;
  double money = 0;
  std::int32_t healthStock = 0;
  std::int32_t arrowStock = 0;
  std::int32_t shieldStock = 0;
  std::int32_t iceStock = 0;
  std::int32_t superArrowStock = 0;
  std::int32_t arrowRainStock = 0;
  std::int32_t arrowLevel = 1;
  std::int32_t shieldLevel = 1;
  std::int32_t iceLevel = 1;
  std::int32_t superArrowLevel = 1;
  std::int32_t arrowRainLevel = 1;
  std::int32_t killed = 0;
  std::int32_t powerupPicked = 0;
  std::int32_t usedItem = 0;
  std::int32_t headshot = 0;
  std::int32_t newBestScore = 0;
  std::int32_t twoPlayerPlayed = 0;
  bool killedRewarded = false;
  bool powerupRewarded = false;
  bool usedItemRewarded = false;
  bool headshotRewarded = false;
  bool twoPlayerRewarded = false;
  bool newBestScoreRewarded = false;
  bool flipX = false;
  bool enableAudio = true;
  bool enableBgm = true;
  std::vector<std::int32_t> scoreList;
  VoDateTime timeSinceLastLogin;

  GameData() = default;

  // Opens the record (VoFile::Open<GameData>("")) on first access; the same object after.
  static GameData& instance();
  // Makes `record` this world's progress record instead of the file's (a replay plays from the
  // record its file holds). Backed by no file, it is never saved; the save layer's hub starts
  // as it does when the file is opened.
  static void Adopt(std::shared_ptr<GameData> record);

 private:
  // The record of this run's world, opened on first read.
  inline static engine::WorldLocal<std::shared_ptr<GameData>> _instance;
};

// Adds one to a counter of the record. A counter that has reached its type's maximum (an
// imported record, years of play) stays there instead of wrapping round to a negative count.
inline void IncreaseCounter(std::int32_t& counter) {
  if (counter < std::numeric_limits<std::int32_t>::max()) ++counter;
}

template <>
struct RecordTraits<GameData> {
  static constexpr auto fields() {
    return std::tuple{VO_FIELD(GameData, bestscore),
                      VO_FIELD(GameData, money),
                      VO_FIELD(GameData, healthStock),
                      VO_FIELD(GameData, arrowStock),
                      VO_FIELD(GameData, shieldStock),
                      VO_FIELD(GameData, iceStock),
                      VO_FIELD(GameData, superArrowStock),
                      VO_FIELD(GameData, arrowRainStock),
                      VO_FIELD(GameData, arrowLevel),
                      VO_FIELD(GameData, shieldLevel),
                      VO_FIELD(GameData, iceLevel),
                      VO_FIELD(GameData, superArrowLevel),
                      VO_FIELD(GameData, arrowRainLevel),
                      VO_FIELD(GameData, killed),
                      VO_FIELD(GameData, powerupPicked),
                      VO_FIELD(GameData, usedItem),
                      VO_FIELD(GameData, headshot),
                      VO_FIELD(GameData, newBestScore),
                      VO_FIELD(GameData, twoPlayerPlayed),
                      VO_FIELD(GameData, killedRewarded),
                      VO_FIELD(GameData, powerupRewarded),
                      VO_FIELD(GameData, usedItemRewarded),
                      VO_FIELD(GameData, headshotRewarded),
                      VO_FIELD(GameData, twoPlayerRewarded),
                      VO_FIELD(GameData, newBestScoreRewarded),
                      VO_FIELD(GameData, flipX),
                      VO_FIELD(GameData, enableAudio),
                      VO_FIELD(GameData, enableBgm),
                      VO_FIELD(GameData, scoreList),
                      VO_FIELD(GameData, timeSinceLastLogin)};
  }
};
