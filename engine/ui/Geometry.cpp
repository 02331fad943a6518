/*
 * Plane geometry for drawing and hit-testing UI shapes: affine maps, convex clipping, outlines and
 * areas. The outline builders scale and shift the shared unit-circle points, with a segment count
 * that callers can get from CurveSegments, which works from the size on screen. Their output is
 * convex, which ClipConvex needs of its input. The functions hold no state, and the outline
 * builders replace whatever the out vector held.
 */
#include "engine/ui/Geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/render/UnitCircle.h"

namespace engine::uigeom {

Affine2D Inverse(const Affine2D& m) {
  float det = m.a * m.d - m.b * m.c;
  if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
  float id = 1.0f / det;
  Affine2D r{m.d * id, -m.b * id, -m.c * id, m.a * id, 0, 0};
  // Chosen so that m's translation maps back to zero: scale 2 with tx = 10 gives r.a = 0.5 and
  // r.tx = -5, so 14 returns to 2.
  r.tx = -(r.a * m.tx + r.c * m.ty);
  r.ty = -(r.b * m.tx + r.d * m.ty);
  return r;
}

Rect TransformBounds(const Affine2D& m, const Rect& r) {
  Vector2 pts[4] = {m.Apply(r.min), m.Apply({r.max.x, r.min.y}), m.Apply(r.max), m.Apply({r.min.x, r.max.y})};
  Rect out{pts[0], pts[0]};
  for (auto& p : pts) {
    out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
    out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
  }
  return out;
}

void ClipConvex(std::vector<Vector2>& poly, Vector2 normal, float offset) {
  if (poly.empty()) return;
  std::vector<Vector2> out;
  out.reserve(poly.size() + 2);
  size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    Vector2 a = poly[i], b = poly[(i + 1) % n];
    float da = Vector2::Dot(normal, a) - offset, db = Vector2::Dot(normal, b) - offset;
    if (da <= 0) out.push_back(a);
    // Strict signs keep a vertex lying on the line from being added twice. With da = -1 and db = 3
    // the crossing is a quarter of the way from a to b.
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.push_back(a + (b - a) * (da / (da - db)));
  }
  poly.swap(out);
}

void RoundedRectOutline(const Rect& rect, float radius, int perQuarter, std::vector<Vector2>& out) {
  out.clear();
  float r = std::clamp(radius, 0.0f, std::min(rect.width(), rect.height()) * 0.5f);
  if (r <= 0) {
    out = {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
    return;
  }
  const Vector2 centers[4] = {{rect.max.x - r, rect.min.y + r},
                              {rect.max.x - r, rect.max.y - r},
                              {rect.min.x + r, rect.max.y - r},
                              {rect.min.x + r, rect.min.y + r}};
  // centers must follow the corner order of QuarterPoints, or the arcs would bulge the wrong way.
  for (int k = 0; k < 4; ++k)
    for (const Vector2 u : QuarterPoints(k, perQuarter))
      out.push_back({centers[k].x + r * u.x, centers[k].y + r * u.y});
}

void EllipseOutline(Vector2 c, Vector2 radii, int segments, std::vector<Vector2>& out) {
  out.clear();
  for (const Vector2 u : CirclePoints(segments)) out.push_back({c.x + radii.x * u.x, c.y + radii.y * u.y});
}

int CurveSegments(const DrawList& list, float radius, float sweepDeg) {
  float px = std::fabs(radius) * list.pixelsPerUnit() * list.transform().UniformScale();
  // A 100 px radius gives 2 pi / acos(0.9967) = 77.3, so 78 for the full circle and 20 for a 90
  // degree sweep.
  float full = px < 1 ? 8.0f : std::ceil(2 * math::Pi / std::acos(std::max(-1.0f, 1 - 0.33f / px)));
  full = std::clamp(full, 8.0f, 128.0f);
  return std::max(2, static_cast<int>(std::ceil(full * std::fabs(sweepDeg) / 360.0f)));
}

float PolygonArea(std::span<const Vector2> poly) {
  float a = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    Vector2 p = poly[i], q = poly[(i + 1) % poly.size()];
    a += p.x * q.y - q.x * p.y;
  }
  // Positive for counter-clockwise order: the unit square gives +1.
  return a * 0.5f;
}

float TriangleArea(const DrawList& list, size_t firstIndex) {
  const auto& v = list.vertices();
  const auto& idx = list.indices();
  float total = 0;
  for (size_t i = firstIndex; i + 2 < idx.size(); i += 3) {
    Vector2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    // The absolute value counts either winding, and overlapping triangles count twice.
    total += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return total;
}

}  // namespace engine::uigeom
