#pragma once
// Sound through SDL2_mixer: each voice is a mixer channel playing a chunk, once or looping.
// Clips are converted to the device's format once (Preload or first play) and kept.
// One mixer backend may be open at a time (the mixer is process-wide).

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend final : public AudioBackend {
 public:
  // Opens the default audio device; nullptr with `error` set when there is none.
  static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  std::string_view name() const override { return "SDL2_mixer"; }
  void Preload(const AudioClipPtr& clip) override;
  VoiceId Start(const AudioClipPtr& clip, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  void StopOwner(std::uint32_t owner) override;
  void SetOwnerGain(std::uint32_t owner, float gain) override;
  bool IsPlaying(VoiceId voice) const override;
  float VolumeOf(VoiceId voice) const override;
  int PlayingCount(std::uint32_t owner) const override;
  void SetPaused(bool paused) override;

  int deviceFrequency() const { return frequency_; }
  int deviceChannels() const { return channels_; }

 private:
  MixerAudioBackend() = default;

  struct Converted {
    AudioClipPtr clip;  // keeps the key alive
    std::vector<unsigned char> pcm;
    Mix_Chunk* chunk = nullptr;
  };
  struct Channel {
    std::uint32_t owner = 0;
    std::uint32_t generation = 0;
    float scale = 1.f;
  };
  Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
  int ChannelOf(VoiceId voice) const;
  static int MixerVolume(float volume);

  int frequency_ = 0;
  unsigned short format_ = 0;
  int channels_ = 0;
  std::unordered_map<const AudioClip*, Converted> converted_;
  std::array<Channel, kVoices> voices_{};
  bool paused_ = false;
};

}  // namespace engine
