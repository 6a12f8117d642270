#include "engine/audio/AudioClips.h"

#include <algorithm>

#include "engine/audio/GameSounds.h"

namespace engine {
namespace {
std::vector<AudioClipPtr>& Library() {
  static std::vector<AudioClipPtr> clips = GameSounds::MakeAll();
  return clips;
}
}  // namespace

AudioClipPtr AudioClips::Find(std::string_view name) {
  for (const AudioClipPtr& clip : Library())
    if (clip->name() == name) return clip;
  return nullptr;
}

void AudioClips::Add(AudioClipPtr clip) {
  if (!clip) return;
  auto& clips = Library();
  auto same = std::find_if(clips.begin(), clips.end(),
                           [&](const AudioClipPtr& c) { return c->name() == clip->name(); });
  if (same != clips.end())
    *same = std::move(clip);
  else
    clips.push_back(std::move(clip));
}

const std::vector<AudioClipPtr>& AudioClips::All() {
  return Library();
}

std::vector<std::string> AudioClips::Names() {
  std::vector<std::string> names;
  for (const AudioClipPtr& clip : Library()) names.push_back(clip->name());
  return names;
}

}  // namespace engine
