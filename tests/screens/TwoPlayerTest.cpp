// The two-player screen: the clock's text, its run to the end, the pulses of its last
// seconds, the refresh interval, the scores and the winner, pause.

#include <array>
#include <cmath>

#include <gmock/gmock.h>

#include "AllocationCounter.h"
#include "ScreenFixture.h"
#include "content/MatchScreens.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "screens/TimeSpanText.h"
#include "screens/UITwoPlayer.h"

using namespace testing_support;

namespace {

std::string ClockText(float seconds) {
  return UITwoPlayer::ClockLabel(seconds);
}

TEST(ClockText, TheConstantTimeSpanFormAndTheLabelCutFromIt) {
  struct Case {
    float seconds;
    const char* span;
    const char* label;
  };
  const Case cases[] = {
      {90.f, "00:01:30", "1:30"},
      {90.4f, "00:01:30.4000000", "1:30"},
      {89.983f, "00:01:29.9830000", "1:29"},
      {9.9f, "00:00:09.9000000", "0:09"},
      {59.9996f, "00:01:00", "1:00"},         // rounded to the millisecond first
      {0.0005f, "00:00:00.0010000", "0:00"},  // a half millisecond rounds away from zero
      {0.f, "00:00:00", "0:00"},
      {-0.0004f, "00:00:00", "0:00"},
      {-0.01f, "-00:00:00.0100000", "0:00"},  // the last frame overshoots
      {599.5f, "00:09:59.5000000", "9:59"},
      // Ten minutes once rounded: the cuts would leave "0:00".
      {599.9996f, "00:10:00", "10:00"},
      // From ten minutes on the cuts would eat the tens of minutes ("0:00" for 10:00).
      {600.f, "00:10:00", "10:00"},
      {754.5f, "00:12:34.5000000", "12:34"},
      {3723.f, "01:02:03", "1:02:03"},
      {90061.f, "1.01:01:01", "25:01:01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(FormatTimeSpan(c.seconds), c.span);
    if (c.label) {
      EXPECT_EQ(ClockText(c.seconds), c.label);
    }
  }
  EXPECT_EQ(FormatTimeSpan(std::nan("")), "00:00:00");
}

// Under ten minutes the label is the time span with its cuts, whichever way it is made.
TEST(ClockText, UnderTenMinutesIsTheTimeSpanCut) {
  const std::array<ReplaceMatch, 2> cuts{ReplaceMatch(":", ReplaceMatch::Position::FirstToIndex),
                                         ReplaceMatch(".", ReplaceMatch::Position::IndexToLast)};
  for (float seconds = -120.f; seconds < 599.99f; seconds += 0.0625f + seconds * 1e-4f) {
    SCOPED_TRACE(seconds);
    ASSERT_EQ(ClockText(seconds), UITwoPlayer::replaceMatch(FormatTimeSpan(seconds), cuts));
  }
}

TEST(ReplaceMatchCuts, EachCutRemovesEveryOccurrenceOfItsPiece) {
  using P = ReplaceMatch::Position;
  struct Case {
    const char* input;
    std::vector<ReplaceMatch> cuts;
    const char* output;
  };
  const Case cases[] = {
      {"ab:cd", {{":", P::FirstToIndex}}, "d"},      // "ab:c": up to one past the pattern
      {"ab:cab:c!", {{":", P::FirstToIndex}}, "!"},  // every occurrence of the cut
      {"ab.cd.e", {{".", P::IndexToLast}}, "ab"},
      {"abc", {{":", P::FirstToIndex}, {".", P::IndexToLast}}, "abc"},  // not found: skipped
      {"a:", {{":", P::FirstToIndex}}, ""},                             // the cut stops at the end
      {"x:y.z",
       {{".", P::IndexToLast}, {":", P::FirstToIndex}},
       ""},                                         // in order: "x:y", then "x:y"
      {"0a0a0a", {{"a", P::FirstToIndex}}, "a0a"},  // non-overlapping, left to right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(UITwoPlayer::replaceMatch(c.input, c.cuts), c.output);
  }
}

class TwoPlayer : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    match_->singePlayer = false;
    // Neither side fields fighters: the tests raise the deaths themselves.
    left_ = &Team("left", ControlArea::Left, false, false);
    right_ = &Team("right", ControlArea::Right, true, false);
  }
  // The screen as the match scene builds it, before its first frame.
  UITwoPlayer& Screen(float duration) {
    Config().gameDuration = duration;
    screen_ = &content::BuildTwoPlayerScreen(*match_, *left_, *right_);
    return *screen_;
  }
  // Frames until the game-over panel opens (at most `limit`).
  int RunToTheEnd(int limit = 100000) {
    int frames = 0;
    while (!screen_->gameOverPanel->activeSelf() && frames < limit) {
      Step();
      ++frames;
    }
    return frames;
  }

  Group* left_ = nullptr;
  Group* right_ = nullptr;
  UITwoPlayer* screen_ = nullptr;
};

TEST_F(TwoPlayer, TheClockRunsDownToZeroAndTheMatchEndsOnce) {
  UITwoPlayer& s = Screen(90.f);
  Step();
  EXPECT_EQ(TextOf(s.timer), "1:29");
  EXPECT_FALSE(s.gameOverPanel->activeSelf());
  const int frames = RunToTheEnd() + 1;
  EXPECT_NEAR(frames, 5401, 2);  // the frame after the one that reached 0
  EXPECT_LE(s.currentTime, 0.f);
  EXPECT_EQ(TextOf(s.timer), "0:00");
  EXPECT_TRUE(ConCreate::isGameOver());
  EXPECT_EQ(Data().twoPlayerPlayed, 1);
  EXPECT_EQ(Count(AdType::INTERSTITIAL), 1);
  const float left = s.currentTime;
  Step(120);
  EXPECT_EQ(Data().twoPlayerPlayed, 1);
  EXPECT_EQ(Count(AdType::INTERSTITIAL), 1);
  EXPECT_EQ(s.currentTime, left);
}

// The clock and the scores change while the match is drawn: once their digits have been
// drawn, neither the labels nor the drawing touch the heap.
TEST_F(TwoPlayer, TheClockAndTheScoresChangeWithoutTheHeap) {
  UITwoPlayer& s = Screen(90.f);
  // Eleven seconds, and scores up to 10: every digit has been shown on each label.
  Step();
  for (int frame = 0; frame < 660; ++frame) {
    if (frame % 60 == 0) {
      left_->onGroupLostScore();
      right_->onGroupLostScore();
    }
    Step();
  }
  AllocationCounter counter;
  for (int second = 0; second < 3; ++second) {
    left_->onGroupLostScore();
    Step(60);
  }
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_EQ(TextOf(s.timer), "1:15");
  EXPECT_EQ(TextOf(s.rightScore), "14");
}

TEST_F(TwoPlayer, ADeathScoresForTheOtherSide) {
  UITwoPlayer& s = Screen(90.f);
  Step();
  EXPECT_EQ(TextOf(s.leftScore), "0");
  EXPECT_EQ(TextOf(s.rightScore), "0");
  left_->onGroupLostScore();
  right_->onGroupLostScore();
  right_->onGroupLostScore();
  EXPECT_EQ(s.scoreLeft(), 2);
  EXPECT_EQ(s.scoreRight(), 1);
  EXPECT_EQ(TextOf(s.leftScore), "2");
  EXPECT_EQ(TextOf(s.rightScore), "1");
}

TEST_F(TwoPlayer, TheWinnerLabelNamesTheSideWithMorePoints) {
  struct Case {
    int left, right;
    const char* winner;
  };
  const Case cases[] = {{0, 0, "Result: draw (draw)"},
                        {3, 2, "Result: left (left)"},
                        {1, 4, "Result: right (right)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << " to " << c.right);
    UITwoPlayer& s = Screen(0.1f);
    s.winnerText = "Result: $ ($)";
    s.winnerPattern = "$";
    s.leftWinnerName = "left";
    s.rightWinnerName = "right";
    s.noWinnerName = "draw";
    Step();
    for (int i = 0; i < c.left; ++i) right_->onGroupLostScore();
    for (int i = 0; i < c.right; ++i) left_->onGroupLostScore();
    RunToTheEnd(60);
    EXPECT_EQ(TextOf(s.gameOverWinner), c.winner);
    EXPECT_EQ(TextOf(s.gameOverLeftScore), std::to_string(c.left));
    EXPECT_EQ(TextOf(s.gameOverRightScore), std::to_string(c.right));
    world().Destroy(s.gameObject());
    Step();
  }
}

TEST_F(TwoPlayer, TheClockPulsesOnceASecondFromAlertTime) {
  UITwoPlayer& s = Screen(5.f);
  s.alertTime = 2;
  s.alertSpeed = 10;  // a pulse's half takes 0.1 s
  s.alertScale = 1.5f;
  s.alertColor = engine::Color::Red();
  s.timer->setColor(engine::Color::White());
  std::vector<float> pulsedAt;  // the time left when each pulse started
  float biggest = 0.f;
  bool reachedAlertColor = false;
  int last = -1000;
  Step();
  last = s.lastAlertTime;
  EXPECT_EQ(last, 5);
  while (!s.gameOverPanel->activeSelf()) {
    Step();
    if (s.lastAlertTime != last) {
      last = s.lastAlertTime;
      pulsedAt.push_back(s.currentTime);
      EXPECT_TRUE(s.alertMerator());
    }
    biggest = std::max(biggest, s.timer->transform().localScale().x);
    reachedAlertColor |= s.timer->color() == engine::Color::Red();
  }
  ASSERT_EQ(pulsedAt.size(), 3u);  // below 2, below 1, and the overshoot past 0
  EXPECT_NEAR(pulsedAt[0], 2.f, 1.f / 60.f);
  EXPECT_LE(pulsedAt[0], 2.f);
  EXPECT_NEAR(pulsedAt[1], 1.f, 1.f / 60.f);
  EXPECT_NEAR(pulsedAt[2], 0.f, 1.f / 60.f);
  EXPECT_FLOAT_EQ(biggest, 1.5f);
  EXPECT_TRUE(reachedAlertColor);
  Step(30);  // the last pulse falls back after the end
  EXPECT_FLOAT_EQ(s.timer->transform().localScale().x, 1.f);
  EXPECT_EQ(s.timer->color(), engine::Color::White());
  EXPECT_FALSE(s.alertMerator());
}

TEST_F(TwoPlayer, AMatchShorterThanAlertTimePulsesFromTheFirstRefresh) {
  UITwoPlayer& s = Screen(5.f);
  s.alertTime = 30;
  Step();
  EXPECT_EQ(s.lastAlertTime, 4);
  EXPECT_TRUE(s.alertMerator());
}

TEST_F(TwoPlayer, TheLabelAndThePulsesFollowUpdateInterval) {
  UITwoPlayer& s = Screen(5.f);
  s.alertTime = 30;
  s.updateInterval = 3;
  s.timer->setText("unset");
  Step();  // frame 1: the first frame takes the start values, the label waits for frame 3
  EXPECT_EQ(TextOf(s.timer), "unset");
  EXPECT_EQ(s.lastAlertTime, 5);
  int last = -1;
  for (int i = 1; i < 200; ++i) {
    s.timer->setText("unset");
    const int before = s.lastAlertTime;
    Step();
    const bool refreshFrame = engine::Time::frameCount() % 3 == 0;
    EXPECT_EQ(TextOf(s.timer) != "unset", refreshFrame) << "frame " << engine::Time::frameCount();
    if (s.lastAlertTime != before) {
      EXPECT_TRUE(refreshFrame) << "a pulse on frame " << engine::Time::frameCount();
      last = s.lastAlertTime;
    }
  }
  EXPECT_EQ(last, 1);  // 200 frames: 3.33 s of 5 gone, pulses at 4, 3, 2, 1
}

TEST_F(TwoPlayer, PauseStandsTheClockStillAndShowsTheTopBanner) {
  UITwoPlayer& s = Screen(90.f);
  Step();
  EXPECT_FALSE(s.pausePanel->activeSelf());
  s.Pause(true);
  const float left = s.currentTime;
  Step(60);
  EXPECT_EQ(s.currentTime, left);
  EXPECT_TRUE(ConCreate::isGameOver());
  EXPECT_TRUE(s.pausePanel->activeSelf());
  EXPECT_EQ(Count(AdType::BANNER_TOP), 1);
  s.Pause(false);
  Step();
  EXPECT_LT(s.currentTime, left);
  EXPECT_FALSE(ConCreate::isGameOver());
}

// The back key pauses a running match and resumes it from the pause panel; once the match is
// over it does nothing.
TEST_F(TwoPlayer, TheBackKeyPausesAndResumesButLeavesAFinishedMatchAlone) {
  Data();  // as at start-up: the record's file layer is what reads the back key
  UITwoPlayer& s = Screen(2.f);
  Step();
  PressBack();
  EXPECT_TRUE(s.pausePanel->activeSelf());
  EXPECT_TRUE(s.isGameOver());
  const float left = s.currentTime;
  Step(30);
  EXPECT_EQ(s.currentTime, left);
  PressBack();
  EXPECT_FALSE(s.pausePanel->activeSelf());
  EXPECT_FALSE(s.isGameOver());

  RunToTheEnd();
  ASSERT_TRUE(s.gameOverPanel->activeSelf());
  PressBack();
  EXPECT_FALSE(s.pausePanel->activeSelf());
  EXPECT_TRUE(s.gameOverPanel->activeSelf());
  EXPECT_EQ(Count(AdType::BANNER_TOP), 1);
}

TEST_F(TwoPlayer, TheFirstFrameHidesBothBannersAndResumingHidesTheTopOne) {
  UITwoPlayer& s = Screen(90.f);
  EXPECT_TRUE(hidden_.empty());
  Step();
  EXPECT_THAT(hidden_, testing::UnorderedElementsAre(AdType::BANNER_TOP, AdType::BANNER_BOTTOM));
  hidden_.clear();
  s.Pause(true);
  EXPECT_TRUE(hidden_.empty());
  s.Pause(false);
  EXPECT_EQ(hidden_, std::vector<AdType>{AdType::BANNER_TOP});
  EXPECT_EQ(shown_, std::vector<AdType>{AdType::BANNER_TOP});
}

TEST_F(TwoPlayer, TheMatchPredicateLetsGoOfADestroyedScreen) {
  UITwoPlayer& s = Screen(90.f);
  Step();
  s.Pause(true);
  world().Destroy(s.gameObject());
  Step();
  EXPECT_FALSE(ConCreate::isGameOver());
  left_->onGroupLostScore();  // a pooled fighter dying after the load: nothing happens
}

}  // namespace
