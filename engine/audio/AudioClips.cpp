/*
 * Keeps the clips in one process-wide list, searched linearly by name, where an entry holds a
 * finished clip, a function to make one, or both once it has been made. Add overrides an existing
 * entry, while Define yields to it.
 */
#include "engine/audio/AudioClips.h"

#include <utility>

namespace engine {
namespace {

// A clip of the library; a defined one is made the first time it is asked for.
struct Entry {
  std::string name;
  AudioClipPtr (*make)() = nullptr;
  AudioClipPtr clip;

  const AudioClipPtr& Get() {
    // If make returns null nothing is remembered, and the next request calls it again.
    if (!clip && make) clip = make();
    return clip;
  }
};

std::vector<Entry>& Library() {
  // Built on first use, so clips can be registered even during static initialisation.
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

AudioClipPtr AudioClips::Find(std::string_view name) {
  for (Entry& entry : Library())
    if (entry.name == name) return entry.Get();
  return nullptr;
}

void AudioClips::Add(AudioClipPtr clip) {
  if (!clip) return;
  for (Entry& entry : Library()) {
    if (entry.name == clip->name()) {
      // The entry keeps its place in the list, and holders of the old clip keep theirs alive
      // through their own pointers.
      entry.make = nullptr;
      entry.clip = std::move(clip);
      return;
    }
  }
  // Copied while clip still points at something; it is moved away in the next statement.
  std::string name = clip->name();
  Library().push_back(Entry{std::move(name), nullptr, std::move(clip)});
}

void AudioClips::Define(std::string name, AudioClipPtr (*make)()) {
  if (!make) return;
  for (const Entry& entry : Library())
    if (entry.name == name) return;
  Library().push_back(Entry{std::move(name), make, nullptr});
}

std::vector<AudioClipPtr> AudioClips::All() {
  std::vector<AudioClipPtr> clips;
  for (Entry& entry : Library()) clips.push_back(entry.Get());
  return clips;
}

std::vector<std::string> AudioClips::Names() {
  std::vector<std::string> names;
  for (const Entry& entry : Library()) names.push_back(entry.name);
  return names;
}

}  // namespace engine
