#include "content/MatchScreens.h"

#include <functional>
#include <string>

#include "content/ItemWidgets.h"
#include "content/ScreenStyle.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "screens/UISinglePlayer.h"
#include "screens/UITwoPlayer.h"

namespace content {
namespace {

using engine::AddButton;
using engine::AddImage;
using engine::AddLabel;
using engine::Color;
using engine::GameObject;
using engine::Panel;
using engine::Placement;
using engine::Text;
using engine::TextAlign;
using engine::TextStyle;
using namespace engine::anchor;

using namespace style;

// A score chip in the colour of a side's fighters (the material they wear), a little see-through.
Color SideChip(const std::string& material) {
  Color color = engine::Material::Shared(material).color();
  color.a = 0.9f;
  return color;
}

// A pause button on the heads-up line, `x` from the centre.
void PauseButton(GameObject& canvas, float x, std::function<void()> onClick) {
  GameObject& go = AddImage(canvas, "Pause",
                            {.anchor = kTop, .offset = {x, kHudLine}, .size = {72.f, 72.f}}, kChip)
                       .gameObject();
  go.AddComponent<engine::Button>().onClick.Add(std::move(onClick));
  for (float bar : {-11.f, 11.f})
    AddImage(go, "Bar", {.offset = {bar, 0.f}, .size = {12.f, 36.f}}, kInk).raycastTarget = false;
}

void HomeButton(GameObject& card, const engine::Stack::Slot& row,
                const engine::Ref<ConCreate>& controller) {
  AddButton(card, row.Place(0.f, kButtonWidth), "Home", kQuiet, [controller] {
    if (ConCreate* c = controller.get()) c->Home();
  });
}

// The foot of both game-over cards: the same match again, or home. The home button follows
// the panel's spacing.
void GameOverButtons(Panel& over, float gap, const engine::Ref<ConCreate>& controller,
                     const char* scene) {
  AddButton(
      over.card(), over.AddRow(80.f, gap).Place(0.f, kButtonWidth), "Play again", kAction,
      [controller, scene] {
        if (ConCreate* c = controller.get()) c->Reload(scene);
      },
      kBigCaption);
  HomeButton(over.card(), over.AddRow(60.f), controller);
}

// "Caption   value" on one row of a card; the value label is returned.
Text& StatRow(Panel& panel, const std::string& caption, float gap, Color valueColor = kInk) {
  const engine::Stack::Slot row = panel.AddRow(50.f, gap);
  AddLabel(panel.card(), caption, row.Place(-110.f, 260.f), caption, kCaptionLeft);
  return AddLabel(panel.card(), caption + " value", row.Place(130.f, 180.f), "0",
                  {.fontSize = 38.f, .color = valueColor, .align = TextAlign::Right});
}

}  // namespace

UISinglePlayer& BuildSinglePlayerScreen(ConCreate& match, Group& player, Group& computer,
                                        engine::Camera* camera) {
  GameObject& canvas = Canvas("Single player screen");
  UISinglePlayer& screen = canvas.AddComponent<UISinglePlayer>();
  screen.playerGroup = &player;
  screen.computerGroup = &computer;
  engine::Ref<ConCreate> controller = &match;

  // The heads-up line: score on the left, money on the right, pause between.
  constexpr glm::vec2 kChipSize{260.f, 84.f};
  GameObject& scoreChip =
      AddImage(canvas, "Score",
               {.anchor = kTopLeft, .offset = {150.f, kHudLine}, .size = kChipSize}, kChip)
          .gameObject();
  AddLabel(scoreChip, "Caption", {.anchor = kLeft, .offset = {70.f, 0.f}, .size = {120.f, 60.f}},
           "SCORE", {.fontSize = 26.f});
  screen.scoreText = &AddLabel(scoreChip, "Value",
                               {.anchor = kRight, .offset = {-60.f, 0.f}, .size = {110.f, 70.f}},
                               "0", {.fontSize = 52.f, .align = TextAlign::Right});
  GameObject& moneyChip =
      AddImage(canvas, "Money",
               {.anchor = kTopRight, .offset = {-150.f, kHudLine}, .size = kChipSize}, kChip)
          .gameObject();
  AddImage(moneyChip, "Coin", {.anchor = kLeft, .offset = {46.f, 0.f}, .size = {44.f, 44.f}}, kGold,
           engine::ShapeKind::Circle);
  screen.moneyText = &AddLabel(moneyChip, "Value",
                               {.anchor = kRight, .offset = {-95.f, 0.f}, .size = {160.f, 70.f}},
                               "0", {.fontSize = 46.f, .color = kGold, .align = TextAlign::Right});
  PauseButton(canvas, 0.f, OnScreen(screen, [](UISinglePlayer& s) { s.Pause(true); }));

  // Pause: the three switches, resume and home.
  Panel pause(canvas, "Pause panel", {520.f, 520.f}, "PAUSED", kPanel);
  screen.soundText = &SwitchRow(pause, pause.AddRow(60.f, 25.f), "Sound",
                                OnScreen(screen, [](UISinglePlayer& s) { s.ToggleAudio(); }));
  screen.bgmText = &SwitchRow(pause, pause.AddRow(60.f), "Music",
                              OnScreen(screen, [](UISinglePlayer& s) { s.ToggleBGM(); }));
  screen.flipText =
      &AddButton(pause.card(), pause.AddRow(60.f).Place(0.f, kButtonWidth), "Controls", kQuiet,
                 OnScreen(screen, [](UISinglePlayer& s) { s.ToggleControl(); }))
           .caption;
  AddButton(pause.card(), pause.AddRow(76.f, 27.f).Place(0.f, kButtonWidth), "Resume", kAction,
            OnScreen(screen, [](UISinglePlayer& s) { s.Pause(false); }), kBigCaption);
  HomeButton(pause.card(), pause.AddRow(56.f, 14.f), controller);
  pause.root().SetActive(false);
  screen.pausePanel = &pause.root();

  // Revive: the seconds left, a paid and a free revive, and giving up.
  Panel revive(canvas, "Revive panel", {560.f, 540.f}, "REVIVE?", kPanel);
  screen.reviveText =
      &AddLabel(revive.card(), "Count-down", revive.AddRow(120.f, 5.f).Place(0.f, 200.f), "",
                {.fontSize = 110.f, .color = kGold});
  engine::ButtonParts paid = AddButton(
      revive.card(), revive.AddRow(80.f, 30.f).Place(0.f, 460.f), "Revive", kAction,
      OnScreen(screen, [](UISinglePlayer& s) { s.ReviveWithCost(); }), {.fontSize = 36.f});
  screen.reviveBtn = &paid.button;
  // The caption on the left, the price with its coin on the right.
  paid.caption.alignment = TextAlign::Left;
  Placement::Fill(40.f).ApplyTo(*paid.caption.GetComponent<engine::RectTransform>());
  GameObject& price = paid.image.gameObject();
  AddImage(price, "Coin", {.anchor = kRight, .offset = {-40.f, 0.f}, .size = {34.f, 34.f}}, kGold,
           engine::ShapeKind::Circle)
      .raycastTarget = false;
  screen.reviveCostText =
      &AddLabel(price, "Price", {.anchor = kRight, .offset = {-125.f, 0.f}, .size = {120.f, 60.f}},
                "", {.fontSize = 36.f, .color = kGold, .align = TextAlign::Right});
  screen.rewardReviveBtn = &AddButton(revive.card(), revive.AddRow(70.f, 20.f).Place(0.f, 460.f),
                                      "Free revive (watch a video)", kVideo,
                                      OnScreen(screen, [](UISinglePlayer& s) { s.ReviveFree(); }))
                                .button;
  AddButton(revive.card(), revive.AddRow(56.f, 27.f).Place(0.f, 300.f), "No thanks", kQuiet,
            OnScreen(screen, [](UISinglePlayer& s) { s.Skip(); }));
  screen.revivePanel = &revive.root();

  // Game over: this match's score, the best one, the coins earned; replay and home.
  engine::PanelStyle overStyle = kPanel;
  overStyle.spacing = 20.f;
  Panel over(canvas, "Game over panel", {560.f, 540.f}, "GAME OVER", overStyle);
  screen.gameOverScoreText = &StatRow(over, "Score", 30.f);
  screen.bestScoreText = &StatRow(over, "Best", 10.f, kGold);
  screen.bountyText = &StatRow(over, "Coins earned", 10.f, kGold);
  GameOverButtons(over, 45.f, controller, "SinglePlayer");
  screen.gameOverPanel = &over.root();

  // What the mirror covers: the world and this canvas, drawn for the match camera. The item
  // buttons of the player's side go here, so they follow the player's side when the controls
  // are mirrored, their price and stock labels turned around to read the right way. The
  // heads-up line and the panels above stay an overlay: their places and texts do not move.
  GameObject& controlSide = Canvas("Control side");
  auto* controlCanvas = controlSide.GetComponent<engine::Canvas>();
  controlCanvas->setSortingOrder(5);
  controlCanvas->setWorldCamera(camera);
  BuildItemDrawer(controlSide, player);
  return screen;
}

UITwoPlayer& BuildTwoPlayerScreen(ConCreate& match, Group& left, Group& right) {
  GameObject& canvas = Canvas("Two player screen");
  UITwoPlayer& screen = canvas.AddComponent<UITwoPlayer>();
  screen.left = &left;
  screen.right = &right;
  screen.winnerText = "{winner}";
  screen.winnerPattern = "{winner}";
  screen.leftWinnerName = "Left player wins!";
  screen.rightWinnerName = "Right player wins!";
  screen.noWinnerName = "It's a draw!";
  screen.alertColor = {1.f, 0.25f, 0.2f, 1.f};
  screen.alertScale = 1.3f;
  screen.alertTime = 10;
  screen.alertSpeed = 4;
  screen.updateInterval = 1;
  engine::Ref<ConCreate> controller = &match;

  // The heads-up line: a score in each top corner, the clock between them; each label fills
  // its chip. A side's score sits on its fighters' colour, so each player finds their own.
  auto chipLabel = [&canvas](const char* name, Placement chip, Color color, const char* label,
                             const char* text, float fontSize) -> Text& {
    GameObject& go = AddImage(canvas, name, chip, color).gameObject();
    return AddLabel(go, label, {.size = chip.size}, text, {.fontSize = fontSize});
  };
  const GameConfig::Game& game = GameConfig::instance()->game;
  constexpr glm::vec2 kScoreSize{160.f, 96.f};
  screen.leftScore = &chipLabel(
      "Left score", {.anchor = kTopLeft, .offset = {110.f, kHudLine}, .size = kScoreSize},
      SideChip(game.humanMaterial), "Value", "0", 64.f);
  screen.rightScore = &chipLabel(
      "Right score", {.anchor = kTopRight, .offset = {-110.f, kHudLine}, .size = kScoreSize},
      SideChip(game.rightMaterial), "Value", "0", 64.f);
  screen.timer =
      &chipLabel("Clock", {.anchor = kTop, .offset = {0.f, kHudLine}, .size = {200.f, 76.f}}, kChip,
                 "Time", "", 52.f);
  // The pause sits beside the clock, clear of the panels' cards.
  PauseButton(canvas, 150.f, OnScreen(screen, [](UITwoPlayer& s) { s.Pause(true); }));

  Panel pause(canvas, "Pause panel", {520.f, 360.f}, "PAUSED", kPanel);
  AddButton(pause.card(), pause.AddRow(80.f, 45.f).Place(0.f, kButtonWidth), "Resume", kAction,
            OnScreen(screen, [](UITwoPlayer& s) { s.Pause(false); }), kBigCaption);
  HomeButton(pause.card(), pause.AddRow(60.f, 30.f), controller);
  screen.pausePanel = &pause.root();

  engine::PanelStyle overStyle = kPanel;
  overStyle.title.fontSize = 44.f;
  overStyle.titleHeight = 60.f;
  overStyle.spacing = 25.f;
  Panel over(canvas, "Game over panel", {600.f, 500.f}, "TIME'S UP", overStyle);
  screen.gameOverWinner =
      &AddLabel(over.card(), "Winner", over.AddRow(70.f, 10.f).Place(0.f, 560.f), "",
                {.fontSize = 50.f, .color = kGold});
  // Left score, dash, right score.
  const engine::Stack::Slot scores = over.AddRow(110.f, 0.f);
  screen.gameOverLeftScore =
      &AddLabel(over.card(), "Left", scores.Place(-110.f, 160.f), "0", {.fontSize = 96.f});
  AddLabel(over.card(), "Dash", scores.Place(0.f, 60.f), "-", {.fontSize = 80.f});
  screen.gameOverRightScore =
      &AddLabel(over.card(), "Right", scores.Place(110.f, 160.f), "0", {.fontSize = 96.f});
  GameOverButtons(over, 25.f, controller, "TwoPlayer");
  screen.gameOverPanel = &over.root();
  return screen;
}

}  // namespace content
