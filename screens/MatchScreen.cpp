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

}  // namespace match_screen
