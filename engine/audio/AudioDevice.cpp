#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <SDL.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

namespace engine {
namespace {

#if defined(__linux__) && !defined(__ANDROID__)
// libasound prints every failed lookup of a card to stderr: eight lines on a machine without
// one. Its handler is process-wide, so setting it here covers SDL's copy of the library too.
// Loaded by name: the game never links against it, and without it there is nothing to silence.
void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
  static const bool done = [] {
    void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!library) return true;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    void* symbol = dlsym(library, "snd_lib_error_set_handler");
    if (!symbol) return true;
    SetHandler set = nullptr;
    static_assert(sizeof(set) == sizeof(symbol));
    std::memcpy(&set, &symbol, sizeof(set));
    set(&SilentAlsaError);
    // Never closed: the library keeps pointing at the handler.
    return true;
  }();
  (void)done;
}
#else
void SilenceAlsa() {}
#endif

std::string ErrorText(const char* text) {
  return text && *text ? text : "unknown error";
}

}  // namespace

std::vector<std::string> AudioDriverOrder(const std::vector<std::string>& offered) {
  // Sound servers share the device with other programs and work without a card of their own
  // (over the network, say); ALSA takes the card directly.
  constexpr std::array<std::string_view, 3> kFirst = {"pulseaudio", "pipewire", "alsa"};
  // "disk" writes a file and "dummy" plays nowhere: neither is a sound device. sndio's library
  // prints to stderr itself when it finds no device.
  constexpr std::array<std::string_view, 3> kNever = {"disk", "dummy", "sndio"};
  auto offers = [&](std::string_view name) {
    return std::find(offered.begin(), offered.end(), name) != offered.end();
  };
  std::vector<std::string> order;
  for (std::string_view name : kFirst)
    if (offers(name)) order.emplace_back(name);
  for (const std::string& name : offered) {
    const bool listed = std::find(kFirst.begin(), kFirst.end(), name) != kFirst.end() ||
                        std::find(kNever.begin(), kNever.end(), name) != kNever.end();
    if (!listed && std::find(order.begin(), order.end(), name) == order.end())
      order.push_back(name);
  }
  return order;
}

bool OpenAudioDevice(const std::function<bool(std::string& error)>& open, std::string& error) {
  SilenceAlsa();
  auto attempt = [&](std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      why = ErrorText(SDL_GetError());
      return false;
    }
    if (open(why)) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  };
  if (const char* chosen = SDL_getenv("SDL_AUDIODRIVER"); chosen && *chosen) return attempt(error);

  std::vector<std::string> offered;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
    if (const char* name = SDL_GetAudioDriver(i)) offered.emplace_back(name);
  const std::vector<std::string> order = AudioDriverOrder(offered);
  // Each driver's own reason is noise to a player (no server running, no card); the drivers
  // tried say enough.
  std::string tried;
  for (const std::string& driver : order) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
    std::string why;
    if (attempt(why)) {
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);
      return true;
    }
    tried += (tried.empty() ? "" : ", ") + driver;
  }
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  error = order.empty() ? "SDL offers no audio driver" : "tried " + tried;
  return false;
}

}  // namespace engine
