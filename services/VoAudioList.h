#pragma once
// The game's sound effects. A value plays the clip of `VoAudio::audioList` whose name is the
// value's name, letter for letter.

#include <cstdint>
#include <string_view>

enum class VoAudioList : std::int32_t {
  bounty = 0,
  hit = 1,
  death = 2,
  powerup = 3,
};

// "bounty", "hit", "death", "powerup"; empty for a value outside the list.
constexpr std::string_view ToString(VoAudioList value) {
  switch (value) {
    case VoAudioList::bounty:
      return "bounty";
    case VoAudioList::hit:
      return "hit";
    case VoAudioList::death:
      return "death";
    case VoAudioList::powerup:
      return "powerup";
  }
  return {};
}
