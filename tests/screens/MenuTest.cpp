// The main menu as the game builds it: the rank rows, the switches and their texts, the
// settings panel's clips, the panels and the back key, the rewarded bonus, the leaderboard
// stand-in, the background, and the shop and quest panels through their buttons.

#include <algorithm>
#include <string>
#include <vector>

#include "GameScene.h"
#include "content/Content.h"
#include "economy/Items.h"
#include "economy/Quests.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/app/Application.h"
#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "match/GameConfig.h"
#include "monetization/VoMonetization.h"
#include "persistence/GameData.h"
#include "screens/Background.h"
#include "screens/UIMenu.h"
#include "services/VoAudio.h"

using namespace testing_support;

namespace {

// Runs the real Menu scene frame by frame and checks what a player would see against the saved
// record. A test first puts the record or the configuration into the state it needs, then calls
// Open, acts through the menu's methods, a button click or the Escape key, and steps frames before
// reading panels, labels and data. GameData and GameConfig are reached through their shared
// instances, so values the menu shows from the start must be set before Open.
class Menu : public GameSceneTest {
 protected:
  // The menu after its first frames.
  UIMenu& Open() {
    EXPECT_TRUE(world().LoadSceneNow("Menu"));
    Step(2);
    UIMenu* menu = UIMenu::instance.get();
    // An EXPECT, since the ASSERT macros need a function returning void and this one returns a
    // reference.
    EXPECT_NE(menu, nullptr);
    return *menu;
  }

  // The button (with its caption) under `parent`.
  engine::Button* ButtonNamed(engine::GameObject& parent, const std::string& name) {
    std::vector<engine::Button*> buttons;
    parent.GetComponentsInChildren(buttons, true);
    for (engine::Button* b : buttons)
      if (b->gameObject().name() == name) return b;
    // Records the failure and carries on, so the test is marked as failed with the missing name in
    // the message. The caller then gets null.
    ADD_FAILURE() << "no button " << name;
    return nullptr;
  }
  // Press and release get a frame each, so the menu sees a full keystroke and a following Back
  // counts as a new press.
  void Back() {
    world().input().Queue(engine::InputEvent::KeyDown(engine::KeyCode::Escape));
    Step();
    world().input().Queue(engine::InputEvent::KeyUp(engine::KeyCode::Escape));
    Step();
  }

  // Looks at the panel's own switch, not at its parents. A null panel counts as off.
  static bool On(const engine::GameObject* panel) { return panel && panel->activeSelf(); }
  // A missing label becomes a readable mismatch in the failure message where reading through null
  // would crash.
  static std::string TextOf(const engine::Text* t) { return t ? t->text() : "<none>"; }
  static GameData& Data() { return GameData::instance(); }
  engine::ads::LocalAdNetwork& network() { return world().Get<engine::ads::LocalAdNetwork>(); }
};

TEST_F(Menu, TheRankRowsShowTheKeptScoresBestFirst) {
  const std::string empty = GameConfig::instance()->game.emptyScore;
  struct Case {
    const char* what;
    std::vector<std::int32_t> scores;
    std::vector<std::string> rows;
  };
  // Listed from 12 down to 1, best first, in the order the rows are expected to keep.
  std::vector<std::int32_t> twelve;
  for (int s = 12; s >= 1; --s) twelve.push_back(s);
  const Case cases[] = {
      {"a fresh record", {}, std::vector<std::string>(10, empty)},
      {"three scores",
       {12, 7, 3},
       {"12", "7", "3", empty, empty, empty, empty, empty, empty, empty}},
      // More than the board has rows: the best ones, none past the last row.
      {"twelve scores", twelve, {"12", "11", "10", "9", "8", "7", "6", "5", "4", "3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Stored before Open because the scene is loaded afresh for each case and the rows are read
    // straight after it.
    Data().scoreList = c.scores;
    UIMenu& menu = Open();
    ASSERT_EQ(menu.scoreList.size(), 10u);
    std::vector<std::string> rows;
    for (const engine::Text* row : menu.scoreList) rows.push_back(TextOf(row));
    EXPECT_EQ(rows, c.rows);
  }
}

TEST_F(Menu, TheSwitchesFlipTheRecordAndSayWhatTheyAre) {
  const GameConfig::Setting& setting = GameConfig::instance()->setting;
  UIMenu& menu = Open();
  ASSERT_NE(VoAudio::source(), nullptr);
  ASSERT_NE(VoAudio::backgroundMusic(), nullptr);
  // The starting point the loop relies on: sound and music on, controls not flipped.
  EXPECT_EQ(TextOf(menu.audioText), setting.enableAudio);
  EXPECT_EQ(TextOf(menu.bgmText), setting.enableAudio);
  EXPECT_EQ(TextOf(menu.controlText), setting.noFlip);
  // Off first, then on again, so each switch is tested in both directions and ends where it began.
  for (bool on : {false, true}) {
    menu.ToggleAudio();
    EXPECT_EQ(Data().enableAudio, on);
    // Mute is the opposite of the record's flag, so a switch that changed the record but not the
    // sound would fail here.
    EXPECT_EQ(VoAudio::source()->mute(), !on);
    EXPECT_EQ(TextOf(menu.audioText), on ? setting.enableAudio : setting.disableAudio);
    menu.ToggleBGM();
    EXPECT_EQ(Data().enableBgm, on);
    EXPECT_EQ(VoAudio::backgroundMusic()->mute(), !on);
    EXPECT_EQ(TextOf(menu.bgmText), on ? setting.enableAudio : setting.disableAudio);
    menu.ToggleControl();
    // `on` stands for the starting state in this loop. For the controls that is not flipped, hence
    // the negation.
    EXPECT_EQ(Data().flipX, !on);
    EXPECT_EQ(TextOf(menu.controlText), on ? setting.noFlip : setting.flip);
  }
}

TEST_F(Menu, TheSettingsPanelIgnoresRequestsWhileItsClosingClipPlays) {
  UIMenu& menu = Open();
  EXPECT_FALSE(On(menu.pausePanel));  // switched off on the first frame
  menu.Setting(true);
  Step(3);
  ASSERT_TRUE(On(menu.pausePanel));
  menu.Setting(false);
  EXPECT_TRUE(menu.isAnimating());
  EXPECT_TRUE(On(menu.pausePanel));  // until the clip ends
  // Two requests in the middle of the clip, one each way. Had the opening one been obeyed, the
  // panel could still be showing after the clip; had the closing one restarted the clip, it would
  // run longer.
  menu.Setting(true);
  menu.Setting(false);
  Step();
  EXPECT_TRUE(menu.isAnimating());
  // Enough frames for the closing clip to finish; a longer clip would need a larger number here.
  Step(30);
  EXPECT_FALSE(menu.isAnimating());
  EXPECT_FALSE(On(menu.pausePanel));
  menu.Setting(true);  // answered again
  EXPECT_TRUE(On(menu.pausePanel));
}

TEST_F(Menu, TheBackKeyClosesTheOpenPanelAsItsCloseButtonDoes) {
  UIMenu& menu = Open();
  for (engine::GameObject* panel : {menu.shopPanel, menu.questPanel, menu.rankPanel}) {
    SCOPED_TRACE(panel->name());
    // Switched on directly, past the menu's own opening methods, so the back key has to go by
    // which panel is active. These three must be off within the two frames of Back, with no
    // closing clip to wait for.
    panel->SetActive(true);
    Back();
    EXPECT_FALSE(On(panel));
  }
  menu.Setting(true);
  Step();
  Back();
  EXPECT_TRUE(menu.isAnimating());  // the closing clip, as from its close button
  Step(30);
  EXPECT_FALSE(On(menu.pausePanel));

  // With no panel open it does nothing.
  Back();
  for (engine::GameObject* panel :
       {menu.pausePanel, menu.shopPanel, menu.questPanel, menu.rankPanel})
    EXPECT_FALSE(On(panel));
  // The key must not leave the menu either, even when there is nothing to close.
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Menu");
}

TEST_F(Menu, ARewardedVideoPaysItsBonusWhenItClosesIntoAllThreeLabels) {
  Data().money = 10;
  UIMenu& menu = Open();
  // Without a loaded video ShowReward pays nothing, as the next test shows, so this has to come
  // before it.
  network().LoadNow();
  ASSERT_TRUE(VoMonetization::isRewardVideoAvaiable());
  menu.ShowReward();
  Step();
  EXPECT_EQ(Data().money, 10);  // nothing while it plays
  ASSERT_TRUE(network().CloseRewardedVideo());
  Step(2);
  // The starting 10 plus the configured bonus, so a label that showed the bonus alone would fail.
  const std::string paid = std::to_string(10 + GameConfig::instance()->game.videoRewardBonus);
  EXPECT_EQ(TextOf(menu.moneyText), paid);
  EXPECT_EQ(TextOf(menu.shopMoneyText), paid);
  EXPECT_EQ(TextOf(menu.questMoneyText), paid);
}

TEST_F(Menu, WithoutAVideoTheBonusPaysNothing) {
  Data().money = 10;
  UIMenu& menu = Open();
  // The same call as in the paid case but without LoadNow, so the unchanged 10 comes down to the
  // missing video.
  menu.ShowReward();  // nothing has loaded yet
  Step(2);
  EXPECT_EQ(Data().money, 10);
}

TEST_F(Menu, TheLeaderboardOnADesktopOpensTheLocalRankAndSaysSo) {
  UIMenu& menu = Open();
  // Drops what loading the scene logged, so the count below covers the lines from Rank on.
  log_.Clear();
  menu.Rank();
  EXPECT_TRUE(On(menu.rankPanel));
  const std::vector<std::string> said = log_.texts(engine::LogLevel::Info);
  // Exactly one line may mention the leaderboard: none would leave the player's request
  // unexplained, two would repeat it.
  EXPECT_EQ(std::count_if(said.begin(), said.end(),
                          [](const std::string& line) {
                            return line.find("leaderboard") != std::string::npos;
                          }),
            1)
      << ::testing::PrintToString(said);
}

TEST_F(Menu, TheBackgroundIsOneOfTheListedSprites) {
  // A list with a single name forces the choice, so the expected sprite is known however the menu
  // picks. It must be in place before the scene loads.
  GameConfig::instance()->background.backgrounds = {"Night"};
  Open();
  std::vector<Background*> found;
  // Searches the roots of all loaded scenes, so the test does not depend on which scene holds the
  // background.
  for (const auto& scene : world().scenes())
    for (engine::Transform* root : scene->roots)
      root->gameObject().GetComponentsInChildren(found, true);
  ASSERT_FALSE(found.empty());
  ASSERT_NE(found.front()->img(), nullptr);
  EXPECT_EQ(found.front()->img()->sprite(), engine::Sprite::Find("Night"));
  // If the sprite could not be found, the comparison above might pass with null on both sides.
  EXPECT_NE(engine::Sprite::Find("Night"), nullptr);
}

TEST_F(Menu, TheShopPanelBuysAndUpgradesWithTheMoneyShownEverywhere) {
  // Has to cover one shield and one upgrade together, or the second purchase would fail.
  Data().money = 200;
  UIMenu& menu = Open();
  Click(*ButtonNamed(menu.gameObject(), "Shop"));
  ASSERT_TRUE(On(menu.shopPanel));
  ShieldItem* shield = ShieldItem::instance.get();
  ASSERT_NE(shield, nullptr);
  // Read before buying, because the upgrade changes the cost: the label is later expected to show
  // twice this value.
  const int price = shield->itemPrice(), cost = shield->getUpgradeCost();
  Click(*ButtonNamed(shield->gameObject(), "Buy"));
  EXPECT_EQ(Data().shieldStock, 1);
  EXPECT_EQ(TextOf(shield->currentStock), "1");
  Click(*ButtonNamed(shield->gameObject(), "Upgrade"));
  EXPECT_EQ(Data().shieldLevel, 2);
  // Worked out from the prices the item reports, so changing them in the configuration does not
  // break the test while 200 is still enough.
  const std::string left = std::to_string(200 - price - cost);
  EXPECT_EQ(TextOf(menu.moneyText), left);
  EXPECT_EQ(TextOf(menu.shopMoneyText), left);
  EXPECT_EQ(TextOf(shield->upgradeCostText), std::to_string(2 * cost));
  Back();
  EXPECT_FALSE(On(menu.shopPanel));
}

TEST_F(Menu, AQuestIsClaimedThroughItsButtonOnce) {
  const GameConfig::Quest& quest = GameConfig::instance()->quest;
  // Exactly the required number, the lowest at which the reward may be claimed. Money starts at 0
  // so that the final sum is the reward alone.
  Data().killed = quest.killedRequire;
  Data().money = 0;
  UIMenu& menu = Open();
  menu.ToggleQuest(true);
  Step();
  std::vector<KillQuest*> found;
  menu.questPanel->GetComponentsInChildren(found, true);
  ASSERT_EQ(found.size(), 1u);
  KillQuest* kills = found.front();
  ASSERT_TRUE(kills->claimRewardBtn->interactable());
  Click(*kills->claimRewardBtn);
  // The second click must not pay again; if it did, the money would be twice the reward.
  Click(*kills->claimRewardBtn);
  EXPECT_EQ(Data().money, quest.killedReward);
  EXPECT_EQ(TextOf(menu.questMoneyText), std::to_string(quest.killedReward));
  EXPECT_EQ(TextOf(kills->claimRewardText), quest.rewardedText);
}

}  // namespace
