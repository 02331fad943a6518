#pragma once
#include <cstdint>
#include <span>

#include "engine/core/Math.h"

namespace engine {

// A convex region of target space known to end up one opaque colour over whatever a shape
// draws there: painted opaque later, or under it in the shape's own colour. A fringe edge
// inside it never shows, and neither does a shape wholly inside it.
struct Cover {
  static constexpr int kMaxEdges = 12;

  // The convex polygon through `points` (either winding, at most kMaxEdges). Points on the
  // region's edge make it conservative: the polygon lies inside the region.
  static Cover FromPoints(std::span<const Vector2> points, int owner);

  // True when the disc of radius `margin` around p lies inside.
  bool Contains(Vector2 p, float margin) const {
    if (edges == 0) return false;
    if (p.x < min.x + margin || p.x > max.x - margin || p.y < min.y + margin || p.y > max.y - margin) return false;
    for (int i = 0; i < edges; ++i)
      if (normal[i].x * p.x + normal[i].y * p.y > offset[i] - margin) return false;
    return true;
  }

  Vector2 normal[kMaxEdges];  // outward, unit length
  float offset[kMaxEdges];
  Vector2 min{}, max{};
  int edges = 0;   // 0: covers nothing
  int owner = -1;  // shapes drawn under this owner are never hidden by it
};

}  // namespace engine
