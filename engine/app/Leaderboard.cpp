#include "engine/app/Leaderboard.h"

namespace engine {

bool Leaderboard::Show() {
  // No store's game service runs on a desktop.
  return false;
}

}  // namespace engine
