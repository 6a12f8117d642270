#pragma once
// The screens of the match scenes, built on a 16:9 canvas that scales with the window.

class ConCreate;
class Group;
class UISinglePlayer;
class UITwoPlayer;

namespace content {

// Score and money at the top, the pause button, and the pause, revive and game-over panels.
UISinglePlayer& BuildSinglePlayerScreen(ConCreate& match, Group& player, Group& computer);
// Both scores and the clock at the top, the pause button, and the pause and game-over panels.
UITwoPlayer& BuildTwoPlayerScreen(ConCreate& match, Group& left, Group& right);

}  // namespace content
