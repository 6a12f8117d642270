#pragma once
// The start-up check of the configuration assets the game reads (GameConfig, VoPool, VoAudio,
// VoDevice, VoMonetization, VoAdMob and every material): each must load and hold what the game
// needs, so a bad file ends the run at once with one clear line instead of failing somewhere
// in play.

#include <optional>
#include <string>

namespace app {

// nullopt when every asset is fit; otherwise "<file>: <problem>" for the first that is not.
// Needs the object templates registered (the pools name them).
std::optional<std::string> CheckConfigurationAssets();

}  // namespace app
