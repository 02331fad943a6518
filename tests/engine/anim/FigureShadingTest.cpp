#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/render/DrawList.h"

namespace engine {
namespace {

const Color kInk = Color::Rgb(0x14121c), kFill = Color::Rgb(0xd04030);

FigureShading Shading() {
  FigureShading s;
  s.on = true;
  s.light = {0, 1};
  s.toward = kInk;
  s.shade = 0.3f;
  s.inset = 0.84f;
  s.minSize = 0.2f;
  return s;
}

Color Shade(Color c) {
  const float t = Shading().shade;
  return {c.r + (kInk.r - c.r) * t, c.g + (kInk.g - c.g) * t, c.b + (kInk.b - c.b) * t, c.a};
}

Affine2D Inverse(const Affine2D& m) {
  const float det = m.a * m.d - m.b * m.c;
  Affine2D r{m.d / det, -m.b / det, -m.c / det, m.a / det, 0, 0};
  const Vector2 t = r.Apply({m.tx, m.ty});
  r.tx = -t.x;
  r.ty = -t.y;
  return r;
}

bool Near(Color a, Color b) {
  return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f;
}

// One outlined part on a bone turned `boneTurn` degrees under a root turned `rootTurn`.
std::shared_ptr<SkeletonData> OnePart(Attachment a, float rootTurn, float boneTurn, bool shaded = true) {
  auto data = std::make_shared<SkeletonData>();
  const int root = data->AddBone("root", -1, 0, 0, rootTurn, 0);
  const int bone = data->AddBone("b", root, 0.2f, 0.1f, boneTurn, 1);
  data->AddSlot("part", bone, a.name);
  a.Outline(0.04f, kInk);
  data->Attach(data->DefaultSkin(), 0, a);
  if (shaded) data->shading = Shading();
  return data;
}

// The opaque vertices drawn in each colour, in the figure's space.
struct Drawn {
  std::vector<Vector2> lit, shade, ink;
};
Drawn Draw(const Skeleton& s, bool kept) {
  DrawList list;
  if (kept) {
    list.SetPixelsPerUnit(60);
    list.SetFeather(1);
  }
  DrawSkeleton(s, list, Affine2D{});
  Drawn d;
  for (const DrawVertex& v : list.vertices()) {
    if (v.color.a < 1) continue;  // fringes
    if (Near(v.color, kFill)) d.lit.push_back(v.position);
    if (Near(v.color, Shade(kFill))) d.shade.push_back(v.position);
    if (Near(v.color, kInk)) d.ink.push_back(v.position);
  }
  return d;
}

float Lowest(const std::vector<Vector2>& p) {
  float y = 1e9f;
  for (Vector2 v : p) y = std::min(y, v.y);
  return y;
}
float Highest(const std::vector<Vector2>& p) {
  float y = -1e9f;
  for (Vector2 v : p) y = std::max(y, v.y);
  return y;
}

// How far a point in the bone's space lies outside the part (negative: inside).
float Outside(const Attachment& a, Vector2 p) {
  switch (a.shape) {
    case AttachmentShape::Circle:
      return Vector2::Distance(p, a.center) - a.radius;
    case AttachmentShape::Stroke: {
      const Vector2 d = a.to - a.from;
      const float t = std::clamp(Vector2::Dot(p - a.from, d) / Vector2::Dot(d, d), 0.0f, 1.0f);
      const float r = 0.5f * (a.width + (a.endWidth - a.width) * t);
      return Vector2::Distance(p, a.from + d * t) - r;
    }
    case AttachmentShape::Ellipse: {
      const Affine2D back = Affine2D::Rotate(-a.rotation) * Affine2D::Translate(-a.center);
      const Vector2 q = back.Apply(p);
      return (std::sqrt(q.x * q.x / (a.size.x * a.size.x) + q.y * q.y / (a.size.y * a.size.y)) - 1) *
             std::min(a.size.x, a.size.y);
    }
    default: {  // rounded box
      const Affine2D back = Affine2D::Rotate(-a.rotation) * Affine2D::Translate(-a.center);
      const Vector2 q = back.Apply(p), h = a.size * 0.5f - Vector2{a.radius, a.radius};
      const Vector2 o{std::max(std::fabs(q.x) - h.x, 0.0f), std::max(std::fabs(q.y) - h.y, 0.0f)};
      return o.Magnitude() - a.radius;
    }
  }
}

struct PartCase {
  const char* name;
  Attachment part;
};
const PartCase kParts[] = {
    {"circle", Attachment::Circle("c", {0.1f, 0.2f}, 0.3f, kFill)},
    {"tapered stroke", Attachment::Stroke("s", {0, 0}, {0, -0.8f}, 0.5f, kFill, 0.3f)},
    {"turned ellipse", Attachment::Ellipse("e", {0, 0.1f}, {0.5f, 0.25f}, kFill, 30)},
    {"turned rounded box", Attachment::RoundedBox("r", {0.1f, 0}, {0.6f, 0.9f}, 0.12f, kFill, -20)},
};

// The lit part lies inside its shape, whatever the shape and the turns of its bones, kept mesh
// or drawn afresh; the darker band is on the side away from the light (below, the light being
// above) in the figure as set up, not in the bone's own space; the top is lit to the edge.
TEST(FigureShading, TheLitPartStaysInsideAndTheBandFacesAwayFromTheLight) {
  for (const PartCase& c : kParts)
    for (float boneTurn : {0.0f, -90.0f, 135.0f})
      for (bool kept : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + " bone turned " + std::to_string(boneTurn) + (kept ? " kept" : ""));
        Skeleton s(OnePart(c.part, 25, boneTurn));
        s.UpdateWorldTransform();
        const Drawn d = Draw(s, kept);
        ASSERT_FALSE(d.lit.empty());
        ASSERT_FALSE(d.shade.empty());
        const Affine2D toBone = Inverse(s.bones()[1].world);
        float worst = -1;
        for (Vector2 p : d.lit) worst = std::max(worst, Outside(c.part, toBone.Apply(p)));
        EXPECT_LT(worst, 0.004f) << "the lit part spills over the outline";
        const float top = Highest(d.shade), bottom = Lowest(d.shade);
        const float band = (1 - Shading().inset) * (top - bottom);
        EXPECT_GT(Lowest(d.lit) - bottom, 0.8f * band) << "the band lies under the lit part";
        EXPECT_LT(top - Highest(d.lit), 0.1f * band) << "lit up to the top";
      }
}

// Details, see-through parts, polygons (which may be hollow) and figures without shading are
// drawn flat: one fill in the part's own colour.
TEST(FigureShading, SmallSeeThroughHollowOrUnshadedPartsStayFlat) {
  Attachment seeThrough = Attachment::Circle("c", {}, 0.3f, kFill);
  seeThrough.fill.a = 0.6f;
  const struct {
    const char* name;
    Attachment part;
    bool shaded;
  } cases[] = {
      {"narrower than the least size", Attachment::Stroke("s", {0, 0}, {0, -0.8f}, 0.18f, kFill), true},
      {"see-through", seeThrough, true},
      {"polygon", Attachment::Polygon("p", {{0, 0}, {0.6f, 0}, {0.3f, 0.2f}, {0.6f, 0.6f}, {0, 0.6f}}, kFill), true},
      {"shading off", Attachment::Circle("c", {}, 0.3f, kFill), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Skeleton s(OnePart(c.part, 0, 0, c.shaded));
    s.UpdateWorldTransform();
    DrawList list;
    DrawSkeleton(s, list, Affine2D{});
    for (const DrawVertex& v : list.vertices())
      EXPECT_TRUE(Near(v.color, c.part.fill) || Near(v.color, kInk)) << "a colour of its own or the outline";
  }
}

}  // namespace
}  // namespace engine
