#include "engine/render/Shapes.h"

namespace engine {

namespace {
void RectBounds(Vector2 size, Vector2 pivot, Vector2& min, Vector2& max) {
  min = {-size.x * pivot.x, -size.y * pivot.y};
  max = {min.x + size.x, min.y + size.y};
}
}  // namespace

void RectRenderer::Draw(DrawList& list) {
  Vector2 min, max;
  RectBounds(size, pivot, min, max);
  if (filled) list.FillRoundedRect(min, max, cornerRadius, fillColor);
  if (outlineWidth > 0) list.StrokeRoundedRect(min, max, cornerRadius, outlineWidth, outlineColor);
}

void CircleRenderer::Draw(DrawList& list) {
  if (filled) list.FillCircle(offset, radius, fillColor);
  if (outlineWidth > 0) list.StrokeCircle(offset, radius, outlineWidth, outlineColor);
}

void PolygonRenderer::Draw(DrawList& list) {
  if (filled) list.FillPolygon(points, fillColor);
  if (outlineWidth > 0) list.StrokePolyline(points, outlineWidth, outlineColor, true);
}

void LineRenderer::Draw(DrawList& list) { list.StrokePolyline(points, width, lineColor, loop); }

void GradientRenderer::Draw(DrawList& list) {
  Vector2 min, max;
  RectBounds(size, pivot, min, max);
  list.FillRectGradient(min, max, bottomColor, topColor);
}

void LabelRenderer::Draw(DrawList& list) { list.TextOutlined(text, offset, size, textColor, outlineColor, align); }

}  // namespace engine
