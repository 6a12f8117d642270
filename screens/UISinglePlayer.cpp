/*
 * Drives a solo match from events. A computer fighter's death adds score and money; the player's
 * death halts the match and starts a count-down during which a revive is offered. The offer ends
 * in Revive, which lets the match go on, or in ShowGameOver, which records the score. The shared
 * flag isGameOver_ is written by pause, game over and revive, and read by the predicate handed to
 * ConCreate. score_ and bounty_ cover this match only, while money goes into GameData as it is
 * earned.
 */
#include "screens/UISinglePlayer.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "economy/Items.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fighters/Human.h"
#include "foundation/VoCorountine.h"
#include "foundation/VoInt.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "match/Group.h"
#include "match/HumanGroup.h"
#include "monetization/VoMonetization.h"
#include "persistence/FileDelegate.h"
#include "persistence/GameData.h"
#include "persistence/GameDataRules.h"
#include "screens/MatchScreen.h"
#include "screens/TimeSpanText.h"
#include "services/VoAudio.h"
#include "services/VoCamera.h"

using match_screen::Show;
using match_screen::Switch;

namespace {

const GameConfig::Game& Game() {
  return GameConfig::instance()->game;
}

}  // namespace

void UISinglePlayer::OnStart() {
  engine::Ref<UISinglePlayer> self = this;
  computer_ = computerGroup;
  player_ = playerGroup;
  if (computerGroup)
    computerGroup->onComputerDeath = [self] {
      if (UISinglePlayer* screen = self.get()) screen->IncreaseScore();
    };
  if (playerGroup)
    playerGroup->onPlayerDeath = [self] {
      if (UISinglePlayer* screen = self.get()) screen->GameOver();
    };
  // Once the screen is gone the handle gives null and the predicate answers false, so a screen
  // that no longer exists cannot hold a match still.
  ConCreate::isGameOver = std::function<bool()>([self] {
    const UISinglePlayer* screen = self.get();
    return screen && screen->isGameOver();
  });

  Switch(revivePanel, false);
  Switch(gameOverPanel, false);
  ShowMoney();
  Show(reviveCostText, std::to_string(Game().reviveCost));
  UpdateControl();
  UpdateAudio();
  UpdateBGM();
  VoMonetization::Hide({AdType::BANNER_TOP, AdType::BANNER_BOTTOM});
}

void UISinglePlayer::OnEnable() {
  Listen(FileDelegate::onBack, [this] { Back(); });
}

void UISinglePlayer::Back() {
  // The condition tests whether there is an answer, not what it says: a contained false still
  // reaches Pause and resumes the match.
  if (std::optional<bool> pause =
          match_screen::BackPauses(pausePanel, {revivePanel, gameOverPanel}))
    Pause(*pause);
}

void UISinglePlayer::OnDisable() {
  // The checked handles are used instead of the scene's raw pointers, since a team may already be
  // gone when the screen is disabled.
  if (Group* g = computer_.get()) g->onComputerDeath = nullptr;
  if (Group* g = player_.get()) g->onPlayerDeath = nullptr;
}

void UISinglePlayer::ShowMoney() {
  Show(moneyText, WholeDigits(GameData::instance().money));
}

void UISinglePlayer::ToggleControl() {
  GameData& data = GameData::instance();
  data.flipX = !data.flipX;
  UpdateControl();
}

void UISinglePlayer::ToggleAudio() {
  GameData& data = GameData::instance();
  data.enableAudio = !data.enableAudio;
  UpdateAudio();
}

void UISinglePlayer::ToggleBGM() {
  GameData& data = GameData::instance();
  data.enableBgm = !data.enableBgm;
  UpdateBGM();
}

void UISinglePlayer::UpdateControl() {
  const bool flip = GameData::instance().flipX;
  const GameConfig::Setting& setting = GameConfig::instance()->setting;
  Show(flipText, flip ? setting.flip : setting.noFlip);
  // The camera is turned along with the label, so a switch made during the match takes effect at
  // once.
  if (VoCamera* camera = VoCamera::instance.get()) camera->flipX(flip);
  TurnItemLabels(flip);
}

void UISinglePlayer::UpdateAudio() {
  match_screen::ShowSound(soundText);
}

void UISinglePlayer::UpdateBGM() {
  match_screen::ShowMusic(bgmText);
}

void UISinglePlayer::IncreaseScore() {
  const int bountyPerKilled = Game().bountyPerKilled;
  bounty_ += bountyPerKilled;
  GameData::instance().money += bountyPerKilled;
  ShowMoney();
  score_ += 1;
  Show(scoreText, std::to_string(score_));
}

// Coins raise both the match total and the saved money but leave the score alone, which counts
// kills.
void UISinglePlayer::IncreaseMoney(int money) {
  bounty_ += money;
  GameData::instance().money += money;
  ShowMoney();
}

void UISinglePlayer::GameOver() {
  // The buttons are set once, as the offer opens. The count-down does not look at them again, so a
  // video that becomes available later does not enable its button.
  UpdateReviveState();
  isGameOver_ = true;
  Switch(revivePanel, true);
  VoCorountine::Invoke(CountDown(), *this);
  VoMonetization::Show({AdType::INTERSTITIAL});
}

void UISinglePlayer::UpdateReviveState() {
  // Money equal to the cost is enough and leaves a balance of zero.
  if (reviveBtn) reviveBtn->setInteractable(GameData::instance().money >= Game().reviveCost);
  // Revive sets isRevived_ for paid revives as well, so either kind uses up the free one.
  if (rewardReviveBtn)
    rewardReviveBtn->setInteractable(!isRevived_ && VoMonetization::isRewardVideoAvaiable());
}

engine::Routine UISinglePlayer::CountDown() {
  const int duration = Game().reviveDuration;
  float t = 0.f;
  for (;;) {
    // Tested before time is added, so a duration of 0 ends at once. With a duration of 5, the
    // label reads 5 at t = 0.02 and 1 at t = 4.5; when t passes 5 it reads 0 for one frame, and
    // the next pass opens the game-over panel.
    if (!(t < static_cast<float>(duration))) {
      ShowGameOver();
      co_return;
    }
    t += engine::Time::deltaTime();
    Show(reviveText, std::to_string(duration - VoInt::floor(t)));
    co_await engine::EndOfFrame{};
  }
}

void UISinglePlayer::ReviveWithCost() {
  // Expects the balance to cover the cost, the condition under which UpdateReviveState enables the
  // button.
  GameData::instance().money -= Game().reviveCost;
  // The label shows what the revive left, not the amount before it.
  ShowMoney();
  Revive();
}

void UISinglePlayer::ReviveFree() {
  // Without a video to show, the count-down goes on as if the button had not been pressed.
  if (awaitingVideo_ || !VoMonetization::isRewardVideoAvaiable()) return;
  // The match waits for the video: a count-down left running would end it underneath, record
  // the score and open the game-over panel, and the video's close would then revive a fighter
  // into a finished match.
  StopAllRoutines();
  // Blocks a second press while the video is pending, and tells the callback that its revive is
  // still wanted.
  awaitingVideo_ = true;
  engine::Ref<UISinglePlayer> self = this;
  VoMonetization::ShowRewardVideo([self] {
    UISinglePlayer* screen = self.get();
    // Skip and a paid revive clear the flag, so a video closing after either of them changes
    // nothing.
    if (!screen || !screen->awaitingVideo_) return;
    screen->awaitingVideo_ = false;
    screen->Revive();
  });
}

void UISinglePlayer::Revive() {
  // A count-down left running would reach its end and open the game-over panel over the revived
  // match.
  StopAllRoutines();
  awaitingVideo_ = false;
  isGameOver_ = false;
  isRevived_ = true;
  Switch(revivePanel, false);
  if (!playerGroup) return;
  playerGroup->CreateHuman();
  // The fighter is looked up after CreateHuman, so that the shield goes to the new one. Without a
  // platform or a fighter no shield is raised.
  if (HumanGroup* platform = playerGroup->currentGroup)
    if (Human* fighter = platform->human()) fighter->EnableShield(0);
}

void UISinglePlayer::Skip() {
  // Stops the count-down so that it cannot call ShowGameOver a second time.
  StopAllRoutines();
  ShowGameOver();
}

void UISinglePlayer::ShowGameOver() {
  awaitingVideo_ = false;
  Switch(gameOverPanel, true);
  Switch(revivePanel, false);
  ShowGameOverStat();
}

void UISinglePlayer::ShowGameOverStat() {
  GameData& data = GameData::instance();
  Show(bountyText, std::to_string(bounty_));
  // Copies the label's text rather than score_. IncreaseScore is what writes that label, so
  // without a kill the text is the one the scene gave it.
  if (gameOverScoreText && scoreText) gameOverScoreText->setText(scoreText->text());
  // Equalling the record is not a new best: against 12, a score of 12 changes nothing, while 13
  // replaces it and raises the counter.
  if (data.bestscore < score_) {
    data.bestscore = score_;
    IncreaseCounter(data.newBestScore);
  }
  std::vector<std::int32_t>& list = data.scoreList;
  // Zero and scores already listed are left out, so each place holds a different result.
  if (score_ > 0 && std::find(list.begin(), list.end(), score_) == list.end()) {
    list.push_back(score_);
    // UIMenu::UpdateRank fills its rows from the front, so the order must be highest first.
    // Sorting before the cut also makes the lowest score the one dropped: 9, 7, 4 limited to three
    // takes in 8 as 9, 8, 7.
    std::sort(list.begin(), list.end(), std::greater<>());
    if (list.size() > kKeptScores) list.resize(kKeptScores);
    for (std::int32_t kept : list) engine::Log::Info(std::to_string(kept));
  }
  Show(bestScoreText, WholeDigits(data.bestscore));
}

void UISinglePlayer::Pause(bool status) {
  // Pause and game over share this one flag. Back gives no answer while an ending panel shows,
  // which keeps the back key from clearing a game over by resuming.
  match_screen::Pause(status, isGameOver_, pausePanel, AdType::BANNER_BOTTOM);
}
