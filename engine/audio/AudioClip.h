#pragma once
// A named sound: mono 16-bit PCM at a sample rate. Clips are immutable once made and shared
// by pointer, so a voice that plays one keeps it alive while it sounds.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  static AudioClipPtr Create(std::string name, int sampleRate, std::vector<std::int16_t> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return 1; }
  std::span<const std::int16_t> samples() const { return samples_; }
  std::size_t sampleCount() const { return samples_.size(); }
  // Seconds.
  float length() const;

  AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples);

 private:
  std::string name_;
  int sampleRate_;
  std::vector<std::int16_t> samples_;
};

// Authored values name clips: "hit" reads as the library's clip of that name. An unknown
// name is a malformed asset (the error lists the known names); null writes as null.
void to_json(nlohmann::json& j, const AudioClipPtr& clip);
void from_json(const nlohmann::json& j, AudioClipPtr& clip);

}  // namespace engine
