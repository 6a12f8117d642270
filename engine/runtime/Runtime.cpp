#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cstdio>

#include <SDL.h>

#include "engine/app/Application.h"
#include "engine/app/QuitSignals.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/InputScript.h"
#include "engine/runtime/ReplayRecorder.h"

namespace engine {

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {}

Runtime::~Runtime() {
  world_.reset();
  platform_.reset();
  quitSignals_.reset();
}

bool Runtime::Start() {
  // Before SDL starts, which would otherwise put its own handlers on SIGINT and SIGTERM.
  if (!quitSignals_) quitSignals_ = std::make_unique<QuitSignals>();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (options_.platform) platform_ = options_.platform();
  if (!platform_ && !options_.headless) {
    std::string error;
    platform_ = SdlPlatform::Create(options_.window, error);
    if (!platform_)
      std::fprintf(stderr, "No display available (%s); running headless.\n", error.c_str());
  }
  startedScene_ = options_.startScene;
  if (!platform_) {
    if (!options_.headless && !options_.noDisplayScene.empty())
      startedScene_ = options_.noDisplayScene;
    platform_ = std::make_unique<HeadlessPlatform>();
  }
  Application::SetHeadless(platform_->headless());

  WorldOptions worldOptions;
  worldOptions.seed = options_.seed;
  worldOptions.screenWidth = options_.window.width;
  worldOptions.screenHeight = options_.window.height;
  // A window's picture has its size from the start, so the scene is built for it.
  platform_->screenSize(worldOptions.screenWidth, worldOptions.screenHeight);
  world_ = std::make_unique<World>(worldOptions);
  world_->Get<AudioSystem>();  // opens the sound device (or says there is none) before play
  // Drawing goes to the window's renderer, or (headless) to an offscreen picture.
  RenderSystem& render = world_->Get<RenderSystem>();
  render.SetTarget(platform_->renderer());
  // Nobody sees a headless frame unless it is saved.
  render.setDrawing(!platform_->headless());
  if (options_.prepareWorld) options_.prepareWorld(*world_);
  if (startedScene_.empty()) {
    Log::Error("No start scene given");
    return false;
  }
  return world_->LoadSceneNow(startedScene_);
}

void Runtime::Frame(float dt) {
  platform_->PollEvents(*world_);
  world_->Frame(dt);
  platform_->Present();
  ++framesRun_;
  if (recorder_) recorder_->FrameDone(world_->time().frameCount, dt);
}

std::uint64_t Runtime::RunFrames(std::uint64_t frames, float dt) {
  RenderSystem& render = world_->Get<RenderSystem>();
  const bool drawEvery = render.drawing();
  for (std::uint64_t i = 0; i < frames && !quitAsked(); ++i) {
    if (!drawEvery && options_.drawLastFrame) render.setDrawing(i + 1 == frames);
    Frame(dt);
  }
  render.setDrawing(drawEvery);
  return framesRun_;
}

std::uint64_t Runtime::RunScript(const InputScript& script) {
  RenderSystem& render = world_->Get<RenderSystem>();
  const bool drawEvery = render.drawing();
  // A window someone watches is shown at the script's pace.
  const bool window = platform_->renderer() != nullptr;
  platform_->SetWatchOnly(true);
  InputScript::Cursor cursor(script);
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 start = SDL_GetPerformanceCounter();
  double scripted = 0.0;  // seconds the frames run so far stand for
  while (!quitAsked()) {
    const std::uint64_t frame = world_->time().frameCount + 1;
    if (frame > script.frames()) break;
    if (!drawEvery && options_.drawLastFrame) render.setDrawing(frame == script.frames());
    const float dt = cursor.FrameTimeOf(frame);
    cursor.QueueEventsOf(frame, *world_);
    Frame(dt);
    if (!window) continue;
    // Shown no faster than it was played.
    scripted += static_cast<double>(dt);
    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
    if (scripted > elapsed) SDL_Delay(static_cast<Uint32>((scripted - elapsed) * 1000.0));
  }
  platform_->SetWatchOnly(false);
  render.setDrawing(drawEvery);
  return framesRun_;
}

bool Runtime::quitAsked() {
  if (const int signal = QuitSignals::received(); signal != 0 && !world_->quitRequested()) {
    Log::Info(std::string("Quitting on ") + QuitSignals::NameOf(signal));
    world_->RequestQuit();
  }
  return world_->quitRequested();
}

void Runtime::RunUntilQuit() {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  float dt = 1.f / 60.f;
  while (!quitAsked()) {
    Frame(dt);
    Uint64 now = SDL_GetPerformanceCounter();
    dt = std::clamp(static_cast<float>(static_cast<double>(now - last) / frequency), 0.f,
                    options_.maxFrameTime);
    last = now;
  }
}

bool Runtime::SaveScreenshot(const std::string& path, std::string& error) {
  RenderSystem* render = world_ ? world_->Find<RenderSystem>() : nullptr;
  if (!render) {
    error = "nothing has been drawn";
    return false;
  }
  // A run cut short (a quit signal, a quit from the game) never drew its last frame.
  if (framesRun_ > 0 && render->lastDrawnFrame() != world_->time().frameCount) render->DrawNow();
  return render->SaveScreenshot(path, error);
}

void Runtime::Quit() {
  if (world_) world_->NotifyApplicationQuit();
}

}  // namespace engine
