#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace engine {

// World shape renderers. Sizes are in the object's local units; Renderer::color tints all.
// Each can be filled, outlined (outlineWidth > 0) or both; the outline is centred on the edge.

class RectRenderer : public Renderer {
 public:
  Vector2 size{1, 1};
  Vector2 pivot{0.5f, 0.5f};  // the point of the rectangle at the object's origin, 0..1
  float cornerRadius = 0;
  bool filled = true;
  Color fillColor = Color::White();
  float outlineWidth = 0;
  Color outlineColor = Color::Black();
  void Draw(DrawList& list) override;
  bool WorldBounds(Vector2& min, Vector2& max) const override;
};

class CircleRenderer : public Renderer {
 public:
  Vector2 offset{};
  float radius = 0.5f;
  bool filled = true;
  Color fillColor = Color::White();
  float outlineWidth = 0;
  Color outlineColor = Color::Black();
  void Draw(DrawList& list) override;
  bool WorldBounds(Vector2& min, Vector2& max) const override;
};

// A simple polygon of any winding, convex or not.
class PolygonRenderer : public Renderer {
 public:
  std::vector<Vector2> points;
  bool filled = true;
  Color fillColor = Color::White();
  float outlineWidth = 0;
  Color outlineColor = Color::Black();
  void Draw(DrawList& list) override;
  bool WorldBounds(Vector2& min, Vector2& max) const override;
};

// A thick line through the points with round caps and joins.
class LineRenderer : public Renderer {
 public:
  std::vector<Vector2> points;
  float width = 0.1f;
  Color lineColor = Color::White();
  bool loop = false;
  void Draw(DrawList& list) override;
  bool WorldBounds(Vector2& min, Vector2& max) const override;
};

// A rectangle shaded from bottomColor to topColor (skies, backgrounds, panels).
class GradientRenderer : public Renderer {
 public:
  Vector2 size{1, 1};
  Vector2 pivot{0.5f, 0.5f};
  Color bottomColor = Color::Black();
  Color topColor = Color::White();
  void Draw(DrawList& list) override;
  bool WorldBounds(Vector2& min, Vector2& max) const override;
};

// A line of text in the world: size is the line height in local units.
class LabelRenderer : public Renderer {
 public:
  std::string text;
  float size = 0.5f;
  Vector2 offset{};
  TextAlign align = TextAlign::Center;
  Color textColor = Color::White();
  Color outlineColor = Color::Clear();  // opaque enough to see: an outline for readability
  void Draw(DrawList& list) override;
  bool WorldBounds(Vector2& min, Vector2& max) const override;
};

}  // namespace engine
