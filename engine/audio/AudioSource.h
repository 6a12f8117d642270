#pragma once
// A component that plays clips through the world's audio system.
//
//   source.setClip(AudioClips::Find("music")); source.setLoop(true); source.Play();
//   source.PlayOneShot(AudioClips::Find("hit"));   // overlaps whatever else plays
//   source.setMute(true);                          // silences, keeps playing; false resumes
//
// Mute and volume apply at once to everything the source plays, one-shots included. The
// loop flag applies from the next Play. Disabling the source or switching its object off
// stops its sounds; with playOnAwake it starts its clip each time it is enabled.

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// Authored values of a source, as an asset or a template recipe reads them.
struct AudioSourceSettings {
  AudioClipPtr clip;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  float volume = 1.f;
};

class AudioSource final : public Component {
 public:
  AudioSource();
  explicit AudioSource(const AudioSourceSettings& settings);

  const AudioClipPtr& clip() const { return clip_; }
  void setClip(AudioClipPtr clip) { clip_ = std::move(clip); }
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool mute() const { return mute_; }
  void setMute(bool mute);
  float volume() const { return volume_; }
  void setVolume(float volume);  // clamped to 0..1

  // Plays the clip from its start, replacing the clip's earlier play (not one-shots).
  void Play();
  // Stops the clip and every one-shot of this source.
  void Stop();
  // Plays `clip` once alongside anything else, at volume times `volumeScale`.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.f);

  // The clip started by Play is sounding (muted or not).
  bool isPlaying() const;
  // Sounds of this source now playing, one-shots included.
  int playingCount() const;
  // The volume the clip plays at now: 0 when muted or stopped.
  float audibleVolume() const;
  VoiceId voice() const { return voice_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float gain() const { return mute_ ? 0.f : volume_; }
  bool CanPlay(const char* what) const;

  AudioClipPtr clip_;
  bool loop_ = false;
  bool playOnAwake_ = false;
  bool mute_ = false;
  float volume_ = 1.f;
  AudioSystem* system_ = nullptr;
  std::uint32_t id_ = 0;
  VoiceId voice_ = kNoVoice;
};

void to_json(nlohmann::json& j, const AudioSourceSettings& s);
void from_json(const nlohmann::json& j, AudioSourceSettings& s);

}  // namespace engine
