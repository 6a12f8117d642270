#pragma once
// The start-up check of the configuration assets the game reads (GameConfig, VoPool, VoAudio,
// VoDevice, VoMonetization, VoAdMob and every material): each must load and hold what the game
// needs, so a bad file ends the run at once with one clear line instead of failing somewhere
// in play.

#include <memory>
#include <optional>
#include <string>

class GameConfig;

namespace app {

// nullopt when every asset is fit; otherwise "<file>: <problem>" for the first that is not.
// Needs the object templates registered (the pools name them). The game's configuration, read
// and checked here, is left in `config`, so that the run need not read its file again.
std::optional<std::string> CheckConfigurationAssets(std::unique_ptr<GameConfig>& config);

}  // namespace app
