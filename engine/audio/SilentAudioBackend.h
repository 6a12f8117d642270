#pragma once
// A backend without a device, for headless runs, tests and machines without sound. Voices
// keep time with the frames (a one-shot ends after its clip's length), and the most recent
// starts are kept so tests can check what would have been heard.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct PlayedSound {
  AudioClipPtr clip;
  VoiceSettings settings;
  VoiceId voice = kNoVoice;
};

class SilentAudioBackend final : public AudioBackend {
 public:
  static constexpr std::size_t kHistory = 128;

  std::string_view name() const override { return "silent"; }
  VoiceId Start(const AudioClipPtr& clip, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  void StopOwner(std::uint32_t owner) override;
  void SetOwnerGain(std::uint32_t owner, float gain) override;
  bool IsPlaying(VoiceId voice) const override;
  float VolumeOf(VoiceId voice) const override;
  int PlayingCount(std::uint32_t owner) const override;
  void Advance(float dt) override;

  // Every start so far, counting those the history has forgotten.
  std::size_t startCount() const { return startCount_; }
  // The most recent starts (at most kHistory), oldest first.
  std::vector<PlayedSound> history() const;
  // The clip names of history(), e.g. {"hit", "bounty"}.
  std::vector<std::string> historyNames() const;
  // Seconds the voice has played.
  double PositionOf(VoiceId voice) const;

 private:
  struct Voice {
    AudioClipPtr clip;
    VoiceSettings settings;
    double position = 0.0;
    std::uint32_t generation = 0;
    bool playing = false;
  };
  // The slot of a voice that still plays, or -1.
  int SlotOf(VoiceId voice) const;
  void Release(Voice& voice);

  std::array<Voice, kVoices> voices_{};
  std::array<PlayedSound, kHistory> history_{};
  std::size_t startCount_ = 0;
};

}  // namespace engine
