#pragma once
// The game's seeded random numbers.
#include <cstdint>

namespace platform {

// One PCG32 sequence (O'Neill's permuted congruential generator, stream 54) shared by game code.
// Everything is computed in integers or IEEE single precision, so a seed (--seed) gives the same
// numbers with every compiler and standard library. Unseeded, it starts from a random seed.
// Main thread only.
class Random {
 public:
  static void Seed(std::uint64_t seed);
  static std::uint32_t NextUInt();
  // Uniform in [min, maxExclusive), without modulo bias; min when the range is empty.
  static int Range(int min, int maxExclusive);
  // Uniform in [min, maxInclusive] (either order of the bounds).
  static float Range(float min, float maxInclusive);
  // Uniform in [0, 1], both ends included.
  static float Value();
};

}  // namespace platform
