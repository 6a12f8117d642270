#pragma once

namespace content {

// The match scenes: "SinglePlayer" (the player on the left against the computer) and
// "TwoPlayer" (two players sharing the screen).
void RegisterMatchScenes();

}  // namespace content
