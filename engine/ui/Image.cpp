/*
 * Draws a UI image as layers: shadow, lip, face, gloss and outline, in the order DrawGraphic
 * issues them. ShapeRect first fits the rect to the sprite's shape, ShapeOutline makes its convex
 * outline, and FacePolygons cuts that outline to the fill amount. The cut is made with half-plane
 * clips, so the pieces stay convex and FillConvex can take them. Rings and icons bypass the
 * polygons through DrawRing and DrawIcon.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"

namespace engine {
namespace {

// Angle the radial sweep starts from, per origin.
float RadialStart(FillOrigin o) {
  switch (o) {
    case FillOrigin::Right:
      return 0;
    case FillOrigin::Top:
      return 90;
    case FillOrigin::Left:
      return 180;
    case FillOrigin::Bottom:
      return 270;
  }
  return 90;
}

Vector2 Dir(float deg) { return {std::cos(deg * math::Deg2Rad), std::sin(deg * math::Deg2Rad)}; }

// Keeps the wedge between the rays at a0 and a1 (a0 < a1, at most 180 degrees apart).
void ClipWedge(std::vector<Vector2>& poly, Vector2 c, float a0, float a1) {
  Vector2 d0 = Dir(a0), d1 = Dir(a1);
  // Both normals point out of the wedge. For a0 = 0 and a1 = 90 they are (0, -1) and (-1, 0),
  // which keeps the quadrant right of and above c.
  Vector2 n0{d0.y, -d0.x}, n1{-d1.y, d1.x};
  uigeom::ClipConvex(poly, n0, Vector2::Dot(n0, c));
  uigeom::ClipConvex(poly, n1, Vector2::Dot(n1, c));
}

}  // namespace

Color Shade(Color c, float amount) {
  Color target = amount >= 0 ? Color::White() : Color::Black();
  Color out = Color::Lerp(c, target, std::fabs(amount));
  // The lerp also moves alpha toward the target's, so the original is put back.
  out.a = c.a;
  return out;
}

Rect Image::ShapeRect(const Rect& rect) const {
  // A 100 x 40 rect gives a circle the centred 40 x 40 square. preserveAspect does not apply to a
  // pill, which squared would be a circle.
  bool square = sprite.shape == SpriteShape::Circle || sprite.shape == SpriteShape::Ring ||
                (preserveAspect && sprite.shape != SpriteShape::Pill);
  if (!square) return rect;
  float side = std::min(rect.width(), rect.height());
  Vector2 c = rect.center(), h{side * 0.5f, side * 0.5f};
  return {c - h, c + h};
}

void Image::ShapeOutline(const DrawList& list, const Rect& r, float grow, std::vector<Vector2>& out) const {
  Rect g = r.Expanded(grow);
  float minSide = std::min(r.width(), r.height());
  switch (sprite.shape) {
    case SpriteShape::Circle:
    case SpriteShape::Ring: {
      float rad = minSide * 0.5f + grow;
      uigeom::EllipseOutline(r.center(), {rad, rad}, uigeom::CurveSegments(list, rad, 360), out);
      return;
    }
    case SpriteShape::Pill: {
      float rad = minSide * 0.5f + grow;
      uigeom::RoundedRectOutline(g, rad, uigeom::CurveSegments(list, rad, 90), out);
      return;
    }
    case SpriteShape::RoundedRect: {
      // Growing the radius along with the rect keeps the spacing even around the corners; a
      // negative grow stops at square corners.
      float rad = std::max(0.0f, sprite.cornerRadius + grow);
      uigeom::RoundedRectOutline(g, rad, uigeom::CurveSegments(list, rad, 90), out);
      return;
    }
    default:
      uigeom::RoundedRectOutline(g, 0, 1, out);
  }
}

bool Image::FacePolygons(const DrawList& list, const Rect& rect, std::vector<std::vector<Vector2>>& out) const {
  out.clear();
  // False means the shape has no face polygons, unlike true with an empty out, which means nothing
  // is filled.
  if (sprite.shape == SpriteShape::Ring || sprite.shape == SpriteShape::Icon) return false;
  float f = fillMethod == FillMethod::None ? 1.0f : math::Clamp01(fillAmount);
  if (f <= 0) return true;
  Rect r = ShapeRect(rect);
  std::vector<Vector2> shape;
  ShapeOutline(list, r, 0, shape);
  if (f >= 1) {
    out.push_back(std::move(shape));
    return true;
  }
  switch (fillMethod) {
    case FillMethod::Horizontal:
      // With x from 0 to 200 and f = 0.25, Right keeps x >= 150 and other origins keep x <= 50.
      // The minus signs turn the half-plane test around.
      if (fillOrigin == FillOrigin::Right)
        uigeom::ClipConvex(shape, {-1, 0}, -(r.max.x - r.width() * f));
      else
        uigeom::ClipConvex(shape, {1, 0}, r.min.x + r.width() * f);
      out.push_back(std::move(shape));
      break;
    case FillMethod::Vertical:
      if (fillOrigin == FillOrigin::Top)
        uigeom::ClipConvex(shape, {0, -1}, -(r.max.y - r.height() * f));
      else
        uigeom::ClipConvex(shape, {0, 1}, r.min.y + r.height() * f);
      out.push_back(std::move(shape));
      break;
    case FillMethod::Radial360: {
      float start = RadialStart(fillOrigin), sweep = 360 * f;
      // Counter-clockwise span [a0, a0 + sweep], cut into wedges of at most 90 degrees.
      float a0 = fillClockwise ? start - sweep : start;
      // f = 0.6 sweeps 216 degrees, cut into 90, 90 and 36. A sweep over 180 is not convex, and
      // two half-planes could not describe it. The small margin avoids a sliver wedge left by
      // rounding.
      for (float done = 0; done < sweep - 1e-4f; done += 90) {
        std::vector<Vector2> piece = shape;
        ClipWedge(piece, r.center(), a0 + done, a0 + std::min(sweep, done + 90));
        if (piece.size() >= 3) out.push_back(std::move(piece));
      }
      break;
    }
    case FillMethod::None:
      break;
  }
  return true;
}

void Image::DrawShape(DrawList& list, const Rect& r, float grow, Color c) const {
  if (sprite.shape == SpriteShape::Icon) return DrawIcon(list, sprite.icon, r.Expanded(grow), c);
  std::vector<Vector2> pts;
  ShapeOutline(list, r, grow, pts);
  list.FillConvex(pts, c);
}

void Image::DrawRing(DrawList& list, const Rect& r, Color c, bool filled) const {
  float outer = std::min(r.width(), r.height()) * 0.5f;
  // Thickness is a share of the outer radius: outer 50 at 0.2 gives inner 40.
  float inner = outer * (1 - math::Clamp01(sprite.ringThickness));
  float f = (fillMethod == FillMethod::None || !filled) ? 1.0f : math::Clamp01(fillAmount);
  if (f <= 0) return;
  // Only the radial method draws part of a ring, and the shadow passes filled = false to get the
  // whole one.
  if (fillMethod != FillMethod::Radial360 || !filled) return list.FillArc(r.center(), inner, outer, 0, 360, c);
  float sweep = 360 * f;
  list.FillArc(r.center(), inner, outer, RadialStart(fillOrigin), fillClockwise ? -sweep : sweep, c);
}

void Image::DrawOutline(DrawList& list, const Rect& r) const {
  float minSide = std::min(r.width(), r.height());
  switch (sprite.shape) {
    case SpriteShape::Circle:
      return list.StrokeCircle(r.center(), minSide * 0.5f, outlineWidth, outlineColor);
    case SpriteShape::Ring:
      list.StrokeCircle(r.center(), minSide * 0.5f, outlineWidth, outlineColor);
      return list.StrokeCircle(r.center(), minSide * 0.5f * (1 - sprite.ringThickness), outlineWidth, outlineColor);
    case SpriteShape::Pill:
      return list.StrokeRoundedRect(r.min, r.max, minSide * 0.5f, outlineWidth, outlineColor);
    case SpriteShape::RoundedRect:
      return list.StrokeRoundedRect(r.min, r.max, sprite.cornerRadius, outlineWidth, outlineColor);
    case SpriteShape::Rect:
      return list.StrokeRoundedRect(r.min, r.max, 0, outlineWidth, outlineColor);
    case SpriteShape::Icon:
      return;
  }
}

// The lip is the face pushed down: the shape swept over the face and lip together.
bool Image::Swept(const Rect& r, Rect& swept, float& radius) const {
  if (lipDepth <= 0 || sprite.shape == SpriteShape::Ring || sprite.shape == SpriteShape::Icon) return false;
  // With the face from y = 0 to 40 and lipDepth 6 this spans -6 to 40; the top and sides stay put,
  // so only the bottom strip shows below the face.
  swept = {{r.min.x, r.min.y - lipDepth}, r.max};
  radius = sprite.shape == SpriteShape::Rect          ? 0
           : sprite.shape == SpriteShape::RoundedRect ? sprite.cornerRadius
                                                      : std::min(r.width(), r.height()) * 0.5f;
  return true;
}

void Image::DrawShadow(DrawList& list, const Rect& r) const {
  // Three widening layers fake a soft edge without a blur.
  const float grow[3] = {0, shadowSoftness * 0.5f, shadowSoftness};
  // The shares add up to 1: a shadow alpha of 0.6 becomes 0.3, 0.18 and 0.12.
  const float share[3] = {0.5f, 0.3f, 0.2f};
  Rect swept;
  float radius = 0;
  bool lip = Swept(r, swept, radius);
  for (int i = 0; i < 3; ++i) {
    Color c = shadowColor;
    c.a *= share[i];
    if (sprite.shape == SpriteShape::Ring) {
      DrawRing(list, r.Offset(shadowOffset).Expanded(grow[i]), c, false);
    } else if (lip) {
      Rect s = swept.Offset(shadowOffset).Expanded(grow[i]);
      list.FillRoundedRect(s.min, s.max, radius + grow[i], c);
    } else {
      DrawShape(list, r.Offset(shadowOffset), grow[i], c);
    }
  }
}

void Image::DrawGloss(DrawList& list, const Rect& r, const std::vector<Vector2>& piece) const {
  // Lighter band over the upper part of the face, inset from its edge and cut by the fill.
  std::vector<Vector2> band;
  ShapeOutline(list, r, -std::min(r.width(), r.height()) * 0.08f, band);
  // For a face 100 x 100 from y = 0 the inset band reaches up to 92, and this keeps y >= 54.
  uigeom::ClipConvex(band, {0, -1}, -(r.center().y + r.height() * 0.04f));
  for (size_t i = 0; i < piece.size(); ++i) {
    Vector2 a = piece[i], e = piece[(i + 1) % piece.size()] - a;
    Vector2 n{e.y, -e.x};  // outward for counter-clockwise pieces
    // n is not normalised; the offset uses the same n, so both sides scale alike. A zero-length
    // edge has no direction and is skipped.
    if (n.Magnitude() > 1e-6f) uigeom::ClipConvex(band, n, Vector2::Dot(n, a));
  }
  list.FillConvex(band, Color{1, 1, 1, 0.22f * math::Clamp01(gloss) * color.a});
}

void Image::DrawGraphic(DrawList& list, const Rect& rect) {
  Rect r = ShapeRect(rect);
  if (shadowColor.a > 0) DrawShadow(list, r);
  Rect swept;
  float sweptRadius = 0;
  bool lip = Swept(r, swept, sweptRadius);
  // Drawn under the face and not cut by the fill, so the lip colour shows over the whole height
  // where the fill stops.
  if (lip) list.FillRoundedRect(swept.min, swept.max, sweptRadius, Shade(color, -0.35f));
  if (color.a > 0) {
    if (sprite.shape == SpriteShape::Ring) {
      DrawRing(list, r, color, true);
    } else if (sprite.shape == SpriteShape::Icon) {
      if (fillMethod == FillMethod::None || fillAmount > 0) DrawIcon(list, sprite.icon, r, color);
    } else {
      std::vector<std::vector<Vector2>> pieces;
      // Takes rect, not r, because FacePolygons applies ShapeRect itself.
      FacePolygons(list, rect, pieces);
      for (auto& p : pieces) list.FillConvex(p, color);
      if (gloss > 0 && fillMethod != FillMethod::Radial360)
        for (auto& p : pieces) DrawGloss(list, r, p);
    }
  }
  if (outlineWidth > 0 && outlineColor.a > 0) {
    // With a lip the outline encloses face and lip together and ignores the fill.
    if (lip)
      list.StrokeRoundedRect(swept.min, swept.max, sweptRadius, outlineWidth, outlineColor);
    else
      DrawOutline(list, r);
  }
}

}  // namespace engine
