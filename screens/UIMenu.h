#pragma once
// The main menu: the player's money in three places (the menu, the shop panel, the quest
// panel), the local list of best scores, the sound, music and control-side switches; it opens
// and closes the settings, shop, quest and local-rank panels, shows the platform's
// leaderboard, opens the rating page, pays for a rewarded video and loads the match scenes.
// The back key closes the open panel as its close button does.
//
// The scene sets the references below; they live in the menu's own scene.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/VoSingleton.h"

namespace engine {
class ClipPlayer;
class Text;
}  // namespace engine

class UIMenu : public VoSingleton<UIMenu> {
 public:
  std::vector<engine::Text*> scoreList;  // the rows of the local best scores, best first
  engine::Text* moneyText = nullptr;
  engine::Text* shopMoneyText = nullptr;
  engine::Text* questMoneyText = nullptr;
  engine::Text* audioText = nullptr;
  engine::Text* bgmText = nullptr;
  engine::Text* controlText = nullptr;

  engine::GameObject* pausePanel = nullptr;  // the settings panel
  engine::GameObject* shopPanel = nullptr;
  engine::GameObject* questPanel = nullptr;
  engine::GameObject* rankPanel = nullptr;

  // Plays the settings panel's clips, by these names; the closing one ends in DisablePause.
  engine::ClipPlayer* pauseAnimation = nullptr;
  std::string pauseAppear;
  std::string pauseDisappear;

  // Bound to the buttons.
  void ToggleControl();
  void ToggleAudio();
  void ToggleBGM();
  void Setting(bool active);
  void ToggleShop(bool active);
  void ToggleQuest(bool active);
  void RankLocal(bool active);
  void Rank();
  void Rate();
  void ShowReward();
  void LoadScene(const std::string& sceneName);
  // The end of the settings panel's closing clip.
  void DisablePause();

  // The three money labels.
  void UpdateMoney();

  // True while the settings panel's closing clip plays.
  bool isAnimating() const { return isAnimating_; }

 protected:
  void OnEnable() override;
  void OnStart() override;

 private:
  void UpdateAudio();
  void UpdateBGM();
  void UpdateControl();
  void UpdateRank();
  // The back key: closes the first open panel.
  void Back();
  void TogglePanel(engine::GameObject* panel, bool active);

  bool isAnimating_ = false;
};
