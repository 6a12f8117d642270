#pragma once
// The project's own sounds, synthesised in code: the effects "bounty" (a rising coin
// arpeggio), "hit" (a thud with a noise burst), "death" (a falling tone), "powerup" (a rising
// sweep) and "music", a gentle four-bar loop. Each clip is made at once but synthesised only
// when its samples are first read (played on a device, written out).

#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class GameSounds {
 public:
  static constexpr int kSampleRate = 22050;

  static AudioClipPtr Bounty();
  static AudioClipPtr Hit();
  static AudioClipPtr Death();
  static AudioClipPtr Powerup();
  static AudioClipPtr Music();
  static std::vector<AudioClipPtr> MakeAll();
};

}  // namespace engine
