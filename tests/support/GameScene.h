#pragma once
// A world for the game's own scenes as the game builds them: the shipped assets, a save
// folder of its own, every recipe registered, a 1280 x 720 screen; and the player's clicks
// and labels that tests give their widgets.

#include <string>

#include "TestWorld.h"
#include "engine/core/GameObject.h"

namespace engine {
class Component;
class Text;
}  // namespace engine

namespace testing_support {

class GameSceneTest : public TestWorld {
 protected:
  void SetUp() override;

  // A press and release of the mouse in the middle of a widget, a frame each, as the player
  // makes it.
  void Click(const engine::Component& widget);

  TempDir dir_;
};

// A label under `parent` (a canvas or a widget) showing `text`.
engine::Text& AddTestLabel(engine::GameObject& parent, const std::string& text = "");

}  // namespace testing_support
