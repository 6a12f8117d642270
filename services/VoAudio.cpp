#include "services/VoAudio.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"

namespace {

engine::WorldLocalRef<engine::AudioSource> g_source;
engine::WorldLocalRef<engine::AudioSource> g_backgroundMusic;

}  // namespace

engine::AudioSource* VoAudio::source() {
  return g_source.get();
}

void VoAudio::source(engine::AudioSource* value) {
  g_source = value;
}

engine::AudioSource* VoAudio::backgroundMusic() {
  return g_backgroundMusic.get();
}

void VoAudio::backgroundMusic(engine::AudioSource* value) {
  g_backgroundMusic = value;
}

void VoAudio::OnInitialized() {
  EditorSingleton<VoAudio>::OnInitialized();

  engine::GameObject& effects = engine::GameObject::Create(resourceName());
  source(&effects.AddComponent<engine::AudioSource>());

  engine::GameObject& music = engine::GameObject::Create("bgm");
  backgroundMusic(&music.AddComponent<engine::AudioSource>(bgm));

  engine::DontDestroyOnLoad(effects);
  engine::DontDestroyOnLoad(music);
}

void VoAudio::Play(VoAudioList audioName) {
  engine::AudioSource* effects = source();
  VoAudio* asset = instance();
  if (!effects || !asset) {
    // Sound is started by the VoAudioInitiator; without it there is nothing to play on.
    engine::Log::Warning("VoAudio.Play(" + std::string(ToString(audioName)) +
                         ") before the VoAudioInitiator made the sound sources; not played");
    return;
  }
  const std::string_view name = ToString(audioName);
  for (const engine::AudioClipPtr& clip : asset->audioList) {
    if (clip && clip->name() == name) {
      effects->PlayOneShot(clip);
      return;
    }
  }
}

void from_json(const nlohmann::json& j, VoAudio& asset) {
  if (j.contains("audioList")) j.at("audioList").get_to(asset.audioList);
  if (j.contains("bgm")) j.at("bgm").get_to(asset.bgm);
}
