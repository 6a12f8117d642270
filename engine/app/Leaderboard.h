#pragma once
// The platform's leaderboard screen (a game service of the phone's store). Desktop platforms
// have none.

namespace engine {

class Leaderboard {
 public:
  // Opens the platform's leaderboard over the game; false when the platform has none.
  static bool Show();
};

}  // namespace engine
