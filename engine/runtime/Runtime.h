#pragma once
// Puts a world on a platform and runs frames: in a window in real time, or headless for a
// fixed number of frames of a fixed length.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/runtime/Platform.h"

namespace engine {

class InputScript;
class QuitSignals;
class ReplayRecorder;

struct RuntimeOptions {
  bool headless = false;
  WindowOptions window;
  std::uint64_t seed = 1;
  std::string startScene;  // the registered scene to build first; the game names it
  // Built instead of startScene when a window was asked for and there is no display (empty:
  // startScene either way).
  std::string noDisplayScene;
  float maxFrameTime = 0.1f;  // a stalled frame counts as at most this long
  // Runs once the world exists and before the start scene is built (configuration overrides).
  std::function<void(World&)> prepareWorld;
  // Headless: draw the last frame RunFrames runs (to save it); no other frame is drawn.
  bool drawLastFrame = false;
  // A platform of the caller's instead of a window or nothing (tests stand in for a window).
  std::function<std::unique_ptr<Platform>()> platform;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options);
  ~Runtime();

  // Opens the window (or finds there is no display and goes headless, saying so on one line)
  // and loads the start scene. False when the start scene does not exist. From here on
  // SIGTERM, SIGINT and SIGHUP ask the frame loops to quit.
  bool Start();

  void Frame(float dt);
  // Headless: `frames` frames of `dt` seconds, or fewer when something asks to quit.
  std::uint64_t RunFrames(std::uint64_t frames, float dt);
  // Window: until the window closes or something asks to quit.
  void RunUntilQuit();
  // The script's frames, each with its frame time and its events (queued before the frame
  // runs), or fewer when something asks to quit. A window shows them at the script's pace and
  // takes no input of its own meanwhile (closing it still ends the run); headless, as
  // RunFrames, only a last frame asked for is drawn.
  std::uint64_t RunScript(const InputScript& script);
  // True once something asked to quit (a quit signal included); checked between frames.
  bool quitAsked();
  // Saves the last frame run as PNG (drawing it first if it was not drawn); false with
  // `error` set when it cannot.
  bool SaveScreenshot(const std::string& path, std::string& error);
  // Tells every component the application quits (once).
  void Quit();
  // Hears about every frame run from now on (ReplayRecorder::Begin sets itself); nullptr stops.
  void SetRecorder(ReplayRecorder* recorder) { recorder_ = recorder; }

  World& world() { return *world_; }
  Platform& platform() { return *platform_; }
  bool headless() const { return platform_->headless(); }
  std::uint64_t framesRun() const { return framesRun_; }
  // The scene Start built: startScene, or noDisplayScene when there was no display.
  const std::string& startedScene() const { return startedScene_; }

 private:
  RuntimeOptions options_;
  std::unique_ptr<QuitSignals> quitSignals_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<World> world_;
  std::uint64_t framesRun_ = 0;
  std::string startedScene_;
  ReplayRecorder* recorder_ = nullptr;
};

}  // namespace engine
