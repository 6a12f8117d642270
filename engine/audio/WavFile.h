#pragma once
// Writes a clip as a 16-bit PCM WAV file, so a person can listen to the synthesised sounds.

#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// False with `error` set when the file cannot be written.
bool WriteWav(const AudioClip& clip, const std::filesystem::path& path, std::string& error);

}  // namespace engine
