/*
 * Ties one platform and one world together and drives them frame by frame. Start picks the
 * platform, builds the world on it and loads the start scene. Frame then polls events, steps the
 * world and presents, and both run loops are built on it. Start must come before any frame, since
 * Frame uses both pointers unchecked.
 */
#include "engine/app/Runtime.h"

#include <algorithm>
#include <cstdio>

#include <SDL.h>

#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {}

// The world goes first because its render system draws to a renderer that the platform owns.
Runtime::~Runtime() {
  world_.reset();
  platform_.reset();
}

bool Runtime::Start() {
  if (!options_.headless) {
    std::string error;
    platform_ = SdlPlatform::Create(options_.window, error);
    if (!platform_)
      std::fprintf(stderr, "No display available (%s); running headless.\n", error.c_str());
  }
  // Reached both when headless was asked for and when the window could not be created, so
  // platform_ is set from here on.
  if (!platform_) platform_ = std::make_unique<HeadlessPlatform>();
  // Must precede the audio system's creation below, whose default constructor reads this flag to
  // choose its backend.
  Application::SetHeadless(platform_->headless());

  WorldOptions worldOptions;
  worldOptions.seed = options_.seed;
  worldOptions.screenWidth = options_.window.width;
  worldOptions.screenHeight = options_.window.height;
  world_ = std::make_unique<World>(worldOptions);
  world_->Get<AudioSystem>();  // opens the sound device (or says there is none) before play
  // Drawing goes to the window's renderer, or (headless) to an offscreen picture.
  world_->Get<RenderSystem>().SetTarget(platform_->renderer());
  if (options_.prepareWorld) options_.prepareWorld(*world_);
  return world_->LoadSceneNow(options_.startScene);
}

void Runtime::Frame(float dt) {
  platform_->PollEvents(*world_);
  world_->Frame(dt);
  platform_->Present();
  ++framesRun_;
}

// The result is the running total, not this call's share: 10 frames and then 5 more return 15.
std::uint64_t Runtime::RunFrames(std::uint64_t frames, float dt) {
  for (std::uint64_t i = 0; i < frames && !world_->quitRequested(); ++i) Frame(dt);
  return framesRun_;
}

void Runtime::RunUntilQuit() {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  // No frame has been measured yet, so the first one is given a nominal sixtieth of a second.
  float dt = 1.f / 60.f;
  while (!world_->quitRequested()) {
    Frame(dt);
    Uint64 now = SDL_GetPerformanceCounter();
    // With the default limit of 0.1, a two-second stall advances the world by 0.1 s; the rest is
    // dropped, not caught up later.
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
  return render->SaveScreenshot(path, error);
}

void Runtime::Quit() {
  if (world_) world_->NotifyApplicationQuit();
}

}  // namespace engine
