#pragma once

namespace content {

// The match scenes: "SinglePlayer" (the player on the left against the computer) and
// "TwoPlayer" (two players sharing the screen).
void RegisterMatchScenes();

// The recipe of the match scenes, for scenes built on a match: the camera, the backdrop, the
// pools, the match controller with both teams, the obstacle lane and the summary fields.
void BuildMatch(bool singlePlayer);

}  // namespace content
