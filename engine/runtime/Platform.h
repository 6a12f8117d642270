#pragma once
// Where frames come from: a desktop or phone window through SDL, or nothing at all (headless).
// The platform turns its events into the world's input and lifecycle notifications.

#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class World;

struct WindowOptions {
  std::string title = "Nockout";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
};

class Platform {
 public:
  virtual ~Platform() = default;
  virtual bool headless() const = 0;
  // Queues this frame's input and lifecycle events into the world.
  virtual void PollEvents(World& world) = 0;
  // While set, the platform's own input and lifecycle events stay out of the world (a replay
  // plays its file's instead); closing the window still asks to quit.
  virtual void SetWatchOnly(bool /*watchOnly*/) {}
  // Shows the drawn frame (window platforms).
  virtual void Present() {}
  // The renderer frames are drawn with; nullptr where there is no window (the engine then
  // draws into an offscreen picture).
  virtual SDL_Renderer* renderer() const { return nullptr; }
};

class HeadlessPlatform final : public Platform {
 public:
  bool headless() const override { return true; }
  void PollEvents(World&) override {}
};

class SdlPlatform final : public Platform {
 public:
  // A window, or nullptr with `error` set (no display, say).
  static std::unique_ptr<SdlPlatform> Create(const WindowOptions& options, std::string& error);
  ~SdlPlatform() override;

  bool headless() const override { return false; }
  void PollEvents(World& world) override;
  void SetWatchOnly(bool watchOnly) override { watchOnly_ = watchOnly; }
  void Present() override;
  SDL_Renderer* renderer() const override { return renderer_; }
  SDL_Window* window() const { return window_; }

 private:
  SdlPlatform() = default;
  void Translate(const SDL_Event& event, World& world);
  int FingerId(long long sdlFinger, bool release);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool paused_ = false;
  bool watchOnly_ = false;
  std::unordered_map<long long, int> fingers_;
};

}  // namespace engine
