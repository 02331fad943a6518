/*
 * Builds lists of unit-circle points on first request and keeps them in thread-local tables, so
 * threads share nothing and need no lock. A kept list does not change once filled, so its span
 * stays valid while the thread lives; a span from the once buffer holds only until the next
 * uncached call to the same function on that thread.
 */
#include "engine/render/UnitCircle.h"

#include <cmath>
#include <vector>

namespace engine {

namespace {
constexpr int kMaxKept = 256;  // curves are tessellated with at most 128 segments
}

std::span<const Vector2> CirclePoints(int segments) {
  thread_local std::vector<Vector2> kept[kMaxKept + 1];
  thread_local std::vector<Vector2> once;
  std::vector<Vector2>& out = segments >= 0 && segments <= kMaxKept ? kept[segments] : once;
  if (out.empty() || &out == &once) {
    out.clear();
    for (int i = 0; i < segments; ++i) {
      const float t = 2 * math::Pi * static_cast<float>(i) / static_cast<float>(segments);
      out.push_back({std::cos(t), std::sin(t)});
    }
  }
  return out;
}

std::span<const Vector2> QuarterPoints(int corner, int perQuarter) {
  thread_local std::vector<Vector2> kept[4][kMaxKept + 1];
  thread_local std::vector<Vector2> once;
  const bool keep = corner >= 0 && corner < 4 && perQuarter >= 0 && perQuarter <= kMaxKept;
  std::vector<Vector2>& out = keep ? kept[corner][perQuarter] : once;
  if (out.empty() || !keep) {
    out.clear();
    const float base = -math::Pi / 2 + static_cast<float>(corner) * math::Pi / 2;
    // The inclusive bound yields both ends of the arc, so perQuarter = 4 gives 5 points.
    for (int i = 0; i <= perQuarter; ++i) {
      const float t = base + (math::Pi / 2) * static_cast<float>(i) / static_cast<float>(perQuarter);
      out.push_back({std::cos(t), std::sin(t)});
    }
  }
  return out;
}

}  // namespace engine
