#include "app/Runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/AssetCheck.h"
#include "app/CommandLine.h"
#include "app/SaveTool.h"
#include "app/StandardStreams.h"
#include "app/Summary.h"
#include "content/Content.h"
#include "content/HeadlessBot.h"
#include "engine/app/Application.h"
#include "engine/app/Resources.h"
#include "engine/app/RunSummary.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/runtime/ReplayFile.h"
#include "engine/runtime/ReplayRecorder.h"
#include "engine/runtime/Runtime.h"
#include "foundation/RecordFields.h"
#include "match/GameConfig.h"
#include "match/GameConfigOverride.h"
#include "persistence/Cryptography.h"
#include "persistence/DataFolderLock.h"
#include "persistence/GameData.h"
#include "persistence/VoFile.h"

namespace app {
namespace {

constexpr float kHeadlessFrameTime = 1.f / 60.f;

// Without a display (and without --scene) a run plays a single-player match with the bot.
constexpr const char* kNoDisplayScene = "SinglePlayer";

void PrintSummary(engine::Runtime& runtime, std::uint64_t seed, bool saved) {
  // Flushed, and checked, by the caller.
  std::cout << SummaryOf(runtime, seed, saved).dump() << "\n";
}

// The status of a run whose output to stdout is done: a lost write turns success into 1.
int Finished(int status) {
  return FinishStandardOutput() ? status : std::max(status, 1);
}

// Cipher settings that could never read a save (or write one) end the run before anything
// is read; the line names the setting, never its value.
bool CheckCipherSettings() {
  std::optional<std::string> problem = Cryptography::SettingsProblem();
  if (problem) std::cerr << "nockout: " << *problem << "\n";
  return !problem;
}

// The progress record a replay starts from: the one its file holds (else a fresh one), never
// the player's, which a replay neither reads nor writes. nullptr with `error` set when the
// file's record cannot be read.
std::shared_ptr<GameData> ReplayRecord(const engine::ReplayHeader& header, std::string& error) {
  auto record = std::make_shared<GameData>();
  if (header.record.empty()) return record;
  try {
    RecordFromJson(nlohmann::json::parse(header.record), *record);
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
  return record;
}

// The progress record as a replay file keeps it; empty (and said once) when it cannot be.
std::string RecordText(const GameData& record) {
  try {
    return RecordToJsonText(record);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("The replay keeps no progress record: ") + e.what());
    return {};
  }
}

}  // namespace

int Run(const std::vector<std::string>& args) {
  PrepareStandardStreams();
  ParseResult parsed = ParseCommandLine(args);
  if (!parsed.commandLine) {
    std::cerr << "nockout: " << parsed.error << "\n\n" << Usage();
    return 2;
  }
  const CommandLine& cl = *parsed.commandLine;
  if (cl.action == CommandLine::Action::Help) {
    std::cout << Usage();
    return Finished(0);
  }
  if (cl.action == CommandLine::Action::Version) {
    std::cout << "nockout " << engine::Application::version() << "\n";
    return Finished(0);
  }
  if (!CheckCipherSettings()) return 1;
  if (cl.action == CommandLine::Action::SaveShow)
    return Finished(ShowSave(cl.saveFile, std::cout, std::cerr));
  if (cl.action == CommandLine::Action::SaveImport)
    return Finished(ImportSave(cl.importFile, cl.saveFile, std::cout, std::cerr, cl.force));
  if (cl.quiet) engine::Log::SetEchoToStderr(false);

  content::RegisterAll();
  // A replay is the run its file holds: its seed, scene, settings and starting record.
  std::optional<engine::Replay> replay;
  std::shared_ptr<GameData> replayRecord;
  if (!cl.replay.empty()) {
    std::string error;
    replay = engine::ReplayFile::Read(cl.replay, error);
    if (replay) replayRecord = ReplayRecord(replay->header, error);
    if (!replay || !replayRecord) {
      std::cerr << "nockout: replay '" << cl.replay << "': " << error << "\n";
      return 1;
    }
  }
  // A configuration asset that is missing or unfit ends the run before anything starts. The
  // game's configuration is read here, once: every override goes into what was read and the
  // rules are checked once they are all in (a typo ends the run before a window opens), and
  // the world takes the result as its own.
  std::unique_ptr<GameConfig> config;
  if (std::optional<std::string> problem = CheckConfigurationAssets(config)) {
    std::cerr << "nockout: " << *problem << "\n";
    return 1;
  }
  if (auto error = ApplyOverrides(replay ? replay->header.settings : cl.settings, *config)) {
    if (replay) {
      std::cerr << "nockout: replay '" << cl.replay << "': set " << *error << "\n";
      return 1;
    }
    std::cerr << "nockout: --set " << *error << "\n";
    return 2;
  }

  std::uint64_t seed =
      replay ? replay->header.seed
             : cl.seed.value_or(
                   cl.headless ? 1
                               : static_cast<std::uint64_t>(
                                     std::chrono::steady_clock::now().time_since_epoch().count()));
  engine::RuntimeOptions options;
  options.headless = cl.headless;
  options.window.fullscreen = cl.fullscreen;
  options.window.iconFile = (engine::Resources::assetRoot() / "icons" / "nockout.bmp").string();
  options.seed = seed;
  options.startScene = replay ? replay->header.scene : cl.scene;
  if (!cl.sceneGiven && !replay) options.noDisplayScene = kNoDisplayScene;
  if (replay) {
    options.window.width = replay->header.screenWidth;
    options.window.height = replay->header.screenHeight;
  }
  options.drawLastFrame = !cl.screenshot.empty();

  // A recording names its file before anything runs: one that cannot be written ends the run
  // here rather than after it was played.
  std::unique_ptr<engine::ReplayRecorder> recorder;
  engine::ReplayHeader header;
  if (!cl.record.empty()) {
    std::string error;
    recorder = engine::ReplayRecorder::Create(cl.record, error);
    if (!recorder) {
      std::cerr << "nockout: cannot write the replay to '" << cl.record << "': " << error << "\n";
      return 1;
    }
    header.seed = seed;
    header.settings = cl.settings;
    header.screenWidth = options.window.width;
    header.screenHeight = options.window.height;
  }
  options.prepareWorld = [&](engine::World&) {
    GameConfig::Adopt(std::move(config));
    // The progress record is opened here, before the first scene reads (or changes) it, in
    // every run alike, so a recording and its replay build the same world in the same order.
    if (replay) {
      GameData::Adopt(replayRecord);
      if (replay->header.clock) engine::Clock::Set(replay->header.clock);
    } else {
      GameData::instance();
    }
    if (recorder) {
      header.clock = engine::Clock::Now();
      header.record = RecordText(GameData::instance());
    }
  };
  // One game writes a data folder's save at a time: a second one on it would drop the first's
  // progress when it saved last, or lose its own. Taken before the scenes, which read the save.
  // A replay writes no save at all: playing a match again must not pay its money twice.
  std::optional<DataFolderLock> lock;
  if (replay) {
    VoFile::RefuseWrites("a replay saves nothing");
  } else {
    const std::filesystem::path dataFolder = engine::Application::persistentDataPath();
    lock.emplace(dataFolder);
    if (lock->state() == DataFolderLock::State::HeldElsewhere)
      std::cerr << "nockout: another game is running on " << dataFolder.string()
                << "; this one plays without saving\n";
  }
  engine::Runtime runtime(options);
  if (!runtime.Start()) {
    std::cerr << "nockout: ";
    if (replay) std::cerr << "replay '" << cl.replay << "': ";
    std::cerr << "cannot start in scene '" << runtime.startedScene() << "'\n";
    return 1;
  }
  if (runtime.headless() && !cl.headless && !replay && runtime.startedScene() != cl.scene)
    std::cerr << "nockout: no display: the bot plays a " << runtime.startedScene() << " match for "
              << cl.frames << " frames\n";
  // Nobody plays a headless run: the bot takes the people's sides. A replay of its run seats
  // it without letting it play: the file holds what it did.
  if (replay ? replay->header.botPlayed : runtime.headless())
    content::AddHeadlessBot(seed).setEnabled(!replay);
  if (recorder) {
    header.scene = runtime.startedScene();
    header.botPlayed = runtime.headless();
    recorder->Begin(header, runtime);
  }
  // Written when the run pauses or quits.
  GameData& progress = GameData::instance();
  if (replay)
    runtime.RunScript(replay->script);
  else if (runtime.headless())
    runtime.RunFrames(cl.frames, kHeadlessFrameTime);
  else
    runtime.RunUntilQuit();
  int status = 0;
  if (!cl.screenshot.empty()) {
    std::string error;
    if (!runtime.SaveScreenshot(cl.screenshot, error)) {
      std::cerr << "nockout: cannot save the screenshot to '" << cl.screenshot << "': " << error
                << "\n";
      status = 1;
    }
  }
  runtime.Quit();
  if (recorder) {
    std::string error;
    if (!recorder->Finish(error)) {
      std::cerr << "nockout: cannot write the replay to '" << cl.record << "': " << error << "\n";
      status = 1;
    }
  }
  if (runtime.headless() || replay || recorder)
    PrintSummary(runtime, seed, VoFile::Saved(progress));
  return Finished(status);
}

}  // namespace app
