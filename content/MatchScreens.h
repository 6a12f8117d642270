#pragma once
// The screens of the match scenes, built on a 16:9 canvas that scales with the window.

namespace engine {
class Camera;
}
class ConCreate;
class Group;
class UISinglePlayer;
class UITwoPlayer;

namespace content {

// Score and money at the top, the pause button, and the pause, revive and game-over panels;
// below them the control-side canvas, drawn for `camera` so that it mirrors with the world.
UISinglePlayer& BuildSinglePlayerScreen(ConCreate& match, Group& player, Group& computer,
                                        engine::Camera* camera = nullptr);
// Both scores and the clock at the top, the pause button, and the pause and game-over panels.
UITwoPlayer& BuildTwoPlayerScreen(ConCreate& match, Group& left, Group& right);

}  // namespace content
