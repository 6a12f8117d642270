#include "screens/MatchScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "monetization/VoMonetization.h"

namespace match_screen {

void Show(engine::Text* label, std::string text) {
  if (label) label->setText(std::move(text));
}

void Switch(engine::GameObject* panel, bool on) {
  if (panel) panel->SetActive(on);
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
  for (const engine::GameObject* panel : ending)
    if (panel && panel->activeSelf()) return std::nullopt;
  return !(pausePanel && pausePanel->activeSelf());
}

}  // namespace match_screen
