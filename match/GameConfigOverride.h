#pragma once
// Tuning from the command line: `--set game.modeDuration=2` replaces one field of the loaded
// GameConfig for this run. Paths are the asset's own (section.field); the value must have the
// field's kind: a whole number for an int, any number for a float, true/false for a bool, any
// text for a string, a JSON array for a list. It is read and checked exactly as the asset
// file is (the same field table, GameConfigFields.h, serves both), so the same value is refused
// for the same reason in either place.

#include <optional>
#include <string>
#include <vector>

class GameConfig;

struct GameConfigOverride {
  std::string path;
  std::string value;

  // "section.field=value" split at the first '='; nullopt when there is none.
  static std::optional<GameConfigOverride> Parse(const std::string& text);

  // Applies the override alone, or says why not: the rule the value breaks ("must be at
  // least 1 (it divides the stage)"), prefixed by the field it names when that is another one,
  // or that the path names no field. On error `config` is left as it was.
  std::optional<std::string> ApplyTo(GameConfig& config) const;
};

// Applies "PATH=VALUE" overrides in the order given, then checks the rules once, so that fields
// that must change together (a least and a most) may be given in either order. On a refusal
// returns "<the override's text>: <why>", naming the override that set the refused field (else
// one the rule names, else the last), and leaves `config` as it was.
std::optional<std::string> ApplyOverrides(const std::vector<std::string>& settings,
                                          GameConfig& config);
