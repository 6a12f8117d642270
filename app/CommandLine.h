#pragma once
// The nockout command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
  enum class Action { Play, Help, Version, SaveShow, SaveImport };
  Action action = Action::Play;

  bool headless = false;
  bool fullscreen = false;
  bool quiet = false;
  std::string scene = "Menu";
  bool sceneGiven = false;  // --scene was on the command line
  std::uint64_t frames = 600;
  std::optional<std::uint64_t> seed;
  std::string screenshot;  // PNG file to save the last frame to; empty: none
  std::string record;      // replay file to write the run into; empty: none
  std::string replay;      // replay file to play; empty: none

  // The save tool: `save show [--file PATH]`, `save import FILE.json [--file PATH] [--force]`.
  std::optional<std::string> saveFile;  // default: the progress record's file
  std::string importFile;
  bool force = false;  // import over a file that is not a readable save
  // "--set section.field=value" overrides of the game's configuration, in the order given.
  std::vector<std::string> settings;
};

struct ParseResult {
  std::optional<CommandLine> commandLine;
  std::string error;  // set when the command line is not understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
