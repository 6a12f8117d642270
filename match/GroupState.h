#pragma once

// The motion of a team's current platform.
enum class GroupState { StandBy = 0, Upside = 1, DownSide = 2 };
