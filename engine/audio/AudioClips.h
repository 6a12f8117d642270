#pragma once
// The clip library: every clip the game can name. The game adds its clips at start-up, either
// made (Add) or to be made on their first request (Define, for clips synthesised in code).
// Assets name clips by these names. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClips {
 public:
  // The clip of that exact name (case matters), or null. No allocation once the clip exists.
  static AudioClipPtr Find(std::string_view name);
  // Adds `clip`, replacing one of the same name.
  static void Add(AudioClipPtr clip);
  // Names a clip that `make` makes on its first request; a clip of that name already made or
  // defined stays as it is.
  static void Define(std::string name, AudioClipPtr (*make)());
  // Every clip, in the order they were added; defined ones are made now.
  static std::vector<AudioClipPtr> All();
  static std::vector<std::string> Names();
};

}  // namespace engine
