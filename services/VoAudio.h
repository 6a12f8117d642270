#pragma once
// The game's sound: effect clips played by name on one effects source, and the background
// music source made from the `bgm` template. Both sources are made once, by the
// VoAudioInitiator, and survive scene loads.
//
//   VoAudio::Play(VoAudioList::hit);                 // one-shot, overlaps other effects
//   VoAudio::source()->setMute(!enableAudio);
//   VoAudio::backgroundMusic()->setMute(!enableBgm);

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioSource.h"
#include "foundation/EditorSingleton.h"
#include "services/VoAudioList.h"

class VoAudio : public EditorSingleton<VoAudio> {
 public:
  // The effect clips; a clip plays for the VoAudioList value of its name.
  std::vector<engine::AudioClipPtr> audioList;
  // The music source's template; it starts by itself (playOnAwake) and loops.
  engine::AudioSourceSettings bgm;

  static engine::AudioSource* source();
  static void source(engine::AudioSource* value);
  static engine::AudioSource* backgroundMusic();
  static void backgroundMusic(engine::AudioSource* value);

  // Logs the base line, then makes the effects source and the music source.
  void OnInitialized() override;

  // Plays the first clip named after `audioName` once on the effects source; nothing when no
  // clip has that name.
  static void Play(VoAudioList audioName);

 private:
  [[maybe_unused]] VoAudioList generatedAudio = VoAudioList::bounty;  // the clip-name tool's
};

void from_json(const nlohmann::json& j, VoAudio& asset);
