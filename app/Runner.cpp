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
#include "content/Content.h"
#include "content/HeadlessBot.h"
#include "engine/app/Application.h"
#include "engine/app/Resources.h"
#include "engine/app/RunSummary.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "match/GameConfig.h"
#include "match/GameConfigOverride.h"
#include "persistence/Cryptography.h"
#include "persistence/DataFolderLock.h"
#include "persistence/GameData.h"
#include "persistence/VoFile.h"

namespace app {
namespace {

constexpr float kHeadlessFrameTime = 1.f / 60.f;

double Rounded(double value) {
  return std::round(value * 1e6) / 1e6;
}

// Without a display (and without --scene) a run plays a single-player match with the bot.
constexpr const char* kNoDisplayScene = "SinglePlayer";

void PrintSummary(engine::Runtime& runtime, std::uint64_t seed, bool saved) {
  engine::World& world = runtime.world();
  nlohmann::ordered_json summary;
  summary["scene"] = runtime.startedScene();
  summary["headless"] = runtime.headless();
  summary["frames"] = runtime.framesRun();
  summary["seed"] = seed;
  summary["time"] = Rounded(world.time().time);
  summary["objects"] = world.objectCount();
  summary["components"] = world.componentCount();
  summary["routines"] = world.routines().activeCount();
  summary["saved"] = saved;
  engine::RunSummary::Fill(summary);
  // Flushed, and checked, by the caller.
  std::cout << summary.dump() << "\n";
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
  // A configuration asset that is missing or unfit ends the run before anything starts. The
  // game's configuration is read here, once: every override goes into what was read and the
  // rules are checked once they are all in (a typo ends the run before a window opens), and
  // the world takes the result as its own.
  std::unique_ptr<GameConfig> config;
  if (std::optional<std::string> problem = CheckConfigurationAssets(config)) {
    std::cerr << "nockout: " << *problem << "\n";
    return 1;
  }
  if (auto error = ApplyOverrides(cl.settings, *config)) {
    std::cerr << "nockout: --set " << *error << "\n";
    return 2;
  }

  std::uint64_t seed = cl.seed.value_or(
      cl.headless ? 1
                  : static_cast<std::uint64_t>(
                        std::chrono::steady_clock::now().time_since_epoch().count()));
  engine::RuntimeOptions options;
  options.headless = cl.headless;
  options.window.fullscreen = cl.fullscreen;
  options.window.iconFile = (engine::Resources::assetRoot() / "icons" / "nockout.bmp").string();
  options.seed = seed;
  options.startScene = cl.scene;
  if (!cl.sceneGiven) options.noDisplayScene = kNoDisplayScene;
  options.drawLastFrame = !cl.screenshot.empty();
  options.prepareWorld = [&config](engine::World&) { GameConfig::Adopt(std::move(config)); };
  // One game writes a data folder's save at a time: a second one on it would drop the first's
  // progress when it saved last, or lose its own. Taken before the scenes, which read the save.
  const std::filesystem::path dataFolder = engine::Application::persistentDataPath();
  DataFolderLock lock(dataFolder);
  if (lock.state() == DataFolderLock::State::HeldElsewhere)
    std::cerr << "nockout: another game is running on " << dataFolder.string()
              << "; this one plays without saving\n";
  engine::Runtime runtime(options);
  if (!runtime.Start()) {
    std::cerr << "nockout: cannot start in scene '" << runtime.startedScene() << "'\n";
    return 1;
  }
  if (runtime.headless() && !cl.headless && runtime.startedScene() != cl.scene)
    std::cerr << "nockout: no display: the bot plays a " << runtime.startedScene() << " match for "
              << cl.frames << " frames\n";
  // Nobody plays a headless run: the bot takes the people's sides.
  if (runtime.headless()) content::AddHeadlessBot(seed);
  // The progress record is opened at start-up and written when the run pauses or quits.
  GameData& progress = GameData::instance();
  if (runtime.headless())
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
  if (runtime.headless()) PrintSummary(runtime, seed, VoFile::Saved(progress));
  return Finished(status);
}

}  // namespace app
