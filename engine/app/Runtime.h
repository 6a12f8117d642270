#pragma once
// Puts a world on a platform and runs frames: in a window in real time, or headless for a
// fixed number of frames of a fixed length.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/Platform.h"
#include "engine/core/World.h"

namespace engine {

struct RuntimeOptions {
  bool headless = false;
  WindowOptions window;
  std::uint64_t seed = 1;
  std::string startScene = "Menu";
  float maxFrameTime = 0.1f;  // a stalled frame counts as at most this long
  // Runs once the world exists and before the start scene is built (configuration overrides).
  std::function<void(World&)> prepareWorld;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options);
  ~Runtime();

  // Opens the window (or finds there is no display and goes headless, saying so on one line)
  // and loads the start scene. False when the start scene does not exist.
  bool Start();

  void Frame(float dt);
  // Headless: `frames` frames of `dt` seconds, or fewer when something asks to quit.
  std::uint64_t RunFrames(std::uint64_t frames, float dt);
  // Window: until the window closes or something asks to quit.
  void RunUntilQuit();
  // Saves the last drawn frame as PNG; false with `error` set when it cannot.
  bool SaveScreenshot(const std::string& path, std::string& error);
  // Tells every component the application quits (once).
  void Quit();

  World& world() { return *world_; }
  Platform& platform() { return *platform_; }
  bool headless() const { return platform_->headless(); }
  std::uint64_t framesRun() const { return framesRun_; }

 private:
  RuntimeOptions options_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<World> world_;
  std::uint64_t framesRun_ = 0;
};

}  // namespace engine
