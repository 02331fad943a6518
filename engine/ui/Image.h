#pragma once
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial360 };
// Horizontal: Left/Right is where the fill starts. Vertical: Bottom/Top. Radial360: the angle
// the sweep starts from.
enum class FillOrigin : std::uint8_t { Left, Right, Bottom, Top };

// A coloured procedural sprite in the object's rect, with optional drop shadow, outline, a darker
// "lip" under the face (the chunky mobile-button look) and a gloss band, and a fill amount for
// bars and countdown rings. The shadow, lip and outline follow the whole shape; only the face is
// cut by the fill.
class Image : public Graphic {
 public:
  Sprite sprite;
  bool preserveAspect = false;  // Rect/RoundedRect fitted to a square of the shorter side

  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;  // Radial360
  float fillAmount = 1;       // 0..1

  float outlineWidth = 0;  // canvas units, 0 = none
  Color outlineColor = Color::Rgb(0x141a26);
  Vector2 shadowOffset{0, -6};
  Color shadowColor = Color::Clear();  // alpha 0 = no shadow
  float shadowSoftness = 6;            // widening of the soft edge, canvas units
  float lipDepth = 0;                  // darker copy this far under the face, canvas units
  float gloss = 0;                     // 0..1 strength of the lighter band on the upper half

  void DrawGraphic(DrawList& list, const Rect& rect) override;

  // The face geometry for the current fill, as convex pieces (for tests and custom drawing).
  // Ring and icon sprites are not polygons: they return false.
  bool FacePolygons(const DrawList& list, const Rect& rect, std::vector<std::vector<Vector2>>& out) const;

 private:
  Rect ShapeRect(const Rect& rect) const;
  void ShapeOutline(const DrawList& list, const Rect& r, float grow, std::vector<Vector2>& out) const;
  void DrawShape(DrawList& list, const Rect& r, float grow, Color c) const;
  void DrawRing(DrawList& list, const Rect& r, Color c, bool filled) const;
  void DrawOutline(DrawList& list, const Rect& r) const;
  bool Swept(const Rect& r, Rect& swept, float& radius) const;
  void DrawShadow(DrawList& list, const Rect& r) const;
  void DrawGloss(DrawList& list, const Rect& r, const std::vector<Vector2>& piece) const;
};

}  // namespace engine
