/*
 * Builds the home screen in code: a camera, two service objects and one canvas that carries both
 * UIMenu and QuestManager. Builder functions then lay out the start screen and four panels, and
 * store pointers to labels, buttons and panel roots in those two components, which must therefore
 * exist first. Clicks travel the other way, through callbacks made by OnScreen or guarded by a
 * Ref. Rows and slots are handed out one after another, so the order of the calls is the order on
 * the screen.
 */
#include "content/MenuScene.h"

#include <string>

#include "content/ItemWidgets.h"
#include "content/ScreenStyle.h"
#include "economy/QuestManager.h"
#include "economy/Quests.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "match/GameConfig.h"
#include "monetization/VoAdMobInitiator.h"
#include "screens/Background.h"
#include "screens/MoreGame.h"
#include "screens/UIMenu.h"
#include "services/VoAudioInitiator.h"

namespace content {
namespace {

using engine::AddButton;
using engine::AddImage;
using engine::AddLabel;
using engine::AddWidget;
using engine::GameObject;
using engine::Image;
using engine::Panel;
using engine::Placement;
using engine::Stack;
using engine::Text;
using engine::TextAlign;
using namespace engine::anchor;
using namespace style;

constexpr engine::Color kBar{0.f, 0.f, 0.f, 0.35f};
constexpr engine::Color kShadow{0.f, 0.f, 0.f, 0.35f};
constexpr const char* kMoreGamesLink = "https://example.com/nockout/more-games";

// A money chip: a coin and the amount; the amount's label is returned.
Text& MoneyChip(GameObject& parent, const Placement& place) {
  // The coin and the label are children of the chip, so they move with it. The label's fill is
  // inset by 70 on the coin's side to keep long amounts off the coin. The "0" is a placeholder:
  // callers store the returned label's address so that the amount can be written later.
  GameObject& chip = AddImage(parent, "Money", place, kChip).gameObject();
  AddImage(chip, "Coin", {.anchor = kLeft, .offset = {40.f, 0.f}, .size = {38.f, 38.f}}, kGold,
           engine::ShapeKind::Circle)
      .raycastTarget = false;
  return AddLabel(chip, "Value", Placement::Fill(70.f, 24.f), "0",
                  {.fontSize = 40.f, .color = kGold, .align = TextAlign::Right});
}

// The close button at the foot of a panel.
void CloseRow(Panel& panel, float gap, std::function<void()> onClick) {
  // The row comes from the panel's own stack, so this has to be called after the panel's other
  // rows or the button would not end up at the foot.
  AddButton(panel.card(), panel.AddRow(56.f, gap).Place(0.f, 300.f), "Close", kQuiet,
            std::move(onClick));
}

// ---- Settings: the three switches and the close button, scaling in and out.

constexpr float kSettingsClip = 0.18f;

// Besides building the rows, this fills the settings fields of UIMenu. The Controls button has no
// separate value label: its caption is handed over as controlText, so writing that text changes
// what the button says.
void SettingsPanel(GameObject& canvas, UIMenu& menu) {
  Panel panel(canvas, "Settings panel", {520.f, 440.f}, "SETTINGS", kPanel);
  menu.audioText = &SwitchRow(panel, panel.AddRow(60.f, 25.f), "Sound",
                              OnScreen(menu, [](UIMenu& m) { m.ToggleAudio(); }));
  menu.bgmText = &SwitchRow(panel, panel.AddRow(60.f), "Music",
                            OnScreen(menu, [](UIMenu& m) { m.ToggleBGM(); }));
  menu.controlText =
      &AddButton(panel.card(), panel.AddRow(60.f).Place(0.f, kButtonWidth), "Controls", kQuiet,
                 OnScreen(menu, [](UIMenu& m) { m.ToggleControl(); }))
           .caption;
  CloseRow(panel, 30.f, OnScreen(menu, [](UIMenu& m) { m.Setting(false); }));

  auto& clips = panel.root().AddComponent<engine::ClipPlayer>();
  // Makes one clip that scales x and y together and keeps z at 1. The track names its target
  // "Card", so only the card grows or shrinks, not the root that holds the clip player.
  auto scale = [](const char* name, float from, float to, const char* endEvent) {
    engine::AnimationClip clip;
    clip.name = name;
    clip.length = kSettingsClip;
    clip.ease = engine::ClipEase::Smooth;
    clip.endEvent = endEvent;
    clip.tracks.push_back({.path = "Card",
                           .property = engine::ClipProperty::Scale,
                           .from = glm::vec4(from, from, 1.f, 0.f),
                           .to = {to, to, 1.f, 0.f}});
    return clip;
  };
  clips.AddClip(scale("SettingsAppear", 0.8f, 1.f, ""));
  // Closing has to outlast the click: the card shrinks from 1 to 0.8 over 0.18 s, and only the
  // event at the clip's end calls DisablePause. The event name must match the one given to
  // SetEventHandler, and the clip names must match the two strings stored in the menu below, or
  // the lookup by name fails.
  clips.AddClip(scale("SettingsDisappear", 1.f, 0.8f, "DisablePause"));
  clips.SetEventHandler("DisablePause", OnScreen(menu, [](UIMenu& m) { m.DisablePause(); }));
  menu.pauseAnimation = &clips;
  menu.pauseAppear = "SettingsAppear";
  menu.pauseDisappear = "SettingsDisappear";
  menu.pausePanel = &panel.root();
}

// ---- Shop: the money and the six items to buy and upgrade.

void ShopPanel(GameObject& canvas, UIMenu& menu) {
  Panel panel(canvas, "Shop panel", {1080.f, 600.f}, "SHOP", kPanel);
  menu.shopMoneyText = &MoneyChip(
      panel.card(), {.anchor = kTopRight, .offset = {-130.f, -60.f}, .size = {200.f, 60.f}});
  // The item rows take their places from this panel's stack, so they come before the close row.
  BuildShopRows(panel);
  CloseRow(panel, 16.f, OnScreen(menu, [](UIMenu& m) { m.ToggleShop(false); }));
  panel.root().SetActive(false);
  menu.shopPanel = &panel.root();
}

// ---- Quests: one row each, the money, and the time left until they open again.

constexpr float kQuestRowHeight = 58.f;

// Builds one row and attaches the quest component Q to it, then hands the component the widgets it
// has to update. Progress and reward texts start empty because their values belong to the quest,
// not to this layout.
template <typename Q>
Q& QuestRow(Panel& panel, const std::string& title) {
  GameObject& row =
      AddImage(panel.card(), title, panel.AddRow(kQuestRowHeight, 8.f).Place(0.f, 1030.f), kChip)
          .gameObject();
  Q& quest = row.AddComponent<Q>();
  // Slots run across with 20 before the first and 20 between them: 20 + 440 + 20 + 130 + 20 + 150
  // + 20 + 190 = 990, which fits the row's width of 1030. Widening one slot pushes those after it
  // to the right.
  Stack across(Stack::Axis::Across, 20.f, 20.f);
  // The title and the bar share this slot, one above the other. Around the row's centre line the
  // title covers -2 to 28 and the bar -26 to -6, so both stay inside the 58 high row.
  const Stack::Slot words = across.Next(440.f);
  quest.questTitle = &AddLabel(row, "title", words.Place(13.f, 30.f), title,
                               {.fontSize = 27.f, .align = TextAlign::Left});
  Image& bar = AddImage(row, "progress", words.Place(-16.f, 20.f), kBar);
  bar.raycastTarget = false;
  Image& fill = AddImage(bar.gameObject(), "progress_fill", Placement::Fill(), kAction);
  // A filled image can show a part of itself, so progress is drawn without resizing the widget,
  // which stays as large as the bar.
  fill.type = Image::Type::Filled;
  fill.raycastTarget = false;
  quest.questProgressFill = &fill;
  quest.questProgress = &AddLabel(row, "progress text", across.Next(130.f).Place(0.f, 40.f), "",
                                  {.fontSize = 26.f, .align = TextAlign::Left});
  GameObject& reward = AddWidget(row, "reward", across.Next(150.f).Place(0.f, 50.f));
  AddImage(reward, "Coin", {.anchor = kLeft, .offset = {18.f, 0.f}, .size = {28.f, 28.f}}, kGold,
           engine::ShapeKind::Circle)
      .raycastTarget = false;
  quest.rewardAmountText = &AddLabel(reward, "reward_amount", Placement::Fill(44.f), "",
                                     {.fontSize = 28.f, .color = kGold, .align = TextAlign::Left});
  // The click holds a checked handle instead of a plain pointer, so it does nothing if the quest
  // component is gone.
  engine::ButtonParts claim =
      AddButton(row, across.Next(190.f).Place(0.f, 48.f), "claim_btn", kVideo,
                [self = engine::Ref<Q>(&quest)] {
                  if (Q* q = self.get()) q->ClaimReward();
                },
                {.fontSize = 26.f});
  quest.claimRewardBtn = &claim.button;
  quest.claimRewardText = &claim.caption;
  return quest;
}

// Fills both components: the menu gets the money label and the panel root, the manager gets the
// clock label and the quests.
void QuestPanel(GameObject& canvas, UIMenu& menu, QuestManager& manager) {
  // The cards stay clear of the top banner that a panel shows.
  Panel panel(canvas, "Quest panel", {1080.f, 600.f}, "DAILY QUESTS", kPanel);
  menu.questMoneyText = &MoneyChip(
      panel.card(), {.anchor = kTopRight, .offset = {-130.f, -60.f}, .size = {200.f, 60.f}});
  // The time left sits across from the money.
  GameObject& clock =
      AddImage(panel.card(), "Next day",
               {.anchor = kTopLeft, .offset = {150.f, -60.f}, .size = {240.f, 60.f}}, kChip)
          .gameObject();
  AddLabel(clock, "Caption", {.anchor = kTop, .offset = {0.f, -14.f}, .size = {220.f, 22.f}},
           "New day in", {.fontSize = 18.f, .color = kNote});
  manager.nextDayText =
      &AddLabel(clock, "Time", {.anchor = kBottom, .offset = {0.f, 18.f}, .size = {220.f, 30.f}},
                "", {.fontSize = 28.f});

  // The titles carry the configured pattern in place of a number, so one wording serves whatever
  // amount a quest has. GameConfig must exist by now, since its instance is read directly.
  const std::string n = GameConfig::instance()->quest.amountPattern;
  // A braced list is evaluated from left to right, so the rows appear in the order written here,
  // which is also the order in manager.quests. Six rows of 58 with gaps of 8 take 396, and the
  // close row another 72, within the 600 high card.
  manager.quests = {&QuestRow<KillQuest>(panel, "Defeat " + n + " archers"),
                    &QuestRow<HeadShotQuest>(panel, "Land " + n + " head shots"),
                    &QuestRow<PowerUpPickedQuest>(panel, "Catch " + n + " power-ups"),
                    &QuestRow<UsedItemQuest>(panel, "Use " + n + " items"),
                    &QuestRow<NewBestScoreQuest>(panel, "Beat your best score " + n + " times"),
                    &QuestRow<TwoPlayerQuest>(panel, "Play " + n + " two-player matches")};
  CloseRow(panel, 16.f, OnScreen(menu, [](UIMenu& m) { m.ToggleQuest(false); }));
  panel.root().SetActive(false);
  menu.questPanel = &panel.root();
}

// ---- The local rank: the kept best scores, best first.

constexpr int kRankRows = 10;

void RankPanel(GameObject& canvas, UIMenu& menu) {
  // A copy, so the tighter spacing stays with this panel and the shared kPanel keeps its own.
  engine::PanelStyle style = kPanel;
  style.spacing = 4.f;
  Panel panel(canvas, "Rank panel", {520.f, 600.f}, "BEST SCORES", style);
  for (int i = 0; i < kRankRows; ++i) {
    // The first row gets a wider gap to set it off from the heading. Ten rows take 350 plus 44 of
    // gaps, and the close row 74, which makes 468 of the card's 600; raising kRankRows uses up the
    // rest at 39 a row.
    const Stack::Slot row = panel.AddRow(35.f, i == 0 ? 8.f : 4.f);
    AddLabel(panel.card(), "Place", row.Place(-150.f, 80.f), std::to_string(i + 1) + ".",
             {.fontSize = 28.f, .color = kNote, .align = TextAlign::Right});
    // Labels are appended from the top down, so index 0 in scoreList is the first place, the one
    // drawn in gold. They start empty, so a place without a score can stay blank.
    menu.scoreList.push_back(
        &AddLabel(panel.card(), "Score", row.Place(60.f, 220.f), "",
                  {.fontSize = 30.f, .color = i == 0 ? kGold : kInk, .align = TextAlign::Right}));
  }
  CloseRow(panel, 18.f, OnScreen(menu, [](UIMenu& m) { m.RankLocal(false); }));
  panel.root().SetActive(false);
  menu.rankPanel = &panel.root();
}

// ---- The start screen.

void Title(GameObject& canvas) {
  constexpr Placement kAt{.anchor = kTop, .offset = {0.f, -175.f}, .size = {900.f, 150.f}};
  Placement shadow = kAt;
  // The shadow lies 5 right of the title and 5 below it, at -180 instead of -175, and is created
  // first so that the title is drawn over it.
  shadow.offset += glm::vec2(5.f, -5.f);
  AddLabel(canvas, "Title shadow", shadow, "NOCKOUT", {.fontSize = 130.f, .color = kShadow});
  AddLabel(canvas, "Title", kAt, "NOCKOUT", {.fontSize = 130.f});
  AddLabel(canvas, "Subtitle", {.anchor = kTop, .offset = {0.f, -265.f}, .size = {900.f, 40.f}},
           "Stick archers. One shot to the head.", {.fontSize = 30.f, .color = kInk});
}

// The scene names passed to LoadScene must match names in the scene registry. The two buttons and
// the gap take 100 + 22 + 84 = 206 of the column's 220.
void PlayButtons(GameObject& canvas, UIMenu& menu) {
  GameObject& column = AddWidget(canvas, "Play", {.offset = {0.f, -70.f}, .size = {440.f, 220.f}});
  Stack down(Stack::Axis::Down, 0.f, 22.f);
  AddButton(column, down.Next(100.f).Place(0.f, 440.f), "Single player", kAction,
            OnScreen(menu, [](UIMenu& m) { m.LoadScene("SinglePlayer"); }), {.fontSize = 44.f});
  AddButton(column, down.Next(84.f).Place(0.f, 400.f), "Two players", kAction,
            OnScreen(menu, [](UIMenu& m) { m.LoadScene("TwoPlayer"); }), {.fontSize = 38.f});
}

// The row along the bottom: the panels and the outside pages.
void BottomBar(GameObject& canvas, UIMenu& menu) {
  GameObject& bar = AddWidget(canvas, "Bottom bar",
                              {.anchor = kBottom, .offset = {0.f, 62.f}, .size = {1200.f, 76.f}});
  // The six buttons fill the bar exactly: four of 170 and two of 220 make 1120, and five gaps of
  // 16 add 80, which gives 1200. A new or wider button needs a wider bar or narrower neighbours.
  Stack across(Stack::Axis::Across, 0.f, 16.f);
  auto button = [&](const char* caption, float width, std::function<void()> onClick) {
    return AddButton(bar, across.Next(width).Place(0.f, 72.f), caption, kQuiet, std::move(onClick),
                     {.fontSize = 30.f});
  };
  button("Shop", 170.f, OnScreen(menu, [](UIMenu& m) { m.ToggleShop(true); }));
  button("Quests", 170.f, OnScreen(menu, [](UIMenu& m) { m.ToggleQuest(true); }));
  button("Rank", 170.f, OnScreen(menu, [](UIMenu& m) { m.RankLocal(true); }));
  button("Leaderboard", 220.f, OnScreen(menu, [](UIMenu& m) { m.Rank(); }));
  button("Rate", 170.f, OnScreen(menu, [](UIMenu& m) { m.Rate(); }));
  // Created without a click action because the action needs the MoreGame component, which sits on
  // the button's own object and so can only be added once the button exists.
  engine::ButtonParts more = button("More games", 220.f, {});
  MoreGame& link = more.button.gameObject().AddComponent<MoreGame>(kMoreGamesLink);
  more.button.onClick.Add([self = engine::Ref<MoreGame>(&link)] {
    if (MoreGame* m = self.get()) m->OpenURLofGame();
  });
}

void BuildMenu() {
  GameObject& cameraObject = GameObject::Create("Main Camera");
  cameraObject.setTag("MainCamera");
  cameraObject.transform().setPosition({0.f, 0.f, -10.f});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.setOrthographicSize(5.f);
  camera.setBackgroundColor({0.16f, 0.2f, 0.3f, 1.f});
  // Music in the menu, and the rewarded video of the bonus; both outlive the scene as in the
  // matches.
  GameObject::Create("VoAudioInitiator").AddComponent<VoAudioInitiator>();
  GameObject::Create("VoAdMobInitiator").AddComponent<VoAdMobInitiator>();

  // One object carries the widgets and both components, so they share one lifetime.
  GameObject& canvas = Canvas("Menu");
  UIMenu& menu = canvas.AddComponent<UIMenu>();
  QuestManager& quests = canvas.AddComponent<QuestManager>();

  Image& background = AddImage(canvas, "Background", Placement::Fill(), kInk);
  // The image fills the whole canvas, so it is kept from catching pointer hits.
  background.raycastTarget = false;
  background.gameObject().AddComponent<Background>();

  Title(canvas);
  menu.moneyText = &MoneyChip(
      canvas, {.anchor = kTopRight, .offset = {-150.f, kHudLine}, .size = {260.f, 84.f}});
  // The text is composed once while the scene is built, so a later change of the configured bonus
  // would not show until the menu is built again.
  const std::string bonus =
      "Watch a video: +" + std::to_string(GameConfig::instance()->game.videoRewardBonus);
  AddButton(canvas, {.anchor = kTopRight, .offset = {-150.f, -140.f}, .size = {260.f, 56.f}}, bonus,
            kVideo, OnScreen(menu, [](UIMenu& m) { m.ShowReward(); }), {.fontSize = 24.f});
  AddButton(canvas, {.anchor = kTopLeft, .offset = {130.f, kHudLine}, .size = {220.f, 72.f}},
            "Settings", kQuiet, OnScreen(menu, [](UIMenu& m) { m.Setting(true); }),
            {.fontSize = 32.f});
  PlayButtons(canvas, menu);
  BottomBar(canvas, menu);

  // The panels cover the screen; the one open is the last the player asked for.
  ShopPanel(canvas, menu);
  QuestPanel(canvas, menu, quests);
  RankPanel(canvas, menu);
  SettingsPanel(canvas, menu);
}

}  // namespace

// Hands over the builder without calling it; the name is the one by which the scene is loaded.
void RegisterMenuScene() {
  engine::SceneRegistry::Register("Menu", BuildMenu);
}

}  // namespace content
