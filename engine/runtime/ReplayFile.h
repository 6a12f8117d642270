#pragma once
// The replay file: a run's seed, start scene, configuration overrides and starting state in a
// versioned header, then its input one entry a line, each under the frame that applied it,
// and the number of frames run. Plain text, so a bug report's file can be read and trimmed:
//
//   nockout-replay 1
//   seed 7
//   scene "SinglePlayer"
//   set "game.modeDuration=2"
//   screen 1280 720
//   clock 2024-05-01 12:30:00
//   player bot
//   record {"bestscore":0,...}
//   1 dt 0.016666668
//   40 mouse-down 0 612.5 301
//   41 mouse-move 598.25 290
//   77 mouse-up 0 540 260.75
//   3600 end
//
// Frame times are written only where they change, as the shortest text that reads back to the
// same float; a reader that gets the same bits replays the same frames. A file without its end
// line (the run was cut short) plays to its last entry.
//
// A replay file comes from outside: the reader refuses anything it does not expect, with one
// line saying where, and bounds every size (the file, a line, each number).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/runtime/InputScript.h"

namespace engine {

struct ReplayHeader {
  std::uint64_t seed = 1;
  std::string scene;
  // The game's configuration overrides, as the command line gave them.
  std::vector<std::string> settings;
  int screenWidth = 1280, screenHeight = 720;
  // The calendar when the run began.
  std::optional<LocalDateTime> clock;
  // Whether the game's own player (the headless bot) made the input: a replay then seats an
  // idle one in its place, so the world holds the same objects.
  bool botPlayed = false;
  // The player's progress record (one line of JSON, an object) when the run began; empty when
  // the file holds none.
  std::string record;
};

struct Replay {
  ReplayHeader header;
  InputScript script;
  bool ended = false;  // the file has its end line (else it was cut short)
};

class ReplayFile {
 public:
  static constexpr int kVersion = 1;
  static constexpr std::string_view kMagic = "nockout-replay";
  // Far beyond an hour of a window's frame times and a person's input.
  static constexpr std::size_t kMaxBytes = 64u << 20;
  static constexpr std::size_t kMaxRecordBytes = 1u << 20;
  static constexpr std::size_t kMaxLineBytes = 4096;  // any line but the record
  static constexpr std::size_t kMaxSettings = 1024;
  // A thousand hours of 60 frames a second.
  static constexpr std::uint64_t kMaxFrames = 216'000'000;

  // The replay the text holds, or nullopt with `error` saying what is wrong and on which line.
  static std::optional<Replay> Parse(std::string_view text, std::string& error);
  // Reads and parses the file at `path` (a regular file of at most kMaxBytes).
  static std::optional<Replay> Read(const std::filesystem::path& path, std::string& error);

  // The lines of a file, each ending in a newline. The header's strings may hold any bytes;
  // a record holding a line break is refused (nullopt).
  static std::optional<std::string> FormatHeader(const ReplayHeader& header);
  static void AppendFrameTime(std::string& out, std::uint64_t frame, float dt);
  static void AppendEvent(std::string& out, std::uint64_t frame, const InputEvent& event);
  static void AppendEvent(std::string& out, std::uint64_t frame, World::AppEvent event);
  static void AppendEnd(std::string& out, std::uint64_t frames);
  // A whole file; nullopt when the header cannot be written.
  static std::optional<std::string> Format(const Replay& replay);
};

}  // namespace engine
