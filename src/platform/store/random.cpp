/*
 * Turns one shared 64-bit state into integers and floats. The other draws all go through NextUInt,
 * so the order of calls across the game decides which number a caller gets. An int range may use
 * several draws and an empty one uses none, while a float takes exactly one.
 */
#include "platform/store/random.h"

#include <algorithm>
#include <random>

namespace platform {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
constexpr std::uint64_t kStream = 54;

struct Pcg32 {
  std::uint64_t state = 0;
  std::uint64_t increment = 0;

  void Seed(std::uint64_t seed) {
    state = 0;
    // The increment must be odd for the state to run through all 2^64 values; stream 54 gives 109.
    increment = (kStream << 1u) | 1u;
    Next();
    state += seed;
    Next();
  }

  std::uint32_t Next() {
    const std::uint64_t old = state;
    state = old * kMultiplier + increment;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask matters when `rot` is 0: a shift by 32 would be undefined, and 32 & 31 makes it 0.
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
  }
};

Pcg32& Generator() {
  static Pcg32 generator = [] {
    Pcg32 g;
    std::random_device device;
    g.Seed((static_cast<std::uint64_t>(device()) << 32) | device());
    return g;
  }();
  return generator;
}

}  // namespace

void Random::Seed(std::uint64_t seed) { Generator().Seed(seed); }

std::uint32_t Random::NextUInt() { return Generator().Next(); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened first, since INT_MIN to INT_MAX overflows an int but fits 32 unsigned bits.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Lemire's multiply-and-reject: unbiased with one multiplication in the common case.
  std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
  if (static_cast<std::uint32_t>(product) < span) {
    // This is 2^32 mod span. For span 6 it is 4, so low halves 0 to 3 are redrawn and each result
    // keeps an equal share.
    const std::uint32_t threshold = (0u - span) % span;
    while (static_cast<std::uint32_t>(product) < threshold)
      product = static_cast<std::uint64_t>(NextUInt()) * span;
  }
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32));
}

float Random::Range(float min, float maxInclusive) {
  const float t = Value();
  const float value = min + (maxInclusive - min) * t;
  // The sum can round one step past the bound.
  return std::clamp(value, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

float Random::Value() {
  // 24 random bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

}  // namespace platform
