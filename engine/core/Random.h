#pragma once
// Seeded randomness of the running world. The generator is the project's own (xoshiro128**),
// so the same seed gives the same match on every platform and standard library.

#include <cstdint>

namespace engine {

class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint32_t NextU32();
  // Uniform integer in [min, max); min when max <= min.
  int Range(int min, int max);
  // Uniform float in [min, max], both ends possible.
  float Range(float min, float max);
  // Uniform float in [0, 1].
  float Value();
  // The unit float that Value() makes of 32 random bits: 0 gives 0, all ones give 1.
  static float UnitFromBits(std::uint32_t bits);

 private:
  std::uint32_t s_[4];
};

class Random {
 public:
  static void InitState(std::uint64_t seed);
  static int Range(int min, int max);
  static float Range(float min, float max);
  static float value();
};

}  // namespace engine
