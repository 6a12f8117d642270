#pragma once
// Which of SDL's audio drivers opens the sound device. A driver named in SDL_AUDIODRIVER is
// the only one tried. Otherwise the sound servers come first (PulseAudio, PipeWire), then
// ALSA, then whatever else SDL offers that can reach a real device; ALSA's own error printer
// is silenced first (the game reports a missing device in one line of its own).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The order to try `offered` (SDL's driver names) in, without SDL_AUDIODRIVER.
std::vector<std::string> AudioDriverOrder(const std::vector<std::string>& offered);

// Starts SDL's audio on each driver in turn and calls `open` (which opens the device on it,
// Mix_OpenAudio say) until one opens; false with `error` set when none did. On failure the
// audio subsystem is left as it was found.
bool OpenAudioDevice(const std::function<bool(std::string& error)>& open, std::string& error);

}  // namespace engine
