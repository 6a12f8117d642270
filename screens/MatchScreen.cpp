/*
 * Pushes saved settings and the pause state out to labels, panels, audio sources and ad banners.
 * Nothing is kept here: the switches are read from GameData on each call, and the pause flag
 * belongs to the caller, who passes it by reference.
 */
#include "screens/MatchScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "match/GameConfig.h"
#include "monetization/VoMonetization.h"
#include "persistence/GameData.h"
#include "services/VoAudio.h"

namespace match_screen {

void Show(engine::Text* label, const std::string& text) {
  if (label) label->setText(text);
}

void Switch(engine::GameObject* panel, bool on) {
  if (panel) panel->SetActive(on);
}

namespace {

void ShowAudioSwitch(engine::Text* label, bool on, engine::AudioSource* source) {
  const GameConfig::Setting& setting = GameConfig::instance()->setting;
  Show(label, on ? setting.enableAudio : setting.disableAudio);
  // Label and source are checked apart, so a missing one does not hold back the other.
  if (source) source->setMute(!on);
}

}  // namespace

void ShowSound(engine::Text* label) {
  ShowAudioSwitch(label, GameData::instance().enableAudio, VoAudio::source());
}

void ShowMusic(engine::Text* label) {
  ShowAudioSwitch(label, GameData::instance().enableBgm, VoAudio::backgroundMusic());
}

void Pause(bool status, bool& isGameOver, engine::GameObject* pausePanel, AdType banner) {
  isGameOver = status;
  Switch(pausePanel, status);
  if (status)
    VoMonetization::Show({banner});
  else
    VoMonetization::Hide({banner});
}

std::optional<bool> BackPauses(const engine::GameObject* pausePanel,
                               std::initializer_list<const engine::GameObject*> ending) {
  // The empty result is not the same as false, which asks the caller to resume.
  for (const engine::GameObject* panel : ending)
    if (panel && panel->activeSelf()) return std::nullopt;
  // Without a pause panel this gives true, a request to pause.
  return !(pausePanel && pausePanel->activeSelf());
}

}  // namespace match_screen
