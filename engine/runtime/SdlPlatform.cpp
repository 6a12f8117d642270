#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/runtime/Platform.h"

namespace engine {

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const WindowOptions& options, std::string& error) {
#if defined(__linux__) && !defined(__ANDROID__)
  // Without a display server SDL would probe them all and settle on one that draws nowhere.
  auto set = [](const char* name) { return SDL_getenv(name) && *SDL_getenv(name); };
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
    error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
  }
#endif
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
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       options.width, options.height, flags);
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
  auto platform = std::unique_ptr<SdlPlatform>(new SdlPlatform);
  platform->window_ = window;
  platform->renderer_ = renderer;
  return platform;
}

SdlPlatform::~SdlPlatform() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlPlatform::FingerId(long long sdlFinger, bool release) {
  auto it = fingers_.find(sdlFinger);
  int id;
  if (it != fingers_.end()) {
    id = it->second;
  } else {
    // The lowest id not in use, as phones number their fingers.
    auto taken = [&](int candidate) {
      for (const auto& [finger, used] : fingers_)
        if (used == candidate) return true;
      return false;
    };
    id = 0;
    while (taken(id)) ++id;
    fingers_[sdlFinger] = id;
  }
  if (release) fingers_.erase(sdlFinger);
  return id;
}

void SdlPlatform::PollEvents(World& world) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Translate(event, world);
  if (watchOnly_) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w != world.input().screenWidth() || h != world.input().screenHeight())
    world.input().Queue(InputEvent::Resize(w, h));
}

void SdlPlatform::Translate(const SDL_Event& event, World& world) {
  if (watchOnly_) {
    if (event.type == SDL_QUIT || event.type == SDL_APP_TERMINATING) world.PostApplicationQuit();
    return;
  }
  InputState& input = world.input();
  int w = input.screenWidth(), h = input.screenHeight();
  auto pixel = [&](int x, int y) {
    return glm::vec2(static_cast<float>(x), static_cast<float>(h - y));
  };
  auto pause = [&](bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    world.PostApplicationPause(paused);
  };
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      world.PostApplicationQuit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      pause(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      pause(false);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) pause(true);
      if (event.window.event == SDL_WINDOWEVENT_RESTORED) pause(false);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also reports touches as a mouse; the finger events carry them already.
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                   : event.button.button == SDL_BUTTON_RIGHT ? 1
                                                             : 2;
      glm::vec2 p = pixel(event.button.x, event.button.y);
      input.Queue(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown(p, button)
                                                    : InputEvent::MouseUp(p, button));
      break;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      input.Queue(InputEvent::MouseMove(pixel(event.motion.x, event.motion.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      glm::vec2 p(event.tfinger.x * static_cast<float>(w),
                  (1.f - event.tfinger.y) * static_cast<float>(h));
      bool up = event.type == SDL_FINGERUP;
      int id = FingerId(static_cast<long long>(event.tfinger.fingerId), up);
      if (event.type == SDL_FINGERDOWN) input.Queue(InputEvent::TouchDown(id, p));
      if (event.type == SDL_FINGERMOTION) input.Queue(InputEvent::TouchMove(id, p));
      if (up) input.Queue(InputEvent::TouchUp(id, p));
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) break;
      KeyCode key = KeyCode::None;
      switch (event.key.keysym.scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:  // Android's back button
          key = KeyCode::Escape;
          break;
        case SDL_SCANCODE_SPACE:
          key = KeyCode::Space;
          break;
        case SDL_SCANCODE_RETURN:
          key = KeyCode::Return;
          break;
        case SDL_SCANCODE_BACKSPACE:
          key = KeyCode::Backspace;
          break;
        case SDL_SCANCODE_F12:
          key = KeyCode::F12;
          break;
        default:
          break;
      }
      if (key != KeyCode::None)
        input.Queue(event.type == SDL_KEYDOWN ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
      break;
    }
    default:
      break;
  }
}

void SdlPlatform::Present() {
  SDL_RenderPresent(renderer_);
}

}  // namespace engine
