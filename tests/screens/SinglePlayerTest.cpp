// The single-player screen: kills and coins, the revive offer (paid, free after a video), its
// count-down, the game-over statistics and the kept best scores, pause and the switches.

#include <algorithm>

#include <gmock/gmock.h>

#include "ScreenFixture.h"
#include "content/MatchScreens.h"
#include "engine/core/World.h"
#include "fighters/Human.h"
#include "fighters/Shield.h"
#include "match/HumanGroup.h"
#include "screens/UISinglePlayer.h"
#include "services/VoAudio.h"

using namespace testing_support;

namespace {

class SinglePlayer : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    Config().bountyPerKilled = 10;
    Config().reviveCost = 50;
    Config().reviveDuration = 5;
    player_ = &Team("player", ControlArea::Human, false);
    // The computer's team fields nobody: the tests raise its deaths themselves.
    computer_ = &Team("computer", ControlArea::Computer, true, false);
  }
  // The screen as the match scene builds it, after its first frame.
  UISinglePlayer& Screen() {
    screen_ = &content::BuildSinglePlayerScreen(*match_, *player_, *computer_);
    Step();
    return *screen_;
  }
  void Kill(int n = 1) {
    for (int i = 0; i < n; ++i) computer_->onComputerDeath();
  }
  void Die() { player_->onPlayerDeath(); }
  bool On(engine::GameObject* panel) const { return panel && panel->activeSelf(); }

  Group* player_ = nullptr;
  Group* computer_ = nullptr;
  UISinglePlayer* screen_ = nullptr;
};

TEST_F(SinglePlayer, AKillPaysTheBountyAndScoresACoinOnlyPays) {
  Data().money = 5;
  UISinglePlayer& s = Screen();
  EXPECT_EQ(TextOf(s.moneyText), "5");
  EXPECT_EQ(TextOf(s.reviveCostText), "50");
  Kill(2);
  EXPECT_EQ(TextOf(s.scoreText), "2");
  EXPECT_EQ(Data().money, 25);
  EXPECT_EQ(TextOf(s.moneyText), "25");
  s.IncreaseMoney(7);
  EXPECT_EQ(TextOf(s.moneyText), "32");
  EXPECT_EQ(TextOf(s.scoreText), "2");
  Die();
  s.Skip();
  EXPECT_EQ(TextOf(s.bountyText), "27");
  EXPECT_EQ(TextOf(s.gameOverScoreText), "2");
}

TEST_F(SinglePlayer, APaidReviveAtExactlyTheCostLeavesZeroAndShowsIt) {
  Data().money = 40;
  UISinglePlayer& s = Screen();
  Kill();  // 50 now, and 10 earned
  Die();
  EXPECT_TRUE(On(s.revivePanel));
  EXPECT_TRUE(ConCreate::isGameOver());
  ASSERT_TRUE(s.reviveBtn->interactable());
  EXPECT_FALSE(s.rewardReviveBtn->interactable());  // no video ready
  EXPECT_EQ(Count(AdType::INTERSTITIAL), 1);

  HumanGroup* before = player_->currentGroup;
  s.ReviveWithCost();
  EXPECT_EQ(Data().money, 0);
  EXPECT_EQ(TextOf(s.moneyText), "0");  // refreshed at once, not at the next kill
  EXPECT_FALSE(On(s.revivePanel));
  EXPECT_FALSE(ConCreate::isGameOver());
  EXPECT_TRUE(s.isRevived());
  ASSERT_NE(player_->currentGroup, before);  // a new fighter
  Human* fighter = player_->currentGroup->human();
  ASSERT_NE(fighter->shield, nullptr);
  EXPECT_TRUE(fighter->shield->gameObject().activeSelf());
  Step(320);  // the stopped count-down never ends the match
  EXPECT_FALSE(On(s.gameOverPanel));

  Die();  // 0 left: no paid revive now
  EXPECT_FALSE(s.reviveBtn->interactable());
  s.Skip();
  EXPECT_EQ(TextOf(s.bountyText), "10");  // the revive's price is not taken off the earnings
}

TEST_F(SinglePlayer, TheFreeReviveWaitsForTheVideoAndRevivesWhenItCloses) {
  videoReady_ = true;
  UISinglePlayer& s = Screen();
  Kill();
  Die();
  ASSERT_TRUE(s.rewardReviveBtn->interactable());
  s.ReviveFree();
  EXPECT_EQ(videosStarted_, 1);
  // The video runs well past the count-down's length: the match waits for it.
  Step(360);
  EXPECT_FALSE(On(s.gameOverPanel));
  EXPECT_TRUE(On(s.revivePanel));
  EXPECT_TRUE(ConCreate::isGameOver());
  EXPECT_EQ(Data().bestscore, 0);  // nothing recorded while the video plays
  EXPECT_TRUE(Data().scoreList.empty());

  CloseVideo();
  EXPECT_FALSE(On(s.revivePanel));
  EXPECT_FALSE(On(s.gameOverPanel));
  EXPECT_FALSE(ConCreate::isGameOver());
  EXPECT_TRUE(s.isRevived());

  Die();  // a second death: the free revive is spent, however ready a video is
  EXPECT_FALSE(s.rewardReviveBtn->interactable());
  Step(320);
  EXPECT_TRUE(On(s.gameOverPanel));
  EXPECT_EQ(Data().bestscore, 1);
}

TEST_F(SinglePlayer, AFreeReviveWithoutAVideoLeavesTheCountDownRunning) {
  UISinglePlayer& s = Screen();
  Die();
  s.ReviveFree();  // the video went between the panel opening and the press
  EXPECT_EQ(videosStarted_, 0);
  Step(320);
  EXPECT_TRUE(On(s.gameOverPanel));
  EXPECT_FALSE(s.isRevived());
}

TEST_F(SinglePlayer, AVideoClosingAfterTheScreenIsGoneDoesNothing) {
  videoReady_ = true;
  UISinglePlayer& s = Screen();
  Die();
  s.ReviveFree();
  world().Destroy(s.gameObject());
  Step();
  CloseVideo();  // the sanitizers catch a call into the destroyed screen
  EXPECT_FALSE(ConCreate::isGameOver());
  EXPECT_FALSE(player_->onPlayerDeath);
  EXPECT_FALSE(computer_->onComputerDeath);
}

TEST_F(SinglePlayer, TheCountDownReadsEachWholeSecondThenZeroForOneFrame) {
  UISinglePlayer& s = Screen();
  Die();
  std::vector<std::pair<std::string, int>> runs;  // label, frames shown
  int frames = 0;
  auto note = [&] {
    const std::string text = TextOf(s.reviveText);
    if (runs.empty() || runs.back().first != text) runs.emplace_back(text, 0);
    ++runs.back().second;
  };
  note();
  while (!On(s.gameOverPanel) && frames < 1000) {
    Step();
    ++frames;
    if (!On(s.gameOverPanel)) note();
  }
  std::vector<std::string> labels;
  for (const auto& run : runs) labels.push_back(run.first);
  EXPECT_EQ(labels, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  EXPECT_EQ(runs.back().second, 1);
  EXPECT_NEAR(frames, 300, 2);  // about five seconds
  EXPECT_FALSE(On(s.revivePanel));
}

TEST_F(SinglePlayer, TheGameOverRecordsTheBestScoreAndTheKeptScores) {
  using List = std::vector<std::int32_t>;
  const List ten{20, 19, 18, 17, 16, 15, 14, 13, 12, 11};
  struct Case {
    const char* what;
    List list;
    double best;
    int score;
    List expectList;
    double expectBest;
    int expectNewBest;
  };
  const Case cases[] = {
      {"first match", {}, 0, 3, {3}, 3, 1},
      {"equal to a kept one", {9, 7, 5}, 9, 7, {9, 7, 5}, 9, 0},
      {"between kept ones", {9, 7, 5}, 9, 8, {9, 8, 7, 5}, 9, 0},
      {"below all ten", ten, 20, 5, ten, 20, 0},
      {"above all ten", ten, 20, 25, {25, 20, 19, 18, 17, 16, 15, 14, 13, 12}, 25, 1},
      {"no kills", {}, 0, 0, {}, 0, 0},
      {"equal to the best", {4}, 4, 4, {4}, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Data().scoreList = c.list;
    Data().bestscore = c.best;
    Data().newBestScore = 0;
    UISinglePlayer& s = Screen();
    for (int i = 0; i < c.score; ++i) s.IncreaseScore();
    Die();
    s.Skip();
    EXPECT_EQ(Data().scoreList, c.expectList);
    EXPECT_EQ(Data().bestscore, c.expectBest);
    EXPECT_EQ(Data().newBestScore, c.expectNewBest);
    EXPECT_EQ(TextOf(s.bestScoreText), std::to_string(static_cast<int>(c.expectBest)));
    // A match without kills copies the score label's authored text.
    EXPECT_EQ(TextOf(s.gameOverScoreText), std::to_string(c.score));
    world().Destroy(s.gameObject());
    Step();
  }
}

TEST_F(SinglePlayer, KeptScoresAreLoggedOneLineEach) {
  Data().scoreList = {9, 5};
  UISinglePlayer& s = Screen();
  for (int i = 0; i < 7; ++i) s.IncreaseScore();
  Die();
  s.Skip();
  std::vector<std::string> lines = log_.texts(engine::LogLevel::Info);
  ASSERT_GE(lines.size(), 3u);
  lines.erase(lines.begin(), lines.end() - 3);
  EXPECT_EQ(lines, (std::vector<std::string>{"9", "7", "5"}));
}

TEST_F(SinglePlayer, PauseStopsTheMatchAndShowsTheBottomBanner) {
  UISinglePlayer& s = Screen();
  EXPECT_FALSE(On(s.pausePanel));
  s.Pause(true);
  EXPECT_TRUE(ConCreate::isGameOver());
  EXPECT_TRUE(On(s.pausePanel));
  EXPECT_EQ(Count(AdType::BANNER_BOTTOM), 1);
  s.Pause(false);
  EXPECT_FALSE(ConCreate::isGameOver());
  EXPECT_FALSE(On(s.pausePanel));
}

// The back key pauses a running match as the pause button does and resumes it from the pause
// panel; over the revive offer and the game over it does nothing.
TEST_F(SinglePlayer, TheBackKeyPausesAndResumesButLeavesTheEndOfAMatchAlone) {
  UISinglePlayer& s = Screen();
  PressBack();
  EXPECT_TRUE(On(s.pausePanel));
  EXPECT_TRUE(ConCreate::isGameOver());
  EXPECT_EQ(Count(AdType::BANNER_BOTTOM), 1);
  PressBack();
  EXPECT_FALSE(On(s.pausePanel));
  EXPECT_FALSE(ConCreate::isGameOver());

  Die();
  ASSERT_TRUE(On(s.revivePanel));
  PressBack();
  EXPECT_FALSE(On(s.pausePanel));
  EXPECT_TRUE(On(s.revivePanel));
  s.Skip();
  ASSERT_TRUE(On(s.gameOverPanel));
  PressBack();
  EXPECT_FALSE(On(s.pausePanel));
  EXPECT_TRUE(On(s.gameOverPanel));
  EXPECT_TRUE(ConCreate::isGameOver());
  EXPECT_EQ(Count(AdType::BANNER_BOTTOM), 1);
}

TEST_F(SinglePlayer, TheFirstFrameHidesBothBannersAndResumingHidesTheBottomOne) {
  UISinglePlayer& s = content::BuildSinglePlayerScreen(*match_, *player_, *computer_);
  EXPECT_TRUE(hidden_.empty());  // the screen's first frame does it, not its building
  Step();
  EXPECT_THAT(hidden_, testing::UnorderedElementsAre(AdType::BANNER_TOP, AdType::BANNER_BOTTOM));
  Step(3);
  EXPECT_EQ(hidden_.size(), 2u);
  hidden_.clear();
  s.Pause(true);
  EXPECT_TRUE(hidden_.empty());
  s.Pause(false);
  EXPECT_EQ(hidden_, std::vector<AdType>{AdType::BANNER_BOTTOM});
  EXPECT_EQ(shown_, std::vector<AdType>{AdType::BANNER_BOTTOM});
}

TEST_F(SinglePlayer, TheSwitchesFlipTheRecordAndTheirLabels) {
  GameConfig::Setting& texts = GameConfig::instance()->setting;
  texts = {"Controls: right", "Controls: left", "On", "Off"};
  Data().enableAudio = true;
  Data().enableBgm = false;
  Data().flipX = false;
  UISinglePlayer& s = Screen();
  EXPECT_EQ(TextOf(s.soundText), "On");
  EXPECT_EQ(TextOf(s.bgmText), "Off");
  EXPECT_EQ(TextOf(s.flipText), "Controls: right");
  s.ToggleAudio();
  s.ToggleBGM();
  s.ToggleControl();
  EXPECT_FALSE(Data().enableAudio);
  EXPECT_TRUE(Data().enableBgm);
  EXPECT_TRUE(Data().flipX);
  EXPECT_EQ(TextOf(s.soundText), "Off");
  EXPECT_EQ(TextOf(s.bgmText), "On");
  EXPECT_EQ(TextOf(s.flipText), "Controls: left");
  ASSERT_NE(VoAudio::source(), nullptr);
  EXPECT_TRUE(VoAudio::source()->mute());
  ASSERT_NE(VoAudio::backgroundMusic(), nullptr);
  EXPECT_FALSE(VoAudio::backgroundMusic()->mute());
}

}  // namespace
