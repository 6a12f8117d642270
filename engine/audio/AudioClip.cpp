#include "engine/audio/AudioClip.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClips.h"

namespace engine {

AudioClipPtr AudioClip::Create(std::string name, int sampleRate,
                               std::vector<std::int16_t> samples) {
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(samples));
}

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {
  if (sampleRate_ <= 0)
    throw std::invalid_argument("audio clip \"" + name_ + "\": bad sample rate");
}

float AudioClip::length() const {
  return static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_);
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
