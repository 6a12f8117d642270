#include "app/Runner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/AssetCheck.h"
#include "app/CommandLine.h"
#include "app/SaveTool.h"
#include "content/Content.h"
#include "content/HeadlessBot.h"
#include "engine/app/Application.h"
#include "engine/app/Resources.h"
#include "engine/app/RunSummary.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "match/GameConfig.h"
#include "match/GameConfigOverride.h"
#include "persistence/GameData.h"

namespace app {
namespace {

constexpr float kHeadlessFrameTime = 1.f / 60.f;

double Rounded(double value) {
  return std::round(value * 1e6) / 1e6;
}

// Without a display (and without --scene) a run plays a single-player match with the bot.
constexpr const char* kNoDisplayScene = "SinglePlayer";

void PrintSummary(engine::Runtime& runtime, std::uint64_t seed) {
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
  engine::RunSummary::Fill(summary);
  std::cout << summary.dump() << std::endl;
}

// Applies the --set overrides to `config`; the first one that names no field or has the wrong
// kind of value stops it, with the reason.
std::optional<std::string> ApplySettings(const CommandLine& cl, GameConfig& config) {
  for (const std::string& text : cl.settings) {
    std::optional<GameConfigOverride> setting = GameConfigOverride::Parse(text);
    if (!setting) return text + ": is not PATH=VALUE";
    if (auto error = setting->ApplyTo(config)) return text + ": " + *error;
  }
  return std::nullopt;
}

// Checks the overrides against a fresh copy of the asset before anything starts, so a typo
// ends the run at once instead of after the window opens.
bool CheckSettings(const CommandLine& cl) {
  if (cl.settings.empty()) return true;
  std::unique_ptr<GameConfig> config =
      engine::Resources::Load<GameConfig>(GameConfig::resourceName());
  if (!config) {
    std::cerr << "nockout: --set: the game's configuration could not be loaded\n";
    return false;
  }
  if (auto error = ApplySettings(cl, *config)) {
    std::cerr << "nockout: --set " << *error << "\n";
    return false;
  }
  return true;
}

}  // namespace

int Run(const std::vector<std::string>& args) {
  ParseResult parsed = ParseCommandLine(args);
  if (!parsed.commandLine) {
    std::cerr << "nockout: " << parsed.error << "\n\n" << Usage();
    return 2;
  }
  const CommandLine& cl = *parsed.commandLine;
  if (cl.action == CommandLine::Action::Help) {
    std::cout << Usage();
    return 0;
  }
  if (cl.action == CommandLine::Action::Version) {
    std::cout << "nockout " << engine::Application::version() << "\n";
    return 0;
  }
  if (cl.action == CommandLine::Action::SaveShow)
    return ShowSave(cl.saveFile, std::cout, std::cerr);
  if (cl.action == CommandLine::Action::SaveImport)
    return ImportSave(cl.importFile, cl.saveFile, std::cout, std::cerr);
  if (cl.quiet) engine::Log::SetEchoToStderr(false);

  content::RegisterAll();
  // A configuration asset that is missing or unfit ends the run before anything starts.
  if (std::optional<std::string> problem = CheckConfigurationAssets()) {
    std::cerr << "nockout: " << *problem << "\n";
    return 1;
  }

  std::uint64_t seed = cl.seed.value_or(
      cl.headless ? 1
                  : static_cast<std::uint64_t>(
                        std::chrono::steady_clock::now().time_since_epoch().count()));
  engine::RuntimeOptions options;
  options.headless = cl.headless;
  options.window.fullscreen = cl.fullscreen;
  options.seed = seed;
  options.startScene = cl.scene;
  if (!cl.sceneGiven) options.noDisplayScene = kNoDisplayScene;
  options.drawLastFrame = !cl.screenshot.empty();
  if (!CheckSettings(cl)) return 2;
  options.prepareWorld = [&cl](engine::World&) {
    if (cl.settings.empty()) return;
    if (GameConfig* config = GameConfig::instance()) ApplySettings(cl, *config);
  };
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
  GameData::instance();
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
  if (runtime.headless()) PrintSummary(runtime, seed);
  return status;
}

}  // namespace app
