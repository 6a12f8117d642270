/*
 * Simulates playback with a table of voice slots and a clock moved by Advance. Start fills a free
 * slot and logs the sound in a ring of recent starts; Advance, Stop and StopOwner empty slots
 * again. Queries by id go through SlotOf, so a finished or replaced voice reads as not playing,
 * with volume and position 0.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/audio/VoiceIds.h"

namespace engine {

// A null clip or a full table yields kNoVoice, and such a start is neither counted nor logged.
VoiceId SilentAudioBackend::Start(const AudioClipPtr& clip, const VoiceSettings& settings) {
  if (!clip) return kNoVoice;
  for (int slot = 0; slot < kVoices; ++slot) {
    Voice& v = voices_[static_cast<std::size_t>(slot)];
    if (v.playing) continue;
    v.clip = clip;
    v.settings = settings;
    v.position = 0.0;
    v.generation = voice_ids::Next(v.generation);
    v.playing = true;
    const VoiceId id = voice_ids::Make(slot, v.generation);
    // Overwrites the oldest entry once the ring is full. The entry holds the clip, so its name
    // stays readable after the voice ends.
    history_[startCount_ % kHistory] = PlayedSound{clip, settings, id};
    ++startCount_;
    return id;
  }
  return kNoVoice;
}

int SilentAudioBackend::SlotOf(VoiceId voice) const {
  const int slot = voice_ids::SlotOf(voice);
  if (slot < 0 || slot >= kVoices) return -1;
  const Voice& v = voices_[static_cast<std::size_t>(slot)];
  return v.playing && v.generation == voice_ids::GenerationOf(voice) ? slot : -1;
}

// Lets go of the clip but keeps the generation, which the next Start advances so that old ids on
// this slot stay stale.
void SilentAudioBackend::Release(Voice& voice) {
  voice.playing = false;
  voice.clip.reset();
}

void SilentAudioBackend::Stop(VoiceId voice) {
  if (const int slot = SlotOf(voice); slot >= 0) Release(voices_[static_cast<std::size_t>(slot)]);
}

void SilentAudioBackend::StopOwner(std::uint32_t owner) {
  for (Voice& v : voices_)
    if (v.playing && v.settings.owner == owner) Release(v);
}

void SilentAudioBackend::SetOwnerGain(std::uint32_t owner, float gain) {
  for (Voice& v : voices_)
    if (v.playing && v.settings.owner == owner) v.settings.gain = gain;
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
  return SlotOf(voice) >= 0;
}

float SilentAudioBackend::VolumeOf(VoiceId voice) const {
  const int slot = SlotOf(voice);
  if (slot < 0) return 0.f;
  const Voice& v = voices_[static_cast<std::size_t>(slot)];
  return v.settings.scale * v.settings.gain;
}

int SilentAudioBackend::PlayingCount(std::uint32_t owner) const {
  int count = 0;
  for (const Voice& v : voices_)
    if (v.playing && v.settings.owner == owner) ++count;
  return count;
}

double SilentAudioBackend::PositionOf(VoiceId voice) const {
  const int slot = SlotOf(voice);
  return slot < 0 ? 0.0 : voices_[static_cast<std::size_t>(slot)].position;
}

void SilentAudioBackend::Advance(float dt) {
  for (Voice& v : voices_) {
    if (!v.playing) continue;
    v.position += static_cast<double>(dt);
    const double length = static_cast<double>(v.clip->length());
    if (v.position < length) continue;
    // Removes whole loops, so a long step lands correctly: at length 2, position 5.5 loses two
    // loops and becomes 1.5. A looping clip of zero length is released instead, which avoids
    // dividing by zero.
    if (v.settings.loop && length > 0.0)
      v.position -= length * static_cast<double>(static_cast<long>(v.position / length));
    else
      Release(v);
  }
}

std::vector<PlayedSound> SilentAudioBackend::history() const {
  std::vector<PlayedSound> out;
  const std::size_t kept = startCount_ < kHistory ? startCount_ : kHistory;
  // Walks absolute start numbers. After 130 starts i runs from 2 to 129, reading ring entries 2 to
  // 127 and then 0 and 1.
  for (std::size_t i = startCount_ - kept; i < startCount_; ++i)
    out.push_back(history_[i % kHistory]);
  return out;
}

std::vector<std::string> SilentAudioBackend::historyNames() const {
  std::vector<std::string> names;
  for (const PlayedSound& p : history()) names.push_back(p.clip->name());
  return names;
}

}  // namespace engine
