/*
 * Produces repeatable random numbers from four 32-bit words of state. Seeding spreads a 64-bit
 * seed over them, and each draw returns a scrambled word and steps the state. Integers and floats
 * draw from the same sequence, so an extra draw anywhere changes what later callers get. The
 * static functions use the current world's generator.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// k must lie in 1..31: with 0 the right shift would be by 32, which is undefined for a 32-bit
// value.
std::uint32_t Rotl(std::uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
  std::uint64_t x = seed;
  std::uint64_t a = SplitMix(x), b = SplitMix(x);
  s_[0] = static_cast<std::uint32_t>(a);
  s_[1] = static_cast<std::uint32_t>(a >> 32);
  s_[2] = static_cast<std::uint32_t>(b);
  s_[3] = static_cast<std::uint32_t>(b >> 32);
  // An all-zero state would stay zero for ever, since the step only shifts, rotates and xors.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t RandomGenerator::NextU32() {
  std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int RandomGenerator::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first because max - min can overflow an int, as it does from -2000000000 to
  // 2000000000.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Lemire's multiply-shift: uniform without a division in the common case.
  std::uint64_t m = static_cast<std::uint64_t>(NextU32()) * span;
  std::uint32_t low = static_cast<std::uint32_t>(m);
  if (low < span) {
    // Redraws the few values that would favour some results. For a span of 6 the threshold is 2^32
    // mod 6 = 4, so a low half of 0 to 3 is rejected and each result keeps equally many draws.
    std::uint32_t threshold = static_cast<std::uint32_t>((0x100000000ull - span) % span);
    while (low < threshold) {
      m = static_cast<std::uint64_t>(NextU32()) * span;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32));
}

float RandomGenerator::UnitFromBits(std::uint32_t bits) {
  // 24 random bits over 2^24 - 1 steps: 0 and 1 both reachable, every step equally likely.
  return static_cast<float>(bits >> 8) / 16777215.f;
}

float RandomGenerator::Value() {
  return UnitFromBits(NextU32());
}

float RandomGenerator::Range(float min, float max) {
  float t = Value();
  float v = min + (max - min) * t;
  // Rounding may step just past an end; keep both ends inclusive and never beyond.
  if (min <= max) {
    if (v < min) v = min;
    if (v > max) v = max;
  }
  // At t = 1 the sum can round to just short of max, so max itself is returned.
  return t == 1.f ? max : v;
}

void Random::InitState(std::uint64_t seed) {
  World::Current().random().Seed(seed);
}
int Random::Range(int min, int max) {
  return World::Current().random().Range(min, max);
}
float Random::Range(float min, float max) {
  return World::Current().random().Range(min, max);
}
float Random::value() {
  return World::Current().random().Value();
}

}  // namespace engine
