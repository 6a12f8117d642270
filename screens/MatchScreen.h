#pragma once
// What the screens do alike (the two match screens, and the menu for the switches). The scene
// may leave a label or a panel unset; these skip what is missing.

#include <initializer_list>
#include <optional>
#include <string>

#include "monetization/AdType.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace match_screen {

void Show(engine::Text* label, const std::string& text);
void Switch(engine::GameObject* panel, bool on);

// The sound and the music switch as the progress record has them: the label reads
// setting.enableAudio or setting.disableAudio, and the source is muted while it is off.
void ShowSound(engine::Text* label);
void ShowMusic(engine::Text* label);

// Stands the match still while paused, with the pause panel up and `banner` showing; resuming
// takes both away and lets the match go on.
void Pause(bool status, bool& isGameOver, engine::GameObject* pausePanel, AdType banner);

// What the back key asks of a match screen: nothing while one of `ending` shows (the revive
// offer, the game over), else the pause panel's own answer: off when it shows, on when not.
std::optional<bool> BackPauses(const engine::GameObject* pausePanel,
                               std::initializer_list<const engine::GameObject*> ending);

}  // namespace match_screen
