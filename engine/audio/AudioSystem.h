#pragma once
// The world's sound: owns the backend every audio source plays through. Made on first use
// (World::Get<AudioSystem>()), it picks the backend once: the silent one in headless runs,
// otherwise SDL2_mixer; with no audio device it says so on one line and stays silent.

#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Subsystem.h"

namespace engine {

class SilentAudioBackend;

class AudioSystem final : public Subsystem {
 public:
  AudioSystem();
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;

  // The backend for this run: headless gives the silent one; otherwise the mixer, or the
  // silent one after the warning "No audio device (<reason>); sound is off".
  static std::unique_ptr<AudioBackend> OpenBackend(bool headless);

  AudioBackend& backend() { return *backend_; }
  // The silent backend when that is what plays, else null.
  SilentAudioBackend* silentBackend() const;

  // A fresh owner id for an audio source (never 0).
  std::uint32_t NewSourceId() { return ++lastSourceId_; }

  SubsystemOrder order() const override { return SubsystemOrder::Audio; }
  // Voices keep time with the frames.
  void Update(float dt) override;
  // A paused application's sound waits with it.
  void ApplicationPause(bool paused) override;
  // Stops every sound and lets go of the device; sources still alive then play nothing.
  void Shutdown() override;

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::uint32_t lastSourceId_ = 0;
};

}  // namespace engine
