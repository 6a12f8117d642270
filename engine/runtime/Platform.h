#pragma once
// Where frames come from: a desktop or phone window through SDL, or nothing at all (headless).
// The platform turns its events into the world's input and lifecycle notifications.

#include <memory>
#include <string>

#include "engine/runtime/SdlEvents.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class World;

struct WindowOptions {
  std::string title = "Nockout";
  // The design size: the picture keeps its aspect at every window size (letterboxed), and the
  // window opens at this size where the desktop has room.
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  // A BMP shown as the window's icon, if it can be read (SDL reads BMP by itself).
  std::string iconFile;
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
  // The game's screen size in pixels, where the platform decides it (a window's picture).
  virtual bool screenSize(int& /*width*/, int& /*height*/) const { return false; }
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
  bool screenSize(int& width, int& height) const override;
  SDL_Window* window() const { return window_; }
  const WindowMapping& mapping() const { return events_.mapping(); }
  bool fullscreen() const;
  // Between a window and the desktop's full screen (F11).
  void ToggleFullscreen();

 private:
  SdlPlatform() = default;
  // Reads the window's size and the renderer's now.
  void UpdateMapping();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  float aspect_ = 16.f / 9.f;
  // The window's size before it went full screen, to come back to: without a window manager
  // to restore it, SDL would keep the full screen's size.
  int windowedWidth_ = 0, windowedHeight_ = 0;
  bool controllers_ = false;  // the game-controller subsystem started
  SdlEvents events_;
  bool watchOnly_ = false;  // a replay plays: the window's own input stays out
};

}  // namespace engine
