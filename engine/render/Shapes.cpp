/*
 * Draws rectangles, circles, polygons, lines, gradients and labels into a DrawList in local units,
 * and gives for each a world box meant to hold what it draws. Draw and WorldBounds read the same
 * fields, so a change to what one draws must be carried into the other, or a shape still in view
 * may be skipped. The boxes are built locally, widened where there is a stroke, and then passed
 * through LocalToWorldBounds.
 */
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The pivot lands on the local origin: size (4, 2) with pivot (0.5, 0) gives the box (-2, 0) to
// (2, 2).
void RectBounds(Vector2 size, Vector2 pivot, Vector2& min, Vector2& max) {
  min = {-size.x * pivot.x, -size.y * pivot.y};
  max = {min.x + size.x, min.y + size.y};
}

// The points' box grown by `pad` on every side; false when there are none.
bool PointBounds(const std::vector<Vector2>& points, float pad, Vector2& min, Vector2& max) {
  if (points.empty()) return false;
  min = max = points.front();
  for (const Vector2& p : points) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  min = min - Vector2{pad, pad};
  max = max + Vector2{pad, pad};
  return true;
}
}  // namespace

void RectRenderer::Draw(DrawList& list) {
  Vector2 min, max;
  RectBounds(size, pivot, min, max);
  if (filled) list.FillRoundedRect(min, max, cornerRadius, fillColor);
  if (outlineWidth > 0) list.StrokeRoundedRect(min, max, cornerRadius, outlineWidth, outlineColor);
}

bool RectRenderer::WorldBounds(Vector2& min, Vector2& max) const {
  Vector2 lo, hi;
  RectBounds(size, pivot, lo, hi);
  // Half of a centred stroke lies outside the edge. A negative width draws no outline, so it must
  // not shrink the box.
  const float pad = 0.5f * std::max(0.0f, outlineWidth);
  LocalToWorldBounds(lo - Vector2{pad, pad}, hi + Vector2{pad, pad}, min, max);
  return true;
}

void CircleRenderer::Draw(DrawList& list) {
  if (filled) list.FillCircle(offset, radius, fillColor);
  if (outlineWidth > 0) list.StrokeCircle(offset, radius, outlineWidth, outlineColor);
}

bool CircleRenderer::WorldBounds(Vector2& min, Vector2& max) const {
  // The radius counts by magnitude, so a negative one cannot cancel against the outline's half
  // width.
  const float r = std::fabs(radius) + 0.5f * std::max(0.0f, outlineWidth);
  LocalToWorldBounds(offset - Vector2{r, r}, offset + Vector2{r, r}, min, max);
  return true;
}

void PolygonRenderer::Draw(DrawList& list) {
  if (filled) list.FillPolygon(points, fillColor);
  if (outlineWidth > 0) list.StrokePolyline(points, outlineWidth, outlineColor, true);
}

bool PolygonRenderer::WorldBounds(Vector2& min, Vector2& max) const {
  Vector2 lo, hi;
  // Without points there is no box to give; false means the renderer is not culled.
  if (!PointBounds(points, 0.5f * std::max(0.0f, outlineWidth), lo, hi)) return false;
  LocalToWorldBounds(lo, hi, min, max);
  return true;
}

void LineRenderer::Draw(DrawList& list) { list.StrokePolyline(points, width, lineColor, loop); }

bool LineRenderer::WorldBounds(Vector2& min, Vector2& max) const {
  Vector2 lo, hi;
  // Draw passes the width on unchecked, so the pad uses its magnitude instead of treating a
  // negative one as no stroke.
  if (!PointBounds(points, 0.5f * std::fabs(width), lo, hi)) return false;
  LocalToWorldBounds(lo, hi, min, max);
  return true;
}

void GradientRenderer::Draw(DrawList& list) {
  Vector2 min, max;
  RectBounds(size, pivot, min, max);
  list.FillRectGradient(min, max, bottomColor, topColor);
}

bool GradientRenderer::WorldBounds(Vector2& min, Vector2& max) const {
  Vector2 lo, hi;
  RectBounds(size, pivot, lo, hi);
  LocalToWorldBounds(lo, hi, min, max);
  return true;
}

void LabelRenderer::Draw(DrawList& list) { list.TextOutlined(text, offset, size, textColor, outlineColor, align); }

// No glyph is wider than the line is high, whatever the alignment; the outline adds a little.
bool LabelRenderer::WorldBounds(Vector2& min, Vector2& max) const {
  const float h = std::fabs(size);
  // size() counts bytes, at least one per UTF-8 character, so accented text only makes the box
  // wider. The extra one leaves room for the outline: "abc" at size 0.5 reaches 0.5 * 4 = 2 to
  // each side.
  const float w = h * static_cast<float>(text.size() + 1);
  LocalToWorldBounds(offset - Vector2{w, h}, offset + Vector2{w, h}, min, max);
  return true;
}

}  // namespace engine
