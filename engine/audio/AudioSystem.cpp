#include "engine/audio/AudioSystem.h"

#include "engine/app/Application.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem::AudioSystem() : AudioSystem(OpenBackend(Application::isHeadless())) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  // No clip is made or converted here: each is synthesised the first time it is played on a
  // device, and never when the silent backend plays.
  if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
}

AudioSystem::~AudioSystem() = default;

std::unique_ptr<AudioBackend> AudioSystem::OpenBackend(bool headless) {
  if (headless) return std::make_unique<SilentAudioBackend>();
  std::string error;
  if (auto mixer = MixerAudioBackend::Open(error)) return mixer;
  Log::Warning("No audio device (" + error + "); sound is off");
  return std::make_unique<SilentAudioBackend>();
}

SilentAudioBackend* AudioSystem::silentBackend() const {
  return dynamic_cast<SilentAudioBackend*>(backend_.get());
}

void AudioSystem::Update(float dt) {
  backend_->Advance(dt);
}

void AudioSystem::ApplicationPause(bool paused) {
  backend_->SetPaused(paused);
}

void AudioSystem::Shutdown() {
  if (!silentBackend()) backend_ = std::make_unique<SilentAudioBackend>();
}

}  // namespace engine
