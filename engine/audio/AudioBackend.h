#pragma once
// Where sound goes: a set of voices that each play one clip, once or looping. Voices belong
// to an owner (an audio source), so a source can silence or stop everything it started.
// A voice id stays valid after its voice finishes: it then just reports not playing.

#include <cstdint>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

struct VoiceSettings {
  std::uint32_t owner = 0;
  bool loop = false;
  float scale = 1.f;  // this voice's own volume (a one-shot's volume scale)
  float gain = 1.f;   // the owner's volume, 0 when muted; the voice sounds at scale * gain
};

class AudioBackend {
 public:
  static constexpr int kVoices = 32;

  virtual ~AudioBackend() = default;
  virtual std::string_view name() const = 0;

  // Readies `clip` so that playing it later does no work (conversion, allocation).
  virtual void Preload(const AudioClipPtr& /*clip*/) {}
  // Starts `clip` on a free voice; kNoVoice when every voice is busy or there is no clip.
  virtual VoiceId Start(const AudioClipPtr& clip, const VoiceSettings& settings) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void StopOwner(std::uint32_t owner) = 0;
  // Sets the owner's gain on every voice it is playing.
  virtual void SetOwnerGain(std::uint32_t owner, float gain) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // The volume a playing voice sounds at (0 when it does not play).
  virtual float VolumeOf(VoiceId voice) const = 0;
  // Voices playing for `owner`.
  virtual int PlayingCount(std::uint32_t owner) const = 0;
  // Once a frame, with the frame's length in seconds (not while the application is paused).
  virtual void Advance(float /*dt*/) {}
  // Holds every voice where it is, or lets them play on; a voice started while held waits too.
  virtual void SetPaused(bool /*paused*/) {}
};

}  // namespace engine
