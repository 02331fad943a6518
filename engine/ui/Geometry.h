#pragma once
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

// Axis-aligned rectangle in some UI space (a RectTransform's local frame, or canvas units).
struct Rect {
  Vector2 min, max;
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Vector2 size() const { return max - min; }
  Vector2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool Overlaps(const Rect& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  Rect Expanded(float by) const { return {{min.x - by, min.y - by}, {max.x + by, max.y + by}}; }
  Rect Offset(Vector2 d) const { return {min + d, max + d}; }
};

namespace uigeom {

// Inverse of an affine map; a degenerate map (zero scale) gives the zero map, so nothing hits.
Affine2D Inverse(const Affine2D& m);
// Axis-aligned bounds of a rect after an affine map.
Rect TransformBounds(const Affine2D& m, const Rect& r);

// Keeps the part of a convex polygon where Dot(normal, p) <= offset (Sutherland-Hodgman).
void ClipConvex(std::vector<Vector2>& poly, Vector2 normal, float offset);

// Convex outlines of the basic sprite shapes, counter-clockwise, `segmentsPerQuarter` per corner.
void RoundedRectOutline(const Rect& r, float radius, int segmentsPerQuarter, std::vector<Vector2>& out);
void EllipseOutline(Vector2 center, Vector2 radii, int segments, std::vector<Vector2>& out);

// Segments for a curve of this radius under the list's current transform (about 1/3 px error).
int CurveSegments(const DrawList& list, float radius, float sweepDeg);

// Signed area of a polygon, and the total area of a list's triangles from index `firstIndex` on.
float PolygonArea(std::span<const Vector2> poly);
float TriangleArea(const DrawList& list, size_t firstIndex = 0);

}  // namespace uigeom
}  // namespace engine
