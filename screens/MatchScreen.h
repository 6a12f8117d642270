#pragma once
// What the screens do alike (the two match screens, and the menu for the switches). The scene
// may leave a label or a panel unset; these skip what is missing.

#include <string>

#include "monetization/AdType.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace match_screen {

void Show(engine::Text* label, std::string text);
void Switch(engine::GameObject* panel, bool on);

// The sound and the music switch as the progress record has them: the label reads
// setting.enableAudio or setting.disableAudio, and the source is muted while it is off.
void ShowSound(engine::Text* label);
void ShowMusic(engine::Text* label);

// Stands the match still while paused, with the pause panel up and `banner` showing; resuming
// takes both away and lets the match go on.
void Pause(bool status, bool& isGameOver, engine::GameObject* pausePanel, AdType banner);

}  // namespace match_screen
