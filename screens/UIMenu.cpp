/*
 * Runs the menu from the progress record: a switch flips its field in GameData and then calls the
 * matching update, so the label follows the stored value. Opening a panel shows the top banner and
 * closing it hides the banner. The settings panel differs from the others in that its closing may
 * wait for a clip, and isAnimating_ is set from the start of that clip until DisablePause.
 * Callbacks hold an engine::Ref and test it before touching the menu.
 */
#include "screens/UIMenu.h"

#include <algorithm>

#include "engine/anim/ClipPlayer.h"
#include "engine/app/Application.h"
#include "engine/app/Leaderboard.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "match/GameConfig.h"
#include "monetization/VoMonetization.h"
#include "persistence/FileDelegate.h"
#include "persistence/GameData.h"
#include "screens/MatchScreen.h"
#include "screens/TimeSpanText.h"
#include "services/VoAudio.h"

using match_screen::Show;
using match_screen::Switch;

namespace {

const GameConfig::Setting& Settings() {
  return GameConfig::instance()->setting;
}

// A panel the scene left unset counts as closed, so Back moves on to the next one.
bool IsOn(const engine::GameObject* panel) {
  return panel && panel->activeSelf();
}

}  // namespace

void UIMenu::OnEnable() {
  engine::Ref<UIMenu> self = this;
  Listen(FileDelegate::onBack, [self] {
    if (UIMenu* menu = self.get()) menu->Back();
  });
}

void UIMenu::OnStart() {
  VoMonetization::Hide({AdType::BANNER_TOP, AdType::BANNER_BOTTOM});
  UpdateMoney();
  Switch(pausePanel, false);
  // This and UpdateBGM also set the mute state of the audio sources, so the saved choice takes
  // effect as the menu opens.
  UpdateAudio();
  UpdateControl();
  UpdateRank();
  UpdateBGM();
}

void UIMenu::UpdateMoney() {
  const std::string money = WholeDigits(GameData::instance().money);
  Show(moneyText, money);
  Show(shopMoneyText, money);
  Show(questMoneyText, money);
}

void UIMenu::ToggleControl() {
  GameData& data = GameData::instance();
  data.flipX = !data.flipX;
  UpdateControl();
}

void UIMenu::ToggleAudio() {
  GameData& data = GameData::instance();
  data.enableAudio = !data.enableAudio;
  UpdateAudio();
}

void UIMenu::ToggleBGM() {
  GameData& data = GameData::instance();
  data.enableBgm = !data.enableBgm;
  UpdateBGM();
}

void UIMenu::UpdateAudio() {
  match_screen::ShowSound(audioText);
}

void UIMenu::UpdateBGM() {
  match_screen::ShowMusic(bgmText);
}

void UIMenu::UpdateControl() {
  // The view itself turns in the match; the menu only says which side the controls are on.
  Show(controlText, GameData::instance().flipX ? Settings().flip : Settings().noFlip);
}

// Called only from OnStart, so the rows show the scores as they stood when the menu started.
void UIMenu::UpdateRank() {
  const std::string& empty = GameConfig::instance()->game.emptyScore;
  // Every row is reset first, so rows without a score keep the placeholder: with five rows and two
  // scores, the last three do.
  for (engine::Text* row : scoreList) Show(row, empty);
  // A record may hold more scores than there are rows: the best ones fill the rows.
  const std::vector<std::int32_t>& scores = GameData::instance().scoreList;
  const size_t shown = std::min(scores.size(), scoreList.size());
  for (size_t i = 0; i < shown; ++i) Show(scoreList[i], std::to_string(scores[i]));
}

void UIMenu::Setting(bool active) {
  // Requests in both directions are dropped while the closing clip plays; otherwise a panel
  // reopened during the clip would be hidden again at its end.
  if (isAnimating_) return;
  if (active) {
    Switch(pausePanel, true);
    VoMonetization::Show({AdType::BANNER_TOP});
    if (pauseAnimation) pauseAnimation->Play(pauseAppear);
    return;
  }
  // The banner goes at once, without waiting for the closing clip.
  VoMonetization::Hide({AdType::BANNER_TOP});
  // Without its clip the panel closes at once; with it, at the clip's end.
  if (!pauseAnimation || !pauseAnimation->Play(pauseDisappear)) {
    DisablePause();
    return;
  }
  // From here on DisablePause has to run, since nothing else clears the flag and Setting ignores
  // calls until then.
  isAnimating_ = true;
}

void UIMenu::DisablePause() {
  isAnimating_ = false;
  Switch(pausePanel, false);
}

// Shared by the shop, quest and rank panels, which switch at once without a clip.
void UIMenu::TogglePanel(engine::GameObject* panel, bool active) {
  if (active)
    VoMonetization::Show({AdType::BANNER_TOP});
  else
    VoMonetization::Hide({AdType::BANNER_TOP});
  Switch(panel, active);
}

void UIMenu::ToggleShop(bool active) {
  TogglePanel(shopPanel, active);
}

void UIMenu::ToggleQuest(bool active) {
  TogglePanel(questPanel, active);
}

void UIMenu::RankLocal(bool active) {
  TogglePanel(rankPanel, active);
}

void UIMenu::Rank() {
  // A true result means the platform's board was shown; only otherwise does the local list open.
  if (engine::Leaderboard::Show()) return;
  engine::Log::Info("No leaderboard on this platform: showing the local rank");
  RankLocal(true);
}

void UIMenu::Rate() {
  engine::Application::OpenURL(GameConfig::instance()->game.rateLink);
}

void UIMenu::ShowReward() {
  engine::Ref<UIMenu> self = this;
  VoMonetization::ShowRewardVideo([self] {
    // The record is paid even if the menu has gone meanwhile; only its labels need it.
    GameData::instance().money += GameConfig::instance()->game.videoRewardBonus;
    if (UIMenu* menu = self.get()) menu->UpdateMoney();
  });
}

void UIMenu::LoadScene(const std::string& sceneName) {
  VoMonetization::Hide({AdType::BANNER_BOTTOM, AdType::BANNER_TOP});
  engine::SceneManager::LoadScene(sceneName);
}

// One press closes one panel at most. During the settings panel's closing clip that panel is still
// active, so the press goes to Setting, which drops it, and the panels behind it stay as they are.
void UIMenu::Back() {
  if (IsOn(pausePanel))
    Setting(false);
  else if (IsOn(shopPanel))
    ToggleShop(false);
  else if (IsOn(questPanel))
    ToggleQuest(false);
  else if (IsOn(rankPanel))
    RankLocal(false);
}
