/*
 * Expands one seed into four state words, then steps them for every draw and maps the 64-bit
 * output to a float or int.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(std::uint64_t seed) {
  // SplitMix advances seed on each call, so the words differ and the state is never all zero,
  // where the generator would stick.
  for (auto& s : s_) s = SplitMix(seed);
}

// xoshiro256**
std::uint64_t Random::NextU64() {
  std::uint64_t result = Rotl(s_[1] * 5, 7) * 9, t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

float Random::Value() { return static_cast<float>(NextU64() >> 40) / static_cast<float>(1u << 24); }

float Random::Range(float min, float max) {
  // Dividing by 2^24 - 1, not 2^24 as Value does, lets u reach 1.
  float u = static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1);
  return min + (max - min) * u;
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened before subtracting: INT_MIN to INT_MAX spans 4294967295, too much for int.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(NextU64() % span));
}

}  // namespace engine
