#pragma once
// Voice ids pack a voice slot with the generation of its use, so an old id never reaches
// a sound that started later on the same slot.

#include <cstdint>

#include "engine/audio/AudioBackend.h"

namespace engine::voice_ids {

inline VoiceId Make(int slot, std::uint32_t generation) {
  return (generation << 8) | static_cast<std::uint32_t>(slot + 1);
}
inline int SlotOf(VoiceId id) {
  return static_cast<int>(id & 0xFFu) - 1;
}
inline std::uint32_t GenerationOf(VoiceId id) {
  return id >> 8;
}
// Generations run in 24 bits and never reach 0, so no id equals kNoVoice.
inline std::uint32_t Next(std::uint32_t generation) {
  return (generation + 1) & 0xFFFFFFu ? (generation + 1) & 0xFFFFFFu : 1;
}

}  // namespace engine::voice_ids
