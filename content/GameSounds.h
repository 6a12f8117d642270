#pragma once
// The project's own sounds, synthesised in code: the effects "bounty" (a rising coin
// arpeggio), "hit" (a thud with a noise burst), "death" (a falling tone), "powerup" (a rising
// sweep) and "music", a gentle four-bar loop. Each clip is made at once but synthesised only
// when its samples are first read (played on a device, written out). Register() puts them in
// the engine's clip library under those names.

#include "engine/audio/AudioClip.h"

namespace content {

class GameSounds {
 public:
  static constexpr int kSampleRate = 22050;

  static engine::AudioClipPtr Bounty();
  static engine::AudioClipPtr Hit();
  static engine::AudioClipPtr Death();
  static engine::AudioClipPtr Powerup();
  static engine::AudioClipPtr Music();
  // Adds every sound above to engine::AudioClips; calling it again changes nothing.
  static void Register();
};

}  // namespace content
