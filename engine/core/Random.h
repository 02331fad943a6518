#pragma once
#include <cstdint>

namespace engine {

// Seedable uniform random numbers. Its own generator and mapping, so a seed gives the same
// draws on every platform and standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0x1b1adeULL) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint64_t NextU64();
  float Value();                         // [0, 1)
  float Range(float min, float max);     // [min, max]
  int Range(int min, int maxExclusive);  // [min, maxExclusive); min when the range is empty

 private:
  std::uint64_t s_[4]{};
};

}  // namespace engine
