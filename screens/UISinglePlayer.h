#pragma once
// The screen of a single-player match: the score (one point per computer fighter killed), the
// kill bounties and coins paid into the player's money, the sound, music and control-side
// switches, the pause, and the end of a match: a revive offer (paid, or free after a rewarded
// video) during a count-down, then the game-over panel with the money earned, the final and
// the best score.
//
// The scene sets the references below; they live in the screen's own scene. What outlives
// the scene (the teams' pooled fighters, the match controller's predicate, the ad network's
// callback) reaches the screen through checked handles only.

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "foundation/VoSingleton.h"

namespace engine {
class Text;
class Button;
}  // namespace engine
class Group;

class UISinglePlayer : public VoSingleton<UISinglePlayer> {
 public:
  engine::Text* scoreText = nullptr;
  engine::Text* moneyText = nullptr;
  engine::Text* bountyText = nullptr;
  engine::Text* gameOverScoreText = nullptr;
  engine::Text* bestScoreText = nullptr;
  engine::Text* reviveText = nullptr;
  engine::Text* reviveCostText = nullptr;
  engine::Text* flipText = nullptr;
  engine::Text* bgmText = nullptr;
  engine::Text* soundText = nullptr;

  engine::GameObject* revivePanel = nullptr;
  engine::GameObject* gameOverPanel = nullptr;
  engine::GameObject* pausePanel = nullptr;

  Group* playerGroup = nullptr;
  Group* computerGroup = nullptr;

  engine::Button* reviveBtn = nullptr;
  engine::Button* rewardReviveBtn = nullptr;

  // True while the match stands still: the revive count-down, game over, pause.
  bool isGameOver() const { return isGameOver_; }
  void isGameOver(bool value) { isGameOver_ = value; }
  // True once the player has been revived in this match.
  bool isRevived() const { return isRevived_; }
  void isRevived(bool value) { isRevived_ = value; }

  std::int32_t score() const { return score_; }
  std::int32_t bounty() const { return bounty_; }

  // Bound to the buttons.
  void ToggleControl();
  void ToggleAudio();
  void ToggleBGM();
  void Pause(bool status);
  void Skip();
  void ReviveWithCost();
  void ReviveFree();

  // A coin caught by the player's fighter.
  void IncreaseMoney(int money);
  // A computer fighter killed.
  void IncreaseScore();
  // The player's fighter lost: opens the revive offer.
  void GameOver();

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  void UpdateControl();
  void UpdateAudio();
  void UpdateBGM();
  void UpdateReviveState();
  engine::Routine CountDown();
  void ShowGameOver();
  void ShowGameOverStat();
  void Revive();
  void ShowMoney();
  // The back key: pauses the match, or resumes it from the pause panel; nothing while the
  // revive offer or the game over shows.
  void Back();

  std::int32_t score_ = 0;
  std::int32_t bounty_ = 0;
  bool isGameOver_ = false;
  bool isRevived_ = false;
  // A free revive's video is on screen; its close revives.
  bool awaitingVideo_ = false;
  // The teams as the screen found them on its first frame, to let go of their events safely.
  engine::Ref<Group> player_;
  engine::Ref<Group> computer_;
};
