// The single-player scene as the game builds it: the control-side mirror (the world and the
// control-side canvas turn around, the heads-up screen and every label do not) and its ads (a
// match started from the menu offers the free revive through the local ad network).

#include <algorithm>
#include <vector>

#include "GameScene.h"
#include "content/Content.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/app/Application.h"
#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fighters/Human.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "match/Group.h"
#include "match/HumanGroup.h"
#include "monetization/VoAdMobInitiator.h"
#include "monetization/VoMonetization.h"
#include "persistence/GameData.h"
#include "screens/UISinglePlayer.h"
#include "screens/UITwoPlayer.h"
#include "services/VoCamera.h"

using namespace testing_support;

namespace {

class MatchScreenSetup : public GameSceneTest {
 protected:
  UISinglePlayer& Screen() {
    UISinglePlayer* screen = UISinglePlayer::instance.get();
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  static Human* Fighter(Group* team) {
    HumanGroup* platform = team ? team->currentGroup : nullptr;
    return platform ? platform->human() : nullptr;
  }
  // Where a fighter appears on the screen, in pixels from the left.
  static float ScreenX(Human* fighter) {
    engine::Camera* camera = VoCamera::instance->currentCamera();
    return camera->WorldToScreenPoint(fighter->transform().position()).x;
  }

  template <typename T>
  std::vector<T*> All() {
    std::vector<T*> found, some;
    for (const auto& scene : world().scenes())
      for (engine::Transform* root : scene->roots) {
        some.clear();
        root->gameObject().GetComponentsInChildren(some, true);
        found.insert(found.end(), some.begin(), some.end());
      }
    return found;
  }

  // The player's fighter dies; frames run until the revive offer opens.
  void FallToTheReviveOffer() {
    Human* player = Fighter(ConCreate::instance->groupLeft);
    ASSERT_NE(player, nullptr);
    player->Death(false);
    UISinglePlayer& screen = Screen();
    for (int i = 0; i < 600 && !screen.revivePanel->activeSelf(); ++i) Step();
    ASSERT_TRUE(screen.revivePanel->activeSelf()) << "the revive offer never opened";
  }

  engine::ads::LocalAdNetwork& network() { return world().Get<engine::ads::LocalAdNetwork>(); }
};

TEST_F(MatchScreenSetup, TheControlsSwitchMirrorsTheWorldButNoLabel) {
  for (bool startFlipped : {false, true}) {
    SCOPED_TRACE(startFlipped ? "saved mirrored" : "saved plain");
    GameData::instance().flipX = startFlipped;
    ASSERT_TRUE(world().LoadSceneNow("SinglePlayer"));
    Step(3);
    UISinglePlayer& screen = Screen();
    ConCreate* match = ConCreate::instance.get();
    ASSERT_NE(match, nullptr);
    const engine::Canvas* hud = screen.GetComponent<engine::Canvas>();
    ASSERT_NE(hud, nullptr);
    const engine::Canvas* controlSide = nullptr;
    for (engine::Canvas* canvas : All<engine::Canvas>())
      if (canvas->worldCamera()) controlSide = canvas;
    ASSERT_NE(controlSide, nullptr) << "no canvas follows the match camera";

    auto check = [&](bool flipped) {
      EXPECT_EQ(VoCamera::instance->flipX(), flipped);
      Human* player = Fighter(match->groupLeft);
      Human* computer = Fighter(match->groupRight);
      ASSERT_NE(player, nullptr);
      ASSERT_NE(computer, nullptr);
      // The player's side is on the right when mirrored, on the left otherwise.
      EXPECT_EQ(ScreenX(player) > 640.f, flipped);
      EXPECT_EQ(ScreenX(computer) < 640.f, flipped);
      EXPECT_EQ(controlSide->mirroredX(), flipped);
      EXPECT_FALSE(hud->mirroredX());
      // The heads-up line keeps its places: the score top left.
      EXPECT_LT(screen.scoreText->GetComponent<engine::RectTransform>()->canvasRect().min.x, 640.f);
      const GameConfig::Setting& setting = GameConfig::instance()->setting;
      EXPECT_EQ(screen.flipText->text(), flipped ? setting.flip : setting.noFlip);
      for (engine::Text* label : All<engine::Text>())
        EXPECT_FALSE(label->GetComponent<engine::RectTransform>()->canvasRect().mirrored)
            << label->gameObject().name() << " \"" << label->text() << "\" reads mirrored";
    };
    check(startFlipped);

    // The pause panel's switch, pressed twice.
    screen.Pause(true);
    Step();
    for (bool flipped : {!startFlipped, startFlipped}) {
      Click(*screen.flipText);
      EXPECT_EQ(GameData::instance().flipX, flipped);
      check(flipped);
    }
  }
}

TEST_F(MatchScreenSetup, AMatchFromTheMenuOffersTheFreeReviveThroughTheLocalNetwork) {
  ASSERT_TRUE(world().LoadSceneNow("Menu"));
  Step(2);
  engine::SceneManager::LoadScene("SinglePlayer");
  Step(3);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "SinglePlayer");
  network().LoadNow();
  ASSERT_TRUE(VoMonetization::isRewardVideoAvaiable());

  ConCreate* match = ConCreate::instance.get();
  ASSERT_NE(match, nullptr);
  UISinglePlayer& screen = Screen();
  ASSERT_NO_FATAL_FAILURE(FallToTheReviveOffer());
  EXPECT_TRUE(screen.rewardReviveBtn->interactable());
  // The death also showed the interstitial; the player closes it.
  EXPECT_TRUE(network().overlay().interstitial.showing);
  EXPECT_TRUE(network().CloseInterstitial());
  Step();

  Click(*screen.rewardReviveBtn);
  ASSERT_TRUE(network().overlay().rewardedVideo.showing);
  EXPECT_FALSE(screen.isRevived());
  Step(30);  // the video plays; the match waits
  EXPECT_TRUE(screen.revivePanel->activeSelf());
  EXPECT_FALSE(screen.gameOverPanel->activeSelf());

  ASSERT_TRUE(network().CloseRewardedVideo());
  Step(2);
  EXPECT_TRUE(screen.isRevived());
  EXPECT_FALSE(screen.isGameOver());
  EXPECT_FALSE(screen.revivePanel->activeSelf());
  Human* revived = Fighter(match->groupLeft);
  ASSERT_NE(revived, nullptr);
  EXPECT_FALSE(revived->dying());
  // The next video is loading: the adapter answers with one predicate, the new ad's.
  EXPECT_FALSE(VoMonetization::isRewardVideoAvaiable());
  network().LoadNow();
  EXPECT_TRUE(VoMonetization::isRewardVideoAvaiable());

  // A replay keeps the first initiator and its ads: the facade starts once for the run.
  match->Reload("SinglePlayer");
  Step(3);
  EXPECT_EQ(All<VoAdMobInitiator>().size(), 1u);
  EXPECT_TRUE(VoMonetization::isRewardVideoAvaiable());
  const auto info = log_.texts(engine::LogLevel::Info);
  EXPECT_EQ(
      std::count(info.begin(), info.end(), "<color=#0000ffff>VoMonetization Initialized</color>"),
      1);
}

// The colour a fighter's body shows, without its see-through part.
engine::Color Opaque(engine::Color c) {
  c.a = 1.f;
  return c;
}
engine::Color BodyColour(const Human* fighter) {
  if (!fighter || fighter->renderPaths.empty() || !fighter->renderPaths[0]->sharedMaterial())
    return engine::Color::Clear();
  return Opaque(fighter->renderPaths[0]->sharedMaterial()->color());
}

// Two people on one screen tell their sides apart: each side's fighters wear a colour of their
// own, and its score chip the same one.
TEST_F(MatchScreenSetup, EachSideOfTwoPlayersWearsItsOwnColourOnItsFightersAndItsScore) {
  ASSERT_TRUE(world().LoadSceneNow("TwoPlayer"));
  Step(3);
  ConCreate* match = ConCreate::instance.get();
  UITwoPlayer* screen = UITwoPlayer::instance.get();
  ASSERT_NE(match, nullptr);
  ASSERT_NE(screen, nullptr);
  const engine::Color left = BodyColour(Fighter(match->groupLeft));
  const engine::Color right = BodyColour(Fighter(match->groupRight));
  EXPECT_NE(left, engine::Color::Clear());
  EXPECT_NE(left, right);
  auto chip = [](const engine::Text* score) {
    const engine::Image* image =
        score ? score->transform().parent()->gameObject().GetComponent<engine::Image>() : nullptr;
    return image ? Opaque(image->color()) : engine::Color::Clear();
  };
  EXPECT_EQ(chip(screen->leftScore), left);
  EXPECT_EQ(chip(screen->rightScore), right);
}

// In single player the player's colour is none of those the computer's fighters may take.
TEST_F(MatchScreenSetup, ThePlayersColourIsNoneOfTheComputers) {
  ASSERT_TRUE(world().LoadSceneNow("SinglePlayer"));
  Step(3);
  const engine::Color player = BodyColour(Fighter(ConCreate::instance->groupLeft));
  for (const engine::Color& computer : GameConfig::instance()->game.computerColors)
    EXPECT_NE(Opaque(computer), player);
  EXPECT_NE(BodyColour(Fighter(ConCreate::instance->groupRight)), player);
}

// The interstitial at the player's fall is the ad network's own screen in front of the game:
// the application is paused once while it shows, the revive count-down (and the rest of the
// match) waits behind it, and the revive panel is still there with its seconds when it closes.
TEST_F(MatchScreenSetup, TheReviveCountDownWaitsBehindTheInterstitial) {
  ASSERT_TRUE(world().LoadSceneNow("SinglePlayer"));
  Step(3);
  network().LoadNow();
  AddRecorder(Make("lifecycle"), journal_, "app");
  const Journal& heard = journal_;
  ConCreate* match = ConCreate::instance.get();
  ASSERT_NE(match, nullptr);
  UISinglePlayer& screen = Screen();
  ASSERT_NO_FATAL_FAILURE(FallToTheReviveOffer());
  ASSERT_TRUE(network().overlay().interstitial.showing);
  const std::string seconds = screen.reviveText->text();
  const double matchTime = match->matchTime();
  Step(10 * 60);  // twice the count-down
  EXPECT_TRUE(world().applicationPaused());
  EXPECT_TRUE(screen.revivePanel->activeSelf());
  EXPECT_FALSE(screen.gameOverPanel->activeSelf());
  EXPECT_EQ(screen.reviveText->text(), seconds);
  EXPECT_EQ(match->matchTime(), matchTime);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "app.pause"), 1);

  ASSERT_TRUE(network().CloseInterstitial());
  Step();
  EXPECT_FALSE(world().applicationPaused());
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "app.resume"), 1);
  EXPECT_TRUE(screen.revivePanel->activeSelf());
  EXPECT_EQ(screen.reviveText->text(), seconds);
  Step(GameConfig::instance()->game.reviveDuration * 60 + 2);  // the rest, now it runs
  EXPECT_TRUE(screen.gameOverPanel->activeSelf());
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "app.pause"), 1);
}

}  // namespace
