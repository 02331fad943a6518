#pragma once
#include <limits>

namespace inkblade {

// The next value of a stored count. A damaged store may hold anything: a negative count starts
// again from 1, and the largest int steps back to the largest even number below it, so nothing
// overflows and the count keeps the parity that every-second-time rules read.
constexpr int NextCount(int stored) {
  if (stored < 0) return 1;
  if (stored == std::numeric_limits<int>::max()) return stored - 1;
  return stored + 1;
}

}  // namespace inkblade
