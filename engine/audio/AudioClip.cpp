/*
 * Holds a clip's samples, given up front or synthesised on the first read, and converts clip
 * pointers to and from JSON by name. Both kinds know their sample count from construction, so
 * length never triggers synthesis. Reading JSON goes through the clip library, so a clip must be
 * added or defined there before an asset that names it is read.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClips.h"

namespace engine {

AudioClipPtr AudioClip::Create(std::string name, int sampleRate,
                               std::vector<std::int16_t> samples) {
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(samples));
}

AudioClipPtr AudioClip::CreateSynthesised(std::string name, int sampleRate, std::size_t sampleCount,
                                          Synthesis synthesise) {
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, sampleCount,
                                           std::move(synthesise));
}

// The count is taken before the vector is moved from; this relies on sampleCount_ being declared
// ahead of samples_.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      sampleCount_(samples.size()),
      samples_(std::move(samples)),
      made_(true) {
  if (sampleRate_ <= 0)
    throw std::invalid_argument("audio clip \"" + name_ + "\": bad sample rate");
}

AudioClip::AudioClip(std::string name, int sampleRate, std::size_t sampleCount,
                     Synthesis synthesise)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      sampleCount_(sampleCount),
      synthesise_(std::move(synthesise)) {
  // Also keeps length() from dividing by zero.
  if (sampleRate_ <= 0)
    throw std::invalid_argument("audio clip \"" + name_ + "\": bad sample rate");
  if (!synthesise_) throw std::invalid_argument("audio clip \"" + name_ + "\": no synthesis");
}

// Several threads may make the first read: call_once lets one synthesise while the others wait. If
// synthesis throws, the flag stays unset and the function is kept, so the next read tries again.
std::span<const std::int16_t> AudioClip::samples() const {
  if (!synthesised()) {
    std::call_once(once_, [this] {
      samples_ = synthesise_();
      samples_.resize(sampleCount_, 0);
      // Frees whatever the function captured, as it is not needed again.
      synthesise_ = nullptr;
      // Stored last; the release pairs with the acquire in synthesised(), so a reader that sees
      // true also sees the finished samples.
      made_.store(true, std::memory_order_release);
    });
  }
  return samples_;
}

float AudioClip::length() const {
  // 22050 samples at 44100 per second give 0.5.
  return static_cast<float>(static_cast<double>(sampleCount_) / sampleRate_);
}

void to_json(nlohmann::json& j, const AudioClipPtr& clip) {
  j = clip ? nlohmann::json(clip->name()) : nlohmann::json(nullptr);
}

void from_json(const nlohmann::json& j, AudioClipPtr& clip) {
  if (j.is_null()) {
    clip = nullptr;
    return;
  }
  const std::string name = j.get<std::string>();
  clip = AudioClips::Find(name);
  if (!clip) {
    std::string known;
    for (const std::string& n : AudioClips::Names()) known += (known.empty() ? "" : ", ") + n;
    throw std::invalid_argument("no audio clip named \"" + name + "\" (known: " + known + ")");
  }
}

}  // namespace engine
