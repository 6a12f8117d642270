#include "content/MatchScreens.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/ConCreate.h"
#include "screens/UISinglePlayer.h"
#include "screens/UITwoPlayer.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Text;

// The layout is drawn for 1280 x 720 canvas units.
constexpr glm::vec2 kDesign{1280.f, 720.f};
constexpr glm::vec2 kTop{0.5f, 1.f}, kTopLeft{0.f, 1.f}, kTopRight{1.f, 1.f}, kMiddle{0.5f, 0.5f};

constexpr Color kInk{1.f, 1.f, 1.f, 1.f};
constexpr Color kShadowInk{0.1f, 0.12f, 0.18f, 1.f};
constexpr Color kGold{1.f, 0.84f, 0.25f, 1.f};
constexpr Color kDim{0.f, 0.f, 0.f, 0.55f};
constexpr Color kCard{0.13f, 0.16f, 0.24f, 0.96f};
constexpr Color kChip{0.f, 0.f, 0.f, 0.28f};
constexpr Color kAction{0.95f, 0.6f, 0.2f, 1.f};
constexpr Color kQuiet{0.36f, 0.42f, 0.55f, 1.f};
constexpr Color kVideo{0.3f, 0.7f, 0.4f, 1.f};

GameObject& Widget(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 at,
                   glm::vec2 size) {
  GameObject& go = GameObject::Create(name);
  go.transform().SetParent(&parent.transform(), false);
  go.AddComponent<engine::RectTransform>().Place(anchor, at, size);
  return go;
}

Text& Label(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 at,
            glm::vec2 size, const std::string& text, float fontSize, Color color = kInk,
            engine::TextAlign align = engine::TextAlign::Center) {
  Text& label = Widget(parent, name, anchor, at, size).AddComponent<Text>();
  label.setText(text);
  label.fontSize = fontSize;
  label.setColor(color);
  label.alignment = align;
  return label;
}

// A coloured rectangle; ImagePanel hands back its picture for further settings.
engine::Image& ImagePanel(GameObject& parent, const std::string& name, glm::vec2 anchor,
                          glm::vec2 at, glm::vec2 size, Color color) {
  GameObject& go = Widget(parent, name, anchor, at, size);
  engine::Image& image = go.AddComponent<engine::Image>();
  image.setColor(color);
  return image;
}

GameObject& Panel(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 at,
                  glm::vec2 size, Color color) {
  return ImagePanel(parent, name, anchor, at, size, color).gameObject();
}

// A button with a caption filling it; the caption is returned for labels that change.
Text& ActionButton(GameObject& parent, const std::string& caption, glm::vec2 at, glm::vec2 size,
                   Color color, std::function<void()> onClick, engine::Button** button = nullptr,
                   float fontSize = 32.f) {
  GameObject& go = Panel(parent, caption, kMiddle, at, size, color);
  auto& b = go.AddComponent<engine::Button>();
  b.onClick.Add(std::move(onClick));
  if (button) *button = &b;
  GameObject& captionObject = GameObject::Create("Caption");
  captionObject.transform().SetParent(&go.transform(), false);
  captionObject.AddComponent<engine::RectTransform>().Stretch();
  Text& text = captionObject.AddComponent<Text>();
  text.setText(caption);
  text.fontSize = fontSize;
  return text;
}

GameObject& Canvas(const char* name) {
  GameObject& go = GameObject::Create(name);
  auto& canvas = go.AddComponent<engine::Canvas>();
  canvas.referenceResolution = kDesign;
  canvas.matchWidthOrHeight = 0.5f;
  canvas.setSortingOrder(10);
  return go;
}

// A full-screen shade with a card in the middle, made switched off.
GameObject& Dialog(GameObject& canvas, const char* name, glm::vec2 cardSize, GameObject** card) {
  GameObject& shade = Widget(canvas, name, kMiddle, {0.f, 0.f}, {0.f, 0.f});
  shade.GetComponent<engine::RectTransform>()->Stretch();
  shade.AddComponent<engine::Image>().setColor(kDim);
  *card = &Panel(shade, "Card", kMiddle, {0.f, 0.f}, cardSize, kCard);
  return shade;
}

// A pause button at the top, `x` from the centre.
void PauseButton(GameObject& canvas, float x, std::function<void()> onClick) {
  GameObject& go = Panel(canvas, "Pause", kTop, {x, -58.f}, {72.f, 72.f}, kChip);
  go.AddComponent<engine::Button>().onClick.Add(std::move(onClick));
  for (float bar : {-11.f, 11.f})
    ImagePanel(go, "Bar", kMiddle, {bar, 0.f}, {12.f, 36.f}, kInk).raycastTarget = false;
}

// "Caption   value" on one row of a card; the value label is returned.
Text& StatRow(GameObject& card, const std::string& caption, float y, Color valueColor = kInk) {
  Label(card, caption, kMiddle, {-110.f, y}, {260.f, 50.f}, caption, 32.f, kInk,
        engine::TextAlign::Left);
  return Label(card, caption + " value", kMiddle, {130.f, y}, {180.f, 50.f}, "0", 38.f, valueColor,
               engine::TextAlign::Right);
}

}  // namespace

UISinglePlayer& BuildSinglePlayerScreen(ConCreate& match, Group& player, Group& computer,
                                        engine::Camera* camera) {
  GameObject& canvas = Canvas("Single player screen");
  UISinglePlayer& screen = canvas.AddComponent<UISinglePlayer>();
  screen.playerGroup = &player;
  screen.computerGroup = &computer;
  engine::Ref<ConCreate> controller = &match;
  engine::Ref<UISinglePlayer> self = &screen;
  auto onScreen = [self](void (*action)(UISinglePlayer&)) {
    return [self, action] {
      if (UISinglePlayer* s = self.get()) action(*s);
    };
  };

  // The heads-up line: score on the left, money on the right, pause between.
  GameObject& scoreChip = Panel(canvas, "Score", kTopLeft, {150.f, -58.f}, {260.f, 84.f}, kChip);
  Label(scoreChip, "Caption", {0.f, 0.5f}, {70.f, 0.f}, {120.f, 60.f}, "SCORE", 26.f, kInk);
  screen.scoreText = &Label(scoreChip, "Value", {1.f, 0.5f}, {-60.f, 0.f}, {110.f, 70.f}, "0", 52.f,
                            kInk, engine::TextAlign::Right);
  GameObject& moneyChip = Panel(canvas, "Money", kTopRight, {-150.f, -58.f}, {260.f, 84.f}, kChip);
  ImagePanel(moneyChip, "Coin", {0.f, 0.5f}, {46.f, 0.f}, {44.f, 44.f}, kGold).shape.kind =
      engine::ShapeKind::Circle;
  screen.moneyText = &Label(moneyChip, "Value", {1.f, 0.5f}, {-95.f, 0.f}, {160.f, 70.f}, "0", 46.f,
                            kGold, engine::TextAlign::Right);
  PauseButton(canvas, 0.f, onScreen([](UISinglePlayer& s) { s.Pause(true); }));

  // Pause: the three switches, resume and home.
  GameObject* card = nullptr;
  GameObject& pause = Dialog(canvas, "Pause panel", {520.f, 520.f}, &card);
  Label(*card, "Title", kTop, {0.f, -60.f}, {480.f, 70.f}, "PAUSED", 56.f);
  Label(*card, "Sound caption", kMiddle, {-120.f, 110.f}, {200.f, 56.f}, "Sound", 32.f, kInk,
        engine::TextAlign::Left);
  screen.soundText = &ActionButton(*card, "Sound", {110.f, 110.f}, {200.f, 60.f}, kQuiet,
                                   onScreen([](UISinglePlayer& s) { s.ToggleAudio(); }));
  Label(*card, "Music caption", kMiddle, {-120.f, 35.f}, {200.f, 56.f}, "Music", 32.f, kInk,
        engine::TextAlign::Left);
  screen.bgmText = &ActionButton(*card, "Music", {110.f, 35.f}, {200.f, 60.f}, kQuiet,
                                 onScreen([](UISinglePlayer& s) { s.ToggleBGM(); }));
  screen.flipText = &ActionButton(*card, "Controls", {0.f, -40.f}, {440.f, 60.f}, kQuiet,
                                  onScreen([](UISinglePlayer& s) { s.ToggleControl(); }));
  ActionButton(*card, "Resume", {0.f, -135.f}, {440.f, 76.f}, kAction,
               onScreen([](UISinglePlayer& s) { s.Pause(false); }), nullptr, 38.f);
  ActionButton(*card, "Home", {0.f, -215.f}, {440.f, 56.f}, kQuiet, [controller] {
    if (ConCreate* c = controller.get()) c->Home();
  });
  pause.SetActive(false);
  screen.pausePanel = &pause;

  // Revive: the seconds left, a paid and a free revive, and giving up.
  GameObject& revive = Dialog(canvas, "Revive panel", {560.f, 540.f}, &card);
  Label(*card, "Title", kTop, {0.f, -60.f}, {500.f, 70.f}, "REVIVE?", 56.f);
  screen.reviveText =
      &Label(*card, "Count-down", kTop, {0.f, -160.f}, {200.f, 120.f}, "", 110.f, kGold);
  Text& paid = ActionButton(*card, "Revive", {0.f, -20.f}, {460.f, 80.f}, kAction,
                            onScreen([](UISinglePlayer& s) { s.ReviveWithCost(); }),
                            &screen.reviveBtn, 36.f);
  // The caption on the left, the price with its coin on the right.
  paid.alignment = engine::TextAlign::Left;
  auto* captionRect = paid.GetComponent<engine::RectTransform>();
  captionRect->anchoredPosition = {20.f, 0.f};
  captionRect->sizeDelta = {-40.f, 0.f};
  GameObject& price = paid.transform().parent()->gameObject();
  engine::Image& priceCoin =
      ImagePanel(price, "Coin", {1.f, 0.5f}, {-40.f, 0.f}, {34.f, 34.f}, kGold);
  priceCoin.shape.kind = engine::ShapeKind::Circle;
  priceCoin.raycastTarget = false;
  screen.reviveCostText = &Label(price, "Price", {1.f, 0.5f}, {-125.f, 0.f}, {120.f, 60.f}, "",
                                 36.f, kGold, engine::TextAlign::Right);
  ActionButton(*card, "Free revive (watch a video)", {0.f, -115.f}, {460.f, 70.f}, kVideo,
               onScreen([](UISinglePlayer& s) { s.ReviveFree(); }), &screen.rewardReviveBtn);
  ActionButton(*card, "No thanks", {0.f, -205.f}, {300.f, 56.f}, kQuiet,
               onScreen([](UISinglePlayer& s) { s.Skip(); }));
  screen.revivePanel = &revive;

  // Game over: this match's score, the best one, the coins earned; replay and home.
  GameObject& over = Dialog(canvas, "Game over panel", {560.f, 540.f}, &card);
  Label(*card, "Title", kTop, {0.f, -60.f}, {500.f, 70.f}, "GAME OVER", 56.f);
  screen.gameOverScoreText = &StatRow(*card, "Score", 120.f);
  screen.bestScoreText = &StatRow(*card, "Best", 60.f, kGold);
  screen.bountyText = &StatRow(*card, "Coins earned", 0.f, kGold);
  ActionButton(
      *card, "Play again", {0.f, -110.f}, {440.f, 80.f}, kAction,
      [controller] {
        if (ConCreate* c = controller.get()) c->Reload("SinglePlayer");
      },
      nullptr, 38.f);
  ActionButton(*card, "Home", {0.f, -200.f}, {440.f, 60.f}, kQuiet, [controller] {
    if (ConCreate* c = controller.get()) c->Home();
  });
  screen.gameOverPanel = &over;

  // What the mirror covers: the world and this canvas, drawn for the match camera. The item
  // buttons of the player's side go here, so they follow the player's side when the controls
  // are mirrored, their price and stock labels turned around to read the right way. The
  // heads-up line and the panels above stay an overlay: their places and texts do not move.
  GameObject& controlSide = Canvas("Control side");
  auto* controlCanvas = controlSide.GetComponent<engine::Canvas>();
  controlCanvas->setSortingOrder(5);
  controlCanvas->setWorldCamera(camera);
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
  engine::Ref<UITwoPlayer> self = &screen;

  // The heads-up line: a score in each top corner, the clock between them.
  screen.leftScore =
      &Label(Panel(canvas, "Left score", kTopLeft, {110.f, -58.f}, {160.f, 96.f}, kChip), "Value",
             kMiddle, {0.f, 0.f}, {160.f, 96.f}, "0", 64.f);
  screen.rightScore =
      &Label(Panel(canvas, "Right score", kTopRight, {-110.f, -58.f}, {160.f, 96.f}, kChip),
             "Value", kMiddle, {0.f, 0.f}, {160.f, 96.f}, "0", 64.f);
  GameObject& clock = Panel(canvas, "Clock", kTop, {0.f, -58.f}, {200.f, 76.f}, kChip);
  screen.timer = &Label(clock, "Time", kMiddle, {0.f, 0.f}, {200.f, 76.f}, "", 52.f);
  // The pause sits beside the clock, clear of the panels' cards.
  PauseButton(canvas, 150.f, [self] {
    if (UITwoPlayer* s = self.get()) s->Pause(true);
  });

  GameObject* card = nullptr;
  GameObject& pause = Dialog(canvas, "Pause panel", {520.f, 360.f}, &card);
  Label(*card, "Title", kTop, {0.f, -60.f}, {480.f, 70.f}, "PAUSED", 56.f);
  ActionButton(
      *card, "Resume", {0.f, 0.f}, {440.f, 80.f}, kAction,
      [self] {
        if (UITwoPlayer* s = self.get()) s->Pause(false);
      },
      nullptr, 38.f);
  ActionButton(*card, "Home", {0.f, -100.f}, {440.f, 60.f}, kQuiet, [controller] {
    if (ConCreate* c = controller.get()) c->Home();
  });
  screen.pausePanel = &pause;

  GameObject& over = Dialog(canvas, "Game over panel", {600.f, 500.f}, &card);
  Label(*card, "Title", kTop, {0.f, -55.f}, {500.f, 60.f}, "TIME'S UP", 44.f);
  screen.gameOverWinner =
      &Label(*card, "Winner", kTop, {0.f, -130.f}, {560.f, 70.f}, "", 50.f, kGold);
  screen.gameOverLeftScore =
      &Label(*card, "Left", kMiddle, {-110.f, 30.f}, {160.f, 110.f}, "0", 96.f);
  Label(*card, "Dash", kMiddle, {0.f, 30.f}, {60.f, 110.f}, "-", 80.f);
  screen.gameOverRightScore =
      &Label(*card, "Right", kMiddle, {110.f, 30.f}, {160.f, 110.f}, "0", 96.f);
  ActionButton(
      *card, "Play again", {0.f, -90.f}, {440.f, 80.f}, kAction,
      [controller] {
        if (ConCreate* c = controller.get()) c->Reload("TwoPlayer");
      },
      nullptr, 38.f);
  ActionButton(*card, "Home", {0.f, -185.f}, {440.f, 60.f}, kQuiet, [controller] {
    if (ConCreate* c = controller.get()) c->Home();
  });
  screen.gameOverPanel = &over;
  return screen;
}

}  // namespace content
