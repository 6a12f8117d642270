#pragma once
// The clip library: every clip the game can name. The project's own clips ("bounty", "hit",
// "death", "powerup" and the "music" loop) are synthesised in code, each the first time it is
// heard (see AudioClip); others can be added. Main thread only.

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
  // Every clip, the project's own first, in the order they were added.
  static std::vector<AudioClipPtr> All();
  static std::vector<std::string> Names();
};

}  // namespace engine
