// The player's progress record.

#include <fstream>

#include "TestWorld.h"
#include "engine/app/Application.h"
#include "engine/app/AtomicFile.h"
#include "persistence/FileDelegate.h"
#include "persistence/GameData.h"
#include "persistence/SaveCodec.h"
#include "persistence/VoFile.h"

using namespace testing_support;

namespace {

// Points the persistent data path at a temporary folder of its own, so the first
// GameData::instance() call in a test finds no earlier save.
class GameDataRecord : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::Application::SetPersistentDataPath(dir_.path());
  }
  std::filesystem::path File() const { return dir_.path() / "(GameData).vo"; }
  void Restart() {
    // The old world is destroyed before the new one is built; assigning directly would have both
    // alive for a moment.
    world_.reset();
    world_ = std::make_unique<engine::World>();
  }
  TempDir dir_;
};

// Compares the whole text, so a renamed, moved or added field fails here, as does a changed
// starting value: levels begin at 1, stocks at 0, and both sound switches are on.
TEST_F(GameDataRecord, SavesEveryFieldInTableOrder) {
  EXPECT_EQ(
      RecordToJsonText(GameData{}),
      "{\"bestscore\":0.0,\"money\":0.0,\"healthStock\":0,\"arrowStock\":0,\"shieldStock\":0,"
      "\"iceStock\":0,\"superArrowStock\":0,\"arrowRainStock\":0,\"arrowLevel\":1,"
      "\"shieldLevel\":1,\"iceLevel\":1,\"superArrowLevel\":1,\"arrowRainLevel\":1,\"killed\":0,"
      "\"powerupPicked\":0,\"usedItem\":0,\"headshot\":0,\"newBestScore\":0,"
      "\"twoPlayerPlayed\":0,\"killedRewarded\":false,\"powerupRewarded\":false,"
      "\"usedItemRewarded\":false,\"headshotRewarded\":false,\"twoPlayerRewarded\":false,"
      "\"newBestScoreRewarded\":false,\"flipX\":false,\"enableAudio\":true,\"enableBgm\":true,"
      "\"scoreList\":[],\"timeSinceLastLogin\":{\"Year\":0,\"Month\":0,\"Day\":0,\"Hour\":0,"
      "\"Minute\":0,\"Second\":0}}");
}

TEST_F(GameDataRecord, FirstAccessOpensOnceAndKeepsTheSameObject) {
  GameData& first = GameData::instance();
  EXPECT_TRUE(std::filesystem::exists(File()));
  EXPECT_EQ(first.arrowLevel, 1);
  EXPECT_TRUE(first.enableAudio);
  EXPECT_TRUE(first.scoreList.empty());
  EXPECT_EQ(&GameData::instance(), &first);
  EXPECT_EQ(FileDelegate::openedFiles->size(), 1u);
  // One handler is the do-nothing entry, the other belongs to the record just opened; a second
  // instance() call must not add a third.
  EXPECT_EQ(FileDelegate::onQuit.count(), 2u);
}

TEST_F(GameDataRecord, ProgressSurvivesIntoTheNextRun) {
  GameData::instance().money = 120;
  GameData::instance().arrowLevel = 3;
  GameData::instance().scoreList = {40, 12};
  GameData::instance().timeSinceLastLogin = VoDateTime(2026, 5, 3, 9, 7, 3);
  // The quit handler writes the record to disk. Without it the file would still hold the values
  // from the first open, and the restarted run would read those.
  world().NotifyApplicationQuit();
  Restart();
  GameData& next = GameData::instance();
  EXPECT_EQ(next.money, 120);
  EXPECT_EQ(next.arrowLevel, 3);
  EXPECT_EQ(next.scoreList, (std::vector<std::int32_t>{40, 12}));
  EXPECT_EQ(next.timeSinceLastLogin, VoDateTime(2026, 5, 3, 9, 7, 3));
}

TEST_F(GameDataRecord, AnOlderFileKeepsTheNewFieldsAtTheirValuesOnCreation) {
  // Written before most fields existed, with numbers in other JSON forms.
  std::string error;
  // Must come before the first instance() call, since that call opens the file.
  ASSERT_TRUE(engine::AtomicFile::Write(
      File(), savecodec::Encode("{\"money\":1.5e2,\"arrowLevel\":2.0,\"retired\":true}"), error));
  GameData& data = GameData::instance();
  // 1.5e2 is read as 150, and 2.0 fits a whole-number field because nothing follows the point. The
  // unknown key "retired" is skipped.
  EXPECT_EQ(data.money, 150);
  EXPECT_EQ(data.arrowLevel, 2);
  // Absent from the file, so it keeps the 1 it was created with and doesn't drop to zero.
  EXPECT_EQ(data.shieldLevel, 1);
  EXPECT_TRUE(data.enableBgm);
  EXPECT_TRUE(data.cryption());
}

}  // namespace
