#pragma once
// Tuning from the command line: `--set game.modeDuration=2` replaces one field of the loaded
// GameConfig for this run. Paths are the asset's own (section.field); the value must have the
// field's kind: a whole number for an int, any number for a float, true/false for a bool, any
// text for a string, a JSON array for a list.

#include <optional>
#include <string>

class GameConfig;

struct GameConfigOverride {
  std::string path;
  std::string value;

  // "section.field=value" split at the first '='; nullopt when there is none.
  static std::optional<GameConfigOverride> Parse(const std::string& text);

  // Applies the override; the error text names the path (and the value) when it cannot.
  // On error `config` is left as it was.
  std::optional<std::string> ApplyTo(GameConfig& config) const;
};
