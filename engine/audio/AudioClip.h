#pragma once
// A named sound: mono 16-bit PCM at a sample rate. Clips are immutable once made and shared
// by pointer, so a voice that plays one keeps it alive while it sounds. A synthesised clip
// knows its length up front and makes its samples the first time they are read, so a sound
// nobody hears (a headless run, no device) costs nothing.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  using Synthesis = std::function<std::vector<std::int16_t>()>;

  static AudioClipPtr Create(std::string name, int sampleRate, std::vector<std::int16_t> samples);
  // A clip of `sampleCount` samples that `synthesise` makes on the first read of samples()
  // (what it makes is cut or padded with silence to that count).
  static AudioClipPtr CreateSynthesised(std::string name, int sampleRate, std::size_t sampleCount,
                                        Synthesis synthesise);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return 1; }
  // Synthesises the samples first if that has not happened yet.
  std::span<const std::int16_t> samples() const;
  std::size_t sampleCount() const { return sampleCount_; }
  // Seconds.
  float length() const;
  // The samples exist (always, for a clip made from them).
  bool synthesised() const { return made_.load(std::memory_order_acquire); }

  AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples);
  AudioClip(std::string name, int sampleRate, std::size_t sampleCount, Synthesis synthesise);

 private:
  std::string name_;
  int sampleRate_;
  std::size_t sampleCount_;
  mutable Synthesis synthesise_;
  mutable std::vector<std::int16_t> samples_;
  mutable std::once_flag once_;
  mutable std::atomic<bool> made_{false};
};

// Authored values name clips: "hit" reads as the library's clip of that name. An unknown
// name is a malformed asset (the error lists the known names); null writes as null.
void to_json(nlohmann::json& j, const AudioClipPtr& clip);
void from_json(const nlohmann::json& j, AudioClipPtr& clip);

}  // namespace engine
