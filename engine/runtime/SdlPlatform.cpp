#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Platform.h"

namespace engine {
namespace {

// The window's first size: the design size, made smaller (keeping its shape) where the
// desktop has less room.
void FirstSize(const WindowOptions& options, int& width, int& height) {
  width = std::max(options.width, 1);
  height = std::max(options.height, 1);
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  // Room for the window's frame and the desktop's panels.
  const float room = std::min(static_cast<float>(usable.w) * 0.9f / static_cast<float>(width),
                              static_cast<float>(usable.h) * 0.9f / static_cast<float>(height));
  if (room >= 1.f) return;
  width = std::max(static_cast<int>(static_cast<float>(width) * room), 1);
  height = std::max(static_cast<int>(static_cast<float>(height) * room), 1);
}

void SetIcon(SDL_Window* window, const std::string& file) {
  if (file.empty()) return;
  SDL_Surface* icon = SDL_LoadBMP(file.c_str());
  if (!icon) return;  // a window without its icon plays the same
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const WindowOptions& options, std::string& error) {
#if defined(__linux__) && !defined(__ANDROID__)
  // Without a display server SDL would probe them all and settle on one that draws nowhere.
  auto set = [](const char* name) { return SDL_getenv(name) && *SDL_getenv(name); };
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
    error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
  }
#endif
  // Android's back button arrives as a key (the back key) instead of closing the game.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // SDL falls back to drivers that draw nowhere; a window there could never be seen or closed.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
    error = "only the '" + driver + "' video driver is available";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  int width = 0, height = 0;
  FirstSize(options, width, height);
  // High-density displays get a drawable of their own pixels, drawn at that size.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    error = SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 320, 180);
  SetIcon(window, options.iconFile);
  auto platform = std::unique_ptr<SdlPlatform>(new SdlPlatform);
  platform->window_ = window;
  platform->renderer_ = renderer;
  platform->aspect_ = static_cast<float>(std::max(options.width, 1)) /
                      static_cast<float>(std::max(options.height, 1));
  platform->windowedWidth_ = width;
  platform->windowedHeight_ = height;
  // Controllers are a bonus: without the subsystem the mouse and touches still play.
  platform->controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!platform->controllers_)
    Log::Warning(std::string("Game controllers are unavailable: ") + SDL_GetError());
  platform->UpdateMapping();
  return platform;
}

SdlPlatform::~SdlPlatform() {
  events_.CloseControllers();
  if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlPlatform::UpdateMapping() {
  int w = 0, h = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) {
    ow = w;
    oh = h;
  }
  events_.SetMapping(WindowMapping(w, h, ow, oh, aspect_));
}

bool SdlPlatform::screenSize(int& width, int& height) const {
  width = events_.mapping().picture().width;
  height = events_.mapping().picture().height;
  return true;
}

bool SdlPlatform::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlPlatform::ToggleFullscreen() {
  const bool leaving = fullscreen();
  if (!leaving) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
  if (SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Warning(std::string("Cannot switch full screen: ") + SDL_GetError());
    return;
  }
  if (leaving && windowedWidth_ > 0 && windowedHeight_ > 0)
    SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
  UpdateMapping();
}

void SdlPlatform::PollEvents(World& world) {
  // Every event of the frame maps through the window as it is after them all.
  SDL_PumpEvents();
  UpdateMapping();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (watchOnly_) {
      // A replay plays its file's input; closing the window still ends it.
      if (event.type == SDL_QUIT || event.type == SDL_APP_TERMINATING) world.PostApplicationQuit();
      continue;
    }
    if (events_.Translate(event, world) == SdlEvents::WindowAction::ToggleFullscreen)
      ToggleFullscreen();
  }
  const Letterbox& picture = events_.mapping().picture();
  if (!watchOnly_ && (picture.width != world.input().screenWidth() ||
                      picture.height != world.input().screenHeight()))
    world.input().Queue(InputEvent::Resize(picture.width, picture.height));
  world.Get<RenderSystem>().SetTargetArea(
      SDL_Rect{picture.x, picture.y, picture.width, picture.height});
}

void SdlPlatform::Present() {
  SDL_RenderPresent(renderer_);
}

}  // namespace engine
