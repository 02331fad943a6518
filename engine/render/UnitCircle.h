#pragma once
#include <span>

#include "engine/core/Math.h"

namespace engine {

// Points on the unit circle that curves are built from, worked out once per segment count
// instead of a cosine and a sine for every vertex of every shape of every frame.

// (cos t, sin t) for t = 2 pi i / segments, i < segments.
std::span<const Vector2> CirclePoints(int segments);

// (cos t, sin t) for t = -pi/2 + corner pi/2 + (pi/2) i / perQuarter, i <= perQuarter: the arc
// of a rounded rectangle's corner, counter-clockwise from the bottom right (corner 0).
std::span<const Vector2> QuarterPoints(int corner, int perQuarter);

}  // namespace engine
