/*
 * Turns a component's play, stop, mute and volume calls into calls on the audio system's backend.
 * The source's id marks every voice it starts, which lets one call silence or stop them all, while
 * voice_ tracks only the one started by Play. Until OnCreate has fetched the system and the id,
 * setters merely store values and queries report silence.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

AudioSource::AudioSource() {
  // Nothing here needs a per-frame call; the audio system advances the backend.
  setReceivesUpdates(false);
}

AudioSource::AudioSource(const AudioSourceSettings& settings) : AudioSource() {
  clip_ = settings.clip;
  loop_ = settings.loop;
  mute_ = settings.mute;
  playOnAwake_ = settings.playOnAwake;
  // Goes through the setter for its clamping; system_ is still null, so no backend is touched.
  setVolume(settings.volume);
}

void AudioSource::OnCreate() {
  system_ = &gameObject().world().Get<AudioSystem>();
  id_ = system_->NewSourceId();
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  if (system_) system_->backend().StopOwner(id_);
  // Forgets the stopped voice, so enabling the source again without playOnAwake leaves it silent.
  voice_ = kNoVoice;
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled() && system_) return true;
  Log::Warning(std::string("Cannot ") + what + " on the disabled audio source of \"" +
               gameObject().name() + "\"");
  return false;
}

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  // The voices keep running at gain 0, so unmuting restores volume_ at the point they have
  // reached.
  if (system_) system_->backend().SetOwnerGain(id_, gain());
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  if (system_) system_->backend().SetOwnerGain(id_, gain());
}

void AudioSource::Play() {
  if (!CanPlay("play")) return;
  AudioBackend& backend = system_->backend();
  // Stops just the clip's own voice; StopOwner here would cut off the one-shots too.
  backend.Stop(voice_);
  // With no clip set or every voice busy this yields kNoVoice, and isPlaying() is then false.
  voice_ = backend.Start(clip_, VoiceSettings{id_, loop_, 1.f, gain()});
}

void AudioSource::Stop() {
  if (system_) system_->backend().StopOwner(id_);
  voice_ = kNoVoice;
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!clip || !CanPlay("play a one-shot")) return;
  // The voice id is not kept, so a one-shot ends by itself or with StopOwner. At volume 0.5 and
  // volumeScale 0.4 it sounds at 0.2.
  system_->backend().Start(clip,
                           VoiceSettings{id_, false, std::clamp(volumeScale, 0.f, 1.f), gain()});
}

bool AudioSource::isPlaying() const {
  return system_ && system_->backend().IsPlaying(voice_);
}

int AudioSource::playingCount() const {
  return system_ ? system_->backend().PlayingCount(id_) : 0;
}

float AudioSource::audibleVolume() const {
  return system_ ? system_->backend().VolumeOf(voice_) : 0.f;
}

void to_json(nlohmann::json& j, const AudioSourceSettings& s) {
  j = nlohmann::json{{"clip", s.clip},
                     {"loop", s.loop},
                     {"mute", s.mute},
                     {"playOnAwake", s.playOnAwake},
                     {"volume", s.volume}};
}

void from_json(const nlohmann::json& j, AudioSourceSettings& s) {
  if (!j.is_object()) throw std::invalid_argument("an audio source must be a JSON object");
  // Filled separately, so a malformed field throws with `s` untouched; fields left out take the
  // defaults, not what `s` held before.
  AudioSourceSettings read;
  if (j.contains("clip")) j.at("clip").get_to(read.clip);
  read.loop = j.value("loop", read.loop);
  read.mute = j.value("mute", read.mute);
  read.playOnAwake = j.value("playOnAwake", read.playOnAwake);
  if (auto it = j.find("volume"); it != j.end()) {
    if (!it->is_number()) throw std::invalid_argument("volume must be a number");
    // Clamped as a double: a float cannot hold every number the file may spell.
    read.volume = static_cast<float>(std::clamp(it->get<double>(), 0.0, 1.0));
  }
  s = std::move(read);
}

}  // namespace engine
