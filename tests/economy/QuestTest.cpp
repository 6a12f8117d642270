// The daily quests: a row's progress text, bar, reward and claim button, claiming once, the
// day change through the settable clock, and the time left until the next day.

#include <algorithm>
#include <string>
#include <vector>

#include "GameScene.h"
#include "economy/QuestManager.h"
#include "economy/Quests.h"
#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/GameConfig.h"
#include "persistence/GameData.h"
#include "screens/UIMenu.h"

using namespace testing_support;

namespace {

// The hour defaults to noon, so a test that names only a date stays well clear of midnight on both
// sides.
engine::LocalDateTime At(int year, int month, int day, int hour = 12, int minute = 0,
                         int second = 0) {
  return {year, month, day, hour, minute, second};
}

// Each test starts on 10 March 2026 at noon with a quest that asks for 10 kills and pays 60. The
// last login is stamped with the same moment, so no day change is pending until a test moves the
// clock or the stamp.
class Quests : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::Application::SetPersistentDataPath(dir_.path());
    // The clock is set before the login stamp below is taken from Clock::Now(), which keeps the
    // two equal.
    engine::Clock::Set(At(2026, 3, 10));
    GameConfig::Quest& q = GameConfig::instance()->quest;
    q.killedRequire = 10;
    q.killedReward = 60;
    q.progessSpacing = " / ";
    q.amountPattern = "{n}";
    q.rewardText = "Claim";
    q.rewardedText = "Claimed";
    canvas_ = &Make("canvas");
    canvas_->AddComponent<engine::Canvas>();
    Data().timeSinceLastLogin = VoDateTime(engine::Clock::Now());
  }
  void TearDown() override {
    // The set time is static and outlives the fixture, so it is taken back here before another
    // test can run on it.
    engine::Clock::Set(std::nullopt);
    TestWorld::TearDown();
  }

  engine::Text& Label(const std::string& text = "") { return AddTestLabel(*canvas_, text); }

  // A kill quest's row, as the quest panel holds it; switched off when `shown` is false.
  KillQuest& Row(const std::string& title = "Defeat {n} archers", bool shown = true) {
    engine::GameObject& go = Make("quest");
    go.SetActive(false);  // made as a recipe makes it: the row's widgets are in when it starts
    KillQuest& quest = go.AddComponent<KillQuest>();
    quest.questTitle = &Label(title);
    quest.questProgress = &Label();
    quest.rewardAmountText = &Label();
    quest.claimRewardText = &Label();
    quest.questProgressFill = &Make("fill").AddComponent<engine::Image>();
    quest.claimRewardBtn = &Make("claim").AddComponent<engine::Button>();
    // Only now are all the widget pointers filled in, so a row that starts here finds them. With
    // `shown` false the row stays off, and a manager can reach it before it has been shown.
    go.SetActive(shown);
    return quest;
  }
  QuestManager& Manager(std::vector<Quest*> quests) {
    QuestManager& manager = Make("manager").AddComponent<QuestManager>();
    manager.quests = std::move(quests);
    manager.nextDayText = &Label();
    // One frame is enough for the manager to fill its next-day label, but not for the day check,
    // so tests of the day change step 60 frames more.
    Step();
    return manager;
  }

  static GameData& Data() { return GameData::instance(); }
  static std::string TextOf(const engine::Text* t) { return t ? t->text() : "<none>"; }

  TempDir dir_;
  engine::GameObject* canvas_ = nullptr;
};

TEST_F(Quests, ProgressAboveTheRequirementShowsTheRequirementAndAFullBar) {
  Data().killed = 12;
  // No Step() follows: switching the row on inside Row() already fills its texts, bar and button.
  KillQuest& q = Row();
  // The shown count stops at the requirement: 12 kills read as 10 of 10, not 12 of 10.
  EXPECT_EQ(TextOf(q.questProgress), "10 / 10");
  EXPECT_EQ(q.questProgressFill->fillAmount(), 1.f);
  EXPECT_TRUE(q.claimRewardBtn->interactable());
  EXPECT_EQ(TextOf(q.claimRewardText), "Claim");
  EXPECT_EQ(TextOf(q.rewardAmountText), "60");
  EXPECT_EQ(TextOf(q.questTitle), "Defeat 10 archers");
}

TEST_F(Quests, BelowTheRequirementTheBarShowsTheShareAndTheClaimIsOff) {
  Data().killed = 4;
  KillQuest& q = Row();
  EXPECT_EQ(TextOf(q.questProgress), "4 / 10");
  EXPECT_FLOAT_EQ(q.questProgressFill->fillAmount(), 0.4f);
  EXPECT_FALSE(q.claimRewardBtn->interactable());
}

TEST_F(Quests, TitlesGetTheRequirementWhereverThePlaceholderIs) {
  // Every placeholder in a title is replaced, not just the first, and a title without one passes
  // through unchanged.
  EXPECT_EQ(TextOf(Row("{n} kills, {n} in all").questTitle), "10 kills, 10 in all");
  EXPECT_EQ(TextOf(Row("Defeat many").questTitle), "Defeat many");
}

TEST_F(Quests, AClaimPaysOnceZeroesTheCounterAndRefreshesTheMenuMoney) {
  Data().killed = 12;
  Data().money = 5;
  UIMenu& menu = Make("menu").AddComponent<UIMenu>();
  menu.moneyText = &Label();
  menu.questMoneyText = &Label();
  KillQuest& q = Row();
  Step();
  q.ClaimReward();
  // 5 held plus the reward of 60 makes 65.
  EXPECT_EQ(Data().money, 65);
  EXPECT_EQ(TextOf(menu.moneyText), "65");
  EXPECT_EQ(TextOf(menu.questMoneyText), "65");
  // The counter drops to zero rather than by the requirement: the 2 kills beyond 10 are lost, not
  // carried over.
  EXPECT_EQ(Data().killed, 0);
  EXPECT_TRUE(Data().killedRewarded);
  EXPECT_EQ(TextOf(q.claimRewardText), "Claimed");
  // The claim redraws the row itself, as nothing between the call and this check steps the world
  // or validates the quest.
  EXPECT_EQ(TextOf(q.questProgress), "0 / 10");
  EXPECT_FALSE(q.claimRewardBtn->interactable());
  // Play goes on the same day: the counter rises, the claim stays off.
  Data().killed = 15;
  // 15 is past the required 10, so what holds the button off is killedRewarded, still set from the
  // claim.
  q.ValidateQuestProgress();
  EXPECT_FALSE(q.claimRewardBtn->interactable());
}

TEST_F(Quests, TheDayChangeReopensClaimedQuestsByTheCalendar) {
  struct Case {
    const char* what;
    engine::LocalDateTime stored, today;
    bool reset;
  };
  // The first two cases let the day number fall from 31 to 1, which a plain "greater day" test
  // would miss. The last two show that elapsed time does not count: two seconds across midnight
  // reset the quest, while almost 24 hours within one date do not.
  const Case cases[] = {
      {"31 January to 1 February", At(2026, 1, 31), At(2026, 2, 1), true},
      {"31 December to 1 January", At(2025, 12, 31), At(2026, 1, 1), true},
      {"the next morning", At(2026, 3, 10, 23, 59, 59), At(2026, 3, 11, 0, 0, 1), true},
      {"later the same day", At(2026, 3, 10, 0, 0, 1), At(2026, 3, 10, 23, 59, 59), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Data().killedRewarded = true;
    // Exactly the requirement, so the button depends on the rewarded flag alone.
    Data().killed = 10;
    Data().timeSinceLastLogin = VoDateTime(c.stored);
    engine::Clock::Set(c.today);
    KillQuest& q = Row();
    QuestManager& manager = Manager({&q});
    Step(60);  // the check runs once a second
    EXPECT_EQ(Data().killedRewarded, !c.reset);
    EXPECT_EQ(q.claimRewardBtn->interactable(), c.reset);  // the counter is there already
    EXPECT_EQ(Data().killed, 10);                          // counters stay
    // A reset moves the stamp to today, otherwise it keeps the stored time. The clock stands still
    // while frames run, so the times can be compared exactly.
    EXPECT_EQ(Data().timeSinceLastLogin, VoDateTime(c.reset ? c.today : c.stored));
    const std::vector<std::string> said = log_.texts(engine::LogLevel::Info);
    EXPECT_EQ(std::count(said.begin(), said.end(), "THE DAY WAS PASSED, RESET QUEST!"),
              c.reset ? 1 : 0);
    // Cleared so that the next case counts only its own messages.
    log_.Clear();
    // All cases share one world, so the manager goes along with its row: it keeps a plain pointer
    // to the quest.
    world().Destroy(manager.gameObject());
    world().Destroy(q.gameObject());
    Step();
  }
}

TEST_F(Quests, AfterTheDayChangeAQuestBelowItsRequirementWaitsWithItsClaimCaption) {
  // The reset clears this flag, which brings the caption back to "Claim", but 3 of 10 kills still
  // leave the button off.
  Data().killedRewarded = true;
  Data().killed = 3;
  Data().timeSinceLastLogin = VoDateTime(At(2026, 3, 9));
  KillQuest& q = Row();
  Manager({&q});
  Step(60);
  EXPECT_FALSE(q.claimRewardBtn->interactable());
  EXPECT_EQ(TextOf(q.claimRewardText), "Claim");
  EXPECT_EQ(TextOf(q.questProgress), "3 / 10");
}

TEST_F(Quests, ARowRefreshedBeforeItWasShownKeepsItsTitle) {
  // A fresh record: the first check resets every quest, also those on a panel not yet open.
  Data().timeSinceLastLogin = VoDateTime();
  // This row is still switched off when the manager's reset reaches it, so the refresh comes
  // before its first showing. The title must still get its number afterwards.
  KillQuest& q = Row("Defeat {n} archers", false);
  Manager({&q});
  Step(60);
  q.gameObject().SetActive(true);
  Step();
  EXPECT_EQ(TextOf(q.questTitle), "Defeat 10 archers");
}

TEST_F(Quests, TheNextDayLabelCountsDownToMidnight) {
  struct Case {
    engine::LocalDateTime now;
    const char* shows;
  };
  // Midnight itself shows a full 24 hours, not zero, and the parts are not padded. For the last
  // case, 18:52:57 plus 5:07:03 makes 24:00:00, shown as 5:7:3.
  for (const Case& c :
       {Case{At(2026, 3, 10, 0, 0, 0), "24:0:0"}, Case{At(2026, 3, 10, 23, 59, 59), "0:0:1"},
        Case{At(2026, 3, 10, 18, 52, 57), "5:7:3"}}) {
    SCOPED_TRACE(c.shows);
    engine::Clock::Set(c.now);
    // The countdown needs no quests, only the clock and the label.
    QuestManager& manager = Manager({});
    EXPECT_EQ(TextOf(manager.nextDayText), c.shows);
    world().Destroy(manager.gameObject());
    Step();
  }
}

}  // namespace
