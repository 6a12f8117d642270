/*
 * Holds two audio sources in world-local references and plays effect clips by name on one of them.
 * OnInitialized creates both sources on objects that outlive scene loads and publishes them
 * through the static setters; Play reads the effects source back and only logs a warning while it
 * or the asset is absent. The clip list and the music settings come from the asset's JSON through
 * from_json.
 */
#include "services/VoAudio.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"
#include "foundation/RecordFields.h"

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
    // Unassigned clips are skipped, and the first match ends the search, so a later clip with the
    // same name is not reached from here.
    if (clip && clip->name() == name) {
      effects->PlayOneShot(clip);
      return;
    }
  }
}

void from_json(const nlohmann::json& j, VoAudio& asset) {
  if (!j.is_object()) throw RecordError("", "must hold a JSON object");
  // Both keys are checked before at() is called, so a missing one raises a RecordError naming the
  // field instead of the JSON library's own exception.
  for (const char* name : {"audioList", "bgm"})
    if (!j.contains(name)) throw RecordError("", std::string("missing field '") + name + "'");
  record_detail::Read(j.at("audioList"), asset.audioList, "audioList", RecordReading::Strict);
  record_detail::Read(j.at("bgm"), asset.bgm, "bgm", RecordReading::Strict);
}
