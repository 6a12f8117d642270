#pragma once

// Who steers a fighter (and a team): a half of the screen in two-player mode, the player
// (mouse anywhere, or the first touch), or the computer.
enum class ControlArea { Left = 0, Right = 1, Human = 2, Computer = 3 };
