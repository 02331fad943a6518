// Drawing a posed skeleton: one merged silhouette outline, then the fills in draw order. Parts
// are tessellated once in their bone's space and placed by it; opaque parts on the same bone
// cover what lies under them, so fringes and parts they hide are left out.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/anim/FigureMeshes.h"
#include "engine/anim/Skeleton.h"
#include "engine/render/Cover.h"

namespace engine {
namespace {

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void DrawShapeAsIs(DrawList& list, const Attachment& a, float grow, Color c);

// Draws the shape grown by `grow` on every side: grow 0 is the fill, grow > 0 its outline; a
// lit part is the fill shrunk toward the light by `inset`.
void DrawShape(DrawList& list, const Attachment& a, float grow, Color c, const Affine2D* inset = nullptr) {
  if (inset) list.PushTransform(*inset);
  DrawShapeAsIs(list, a, grow, c);
  if (inset) list.PopTransform();
}

void DrawShapeAsIs(DrawList& list, const Attachment& a, float grow, Color c) {
  switch (a.shape) {
    case AttachmentShape::Stroke: {
      float w0 = a.width + 2 * grow;
      float w1 = (a.endWidth < 0 ? a.width : a.endWidth) + 2 * grow;
      list.StrokeLineTapered(a.from, a.to, w0, w1, c);
      break;
    }
    case AttachmentShape::Circle:
      list.FillCircle(a.center, a.radius + grow, c);
      break;
    case AttachmentShape::Ellipse:
      list.PushTransform(Affine2D::TRS(a.center, a.rotation, {1, 1}));
      list.FillEllipse({}, {a.size.x + grow, a.size.y + grow}, c);
      list.PopTransform();
      break;
    case AttachmentShape::Box:
    case AttachmentShape::RoundedBox: {
      list.PushTransform(Affine2D::TRS(a.center, a.rotation, {1, 1}));
      Vector2 h = a.size * 0.5f + Vector2{grow, grow};
      float r = (a.shape == AttachmentShape::RoundedBox ? a.radius : 0) + grow;
      if (r > 0)
        list.FillRoundedRect(-h, h, r, c);
      else
        list.FillRect(-h, h, c);
      list.PopTransform();
      break;
    }
    case AttachmentShape::Polygon:
      if (a.points.size() < 3) break;
      if (grow > 0) list.StrokePolyline(a.points, 2 * grow, c, true);
      list.FillPolygon(a.points, c);
      break;
  }
}

// Eight points on the shape's edge, in its bone's space: their polygon lies inside the shape.
// False for polygons, which cover nothing.
bool EdgePoints(const Attachment& a, float grow, Vector2 (&out)[8]) {
  auto ring = [&](Vector2 center, Vector2 radii, float turn) {
    const Affine2D t = Affine2D::TRS(center, turn, {1, 1});
    for (int i = 0; i < 8; ++i) {
      const float u = static_cast<float>(i) * math::Pi / 4;
      out[i] = t.Apply({radii.x * std::cos(u), radii.y * std::sin(u)});
    }
  };
  switch (a.shape) {
    case AttachmentShape::Stroke: {
      const float ra = 0.5f * a.width + grow, rb = 0.5f * (a.endWidth < 0 ? a.width : a.endWidth) + grow;
      const Vector2 d = a.to - a.from;
      if (d.Magnitude() < 1e-6f) {
        ring(a.from, {std::max(ra, rb), std::max(ra, rb)}, 0);
        return true;
      }
      const float ang = std::atan2(d.y, d.x);
      for (int i = 0; i < 4; ++i) {  // a cap's half circle: four points, ends included
        const float u = ang - math::Pi / 2 + math::Pi * static_cast<float>(i) / 3;
        out[i] = a.to + Vector2{std::cos(u), std::sin(u)} * rb;
        out[4 + i] = a.from + Vector2{std::cos(u + math::Pi), std::sin(u + math::Pi)} * ra;
      }
      return true;
    }
    case AttachmentShape::Circle:
      ring(a.center, {a.radius + grow, a.radius + grow}, 0);
      return true;
    case AttachmentShape::Ellipse:
      ring(a.center, {a.size.x + grow, a.size.y + grow}, a.rotation);
      return true;
    case AttachmentShape::Box:
    case AttachmentShape::RoundedBox: {
      const Vector2 h = a.size * 0.5f + Vector2{grow, grow};
      float r = (a.shape == AttachmentShape::RoundedBox ? a.radius : 0) + grow;
      r = std::clamp(r, 0.0f, std::min(h.x, h.y));
      const Affine2D t = Affine2D::TRS(a.center, a.rotation, {1, 1});
      // Where each corner's arc starts and ends, counter-clockwise from the bottom right.
      const Vector2 pts[8] = {{h.x - r, -h.y}, {h.x, -h.y + r}, {h.x, h.y - r},   {h.x - r, h.y},
                              {-h.x + r, h.y}, {-h.x, h.y - r}, {-h.x, -h.y + r}, {-h.x + r, -h.y}};
      for (int i = 0; i < 8; ++i) out[i] = t.Apply(pts[i]);
      return true;
    }
    case AttachmentShape::Polygon:
      return false;
  }
  return false;
}

// One shape in drawing order.
struct Part {
  size_t slot;
  float grow;  // > 0: an outline
  Color color;
  bool silhouette;   // drawn in the merged outline pass
  bool lit = false;  // the shaded part's lit top, drawn over its darker fill
};

// The farthest point of a convex shape along the unit direction `u`, in its bone's space.
Vector2 Support(const Attachment& a, Vector2 u) {
  switch (a.shape) {
    case AttachmentShape::Stroke: {
      const float ra = 0.5f * a.width, rb = 0.5f * (a.endWidth < 0 ? a.width : a.endWidth);
      const Vector2 p = a.from + u * ra, q = a.to + u * rb;
      return Vector2::Dot(p, u) >= Vector2::Dot(q, u) ? p : q;
    }
    case AttachmentShape::Circle:
      return a.center + u * a.radius;
    case AttachmentShape::Ellipse:
    case AttachmentShape::Box:
    case AttachmentShape::RoundedBox: {
      const Affine2D t = Affine2D::TRS(a.center, a.rotation, {1, 1});
      const float c = std::cos(-a.rotation * math::Deg2Rad), s = std::sin(-a.rotation * math::Deg2Rad);
      const Vector2 v{c * u.x - s * u.y, s * u.x + c * u.y};  // u in the shape's own axes
      if (a.shape == AttachmentShape::Ellipse) {
        const Vector2 r = a.size;  // radii
        const float n = std::sqrt(r.x * r.x * v.x * v.x + r.y * r.y * v.y * v.y);
        return t.Apply(n > 1e-9f ? Vector2{r.x * r.x * v.x / n, r.y * r.y * v.y / n} : Vector2{});
      }
      const Vector2 h = a.size * 0.5f;
      const float r = a.shape == AttachmentShape::RoundedBox ? std::clamp(a.radius, 0.0f, std::min(h.x, h.y)) : 0;
      const Vector2 corner{std::copysign(h.x - r, v.x), std::copysign(h.y - r, v.y)};
      return t.Apply(corner + v * r);
    }
    case AttachmentShape::Polygon:
      break;
  }
  return {};
}

// The narrowest the shape is across, for telling parts that carry a band from details.
float Across(const Attachment& a) {
  switch (a.shape) {
    case AttachmentShape::Stroke:
      return std::min(a.width, a.endWidth < 0 ? a.width : a.endWidth);
    case AttachmentShape::Circle:
      return 2 * a.radius;
    case AttachmentShape::Ellipse:
      return 2 * std::min(a.size.x, a.size.y);
    case AttachmentShape::Box:
    case AttachmentShape::RoundedBox:
      return std::min(a.size.x, a.size.y);
    case AttachmentShape::Polygon:
      return 0;
  }
  return 0;
}

bool Shaded(const FigureShading& s, const Attachment& a, Color fill) {
  return s.on && a.shape != AttachmentShape::Polygon && fill.a >= 1 && Across(a) >= s.minSize;
}

// The light's direction in the bone's own space, the bone as set up: a part keeps its band where
// it was drawn when the limb swings, as a painted figure would.
Vector2 LightInBone(const SkeletonData& d, int bone, Vector2 light) {
  Affine2D world;
  for (int b = bone; b >= 0; b = d.bones[static_cast<size_t>(b)].parent) {
    const BoneData& bd = d.bones[static_cast<size_t>(b)];
    world = Affine2D::TRS({}, bd.rotation, {bd.scaleX, bd.scaleY}) * world;
  }
  const float det = world.a * world.d - world.b * world.c;
  if (std::fabs(det) < 1e-9f) return light;
  // The inverse of the set-up turn and scale, applied to the direction.
  const Vector2 v{(world.d * light.x - world.c * light.y) / det, (-world.b * light.x + world.a * light.y) / det};
  return v.Magnitude() > 1e-9f ? v.Normalized() : light;
}

// The lit part: the shape shrunk about its edge nearest the light, so it stays inside it.
Affine2D LitInset(const SkeletonData& d, int bone, const Attachment& a) {
  const Vector2 pivot = Support(a, LightInBone(d, bone, d.shading.light));
  const float s = d.shading.inset;
  return Affine2D::TRS(pivot * (1 - s), 0, {s, s});
}

Color Toward(Color c, Color to, float t) {
  return {c.r + (to.r - c.r) * t, c.g + (to.g - c.g) * t, c.b + (to.b - c.b) * t, c.a};
}

// Reused between figures and frames: drawing allocates nothing once warm.
// How a bone's parts are placed this frame, worked out at its first part.
struct BoneView {
  bool known = false, kept = false;  // kept: its parts come from kept meshes
  Vector2 pixels;                    // the meshes' pixels per unit along the bone's axes
  Affine2D fromPixels;               // mesh pixels to the bone's parent space
};

struct Scratch {
  std::vector<Part> parts;
  std::vector<BoneView> bones;
  std::vector<Cover> covers;
  FigureMeshes meshes;
};

// Pixels per unit along each axis of the bone's space, when the axes stay square on screen
// (rotations, mirrors, scales along the bone's own axes); false for a shear, whose fringes a
// kept mesh could not follow. Sizes are kept to half-percent steps, so a turning bone's rounding
// noise or a slow squash does not make a new mesh every frame; the shape itself stays exact.
bool AxisPixels(const Affine2D& m, float ppu, Vector2& pixels) {
  const float x2 = m.a * m.a + m.b * m.b, y2 = m.c * m.c + m.d * m.d, skew = m.a * m.c + m.b * m.d;
  if (x2 <= 1e-12f || y2 <= 1e-12f || std::fabs(skew) > 1e-3f * std::sqrt(x2 * y2)) return false;
  constexpr float kStep = 0.005f;
  auto step = [&](float v) { return std::exp(std::round(std::log(v) / kStep) * kStep); };
  pixels = {step(std::sqrt(x2) * ppu), step(std::sqrt(y2) * ppu)};
  return true;
}

void ListParts(const Skeleton& skeleton, std::vector<Part>& parts) {
  const auto& slots = skeleton.slots();
  parts.clear();
  for (size_t i = 0; i < slots.size(); ++i) {
    const Attachment* a = slots[i].attachment;
    if (!a || a->ownOutline || a->outlineWidth <= 0) continue;
    Color c = a->outline;
    c.a *= slots[i].color.a * skeleton.color.a;
    if (c.a > 0) parts.push_back({i, a->outlineWidth, c, true});
  }
  // Parts with their own outline cut across what lies behind.
  auto outlineOf = [&](size_t i) {
    const Attachment* a = slots[i].attachment;
    Color c = a->outline;
    c.a *= slots[i].color.a * skeleton.color.a;
    parts.push_back({i, a->outlineWidth, c, false});
  };
  int outlinedGroup = 0;
  for (size_t i = 0; i < slots.size(); ++i) {
    const Attachment* a = slots[i].attachment;
    if (!a) continue;
    if (a->ownOutline && a->outlineWidth > 0) {
      if (a->outlineGroup == 0) {
        outlineOf(i);
      } else if (a->outlineGroup != outlinedGroup) {
        outlinedGroup = a->outlineGroup;
        for (size_t j = i; j < slots.size(); ++j)
          if (const Attachment* o = slots[j].attachment; o && o->ownOutline && o->outlineGroup == outlinedGroup)
            outlineOf(j);
      }
    }
    Color fill = Mul(Mul(a->fill, slots[i].color), skeleton.color);
    if (fill.a <= 0) continue;
    const FigureShading& shading = skeleton.data().shading;
    if (Shaded(shading, *a, fill)) {
      parts.push_back({i, 0, Toward(fill, shading.toward, shading.shade), false});
      parts.push_back({i, 0, fill, false, true});
    } else {
      parts.push_back({i, 0, fill, false});
    }
  }
}

}  // namespace

void DrawSkeleton(const Skeleton& skeleton, DrawList& list, const Affine2D& at) {
  thread_local Scratch scratch;
  std::vector<Part>& parts = scratch.parts;
  const auto& slots = skeleton.slots();
  const auto& bones = skeleton.bones();
  const auto& data = skeleton.data();
  ListParts(skeleton, parts);
  list.PushTransform(at);
  const float tintAlpha = list.tint().a;
  auto boneOf = [&](const Part& p) { return data.slots[p.slot].bone; };
  auto opaque = [&](const Part& p) {
    return p.color.a * tintAlpha >= 1 && slots[p.slot].attachment->shape != AttachmentShape::Polygon;
  };
  // The merged outline is one colour when every part of it is the same opaque colour: then any
  // of its parts covers the others, whatever their order.
  bool oneSilhouette = true;
  for (const Part& p : parts)
    if (p.silhouette) oneSilhouette &= p.color == parts.front().color && p.color.a * tintAlpha >= 1;
  // Part j covers part k: drawn later (or in a one-colour silhouette with it), opaque, same bone.
  auto covers = [&](size_t j, size_t k) {
    const Part &pj = parts[j], &pk = parts[k];
    return j != k && boneOf(pj) == boneOf(pk) && opaque(pj) &&
           (j > k || (pj.silhouette && pk.silhouette && oneSilhouette));
  };
  scratch.bones.assign(bones.size(), {});
  for (size_t k = 0; k < parts.size(); ++k) {
    const Part& p = parts[k];
    const Attachment& a = *slots[p.slot].attachment;
    const Affine2D& bone = bones[static_cast<size_t>(boneOf(p))].world;
    BoneView& view = scratch.bones[static_cast<size_t>(boneOf(p))];
    if (!view.known) {
      view.known = true;
      view.kept = list.pixelsPerUnit() > 0 && AxisPixels(list.transform() * bone, list.pixelsPerUnit(), view.pixels);
      if (view.kept) view.fromPixels = bone * Affine2D::Scale({1 / view.pixels.x, 1 / view.pixels.y});
    }
    Affine2D inset;
    if (p.lit) inset = LitInset(data, boneOf(p), a);
    if (!view.kept) {
      list.PushTransform(bone);
      DrawShape(list, a, p.grow, p.color, p.lit ? &inset : nullptr);
      list.PopTransform();
      continue;
    }
    const Vector2 pixels = view.pixels;
    std::uint64_t signature = 0xcbf29ce484222325ull;
    for (size_t j = 0; j < parts.size(); ++j)
      if (covers(j, k))
        for (std::uint64_t v :
             {static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(slots[parts[j].slot].attachment)),
              std::uint64_t{std::bit_cast<std::uint32_t>(parts[j].grow)} | (parts[j].lit ? std::uint64_t{1} << 40 : 0)})
          signature = (signature ^ v) * 0x100000001b3ull;
    const FigureMeshes::Key key{&a, p.grow, pixels, list.feather(), signature, p.lit};
    const FigureMeshes::Mesh* mesh = scratch.meshes.Find(key, skeleton.sharedData());
    if (!mesh) {
      std::vector<Cover>& local = scratch.covers;
      local.clear();
      for (size_t j = 0; j < parts.size(); ++j) {
        Vector2 pts[8];
        const Attachment& cover = *slots[parts[j].slot].attachment;
        if (!covers(j, k) || !EdgePoints(cover, parts[j].grow, pts)) continue;
        if (parts[j].lit)
          for (Vector2& q : pts) q = LitInset(data, boneOf(parts[j]), cover).Apply(q);
        for (Vector2& q : pts) q = {q.x * pixels.x, q.y * pixels.y};
        local.push_back(Cover::FromPoints(pts, static_cast<int>(j)));
      }
      DrawList& recorder = scratch.meshes.Begin(key);
      recorder.SetCovers(local);
      DrawShape(recorder, a, p.grow, Color::White(), p.lit ? &inset : nullptr);
      mesh = &scratch.meshes.End(key, skeleton.sharedData());
    }
    list.PushTransform(view.fromPixels);
    list.AppendMesh(mesh->vertices, mesh->indices, p.color);
    list.PopTransform();
  }
  list.PopTransform();
}

namespace {
// A box round the shape grown by `grow`, in its bone's space.
void ShapeBounds(const Attachment& a, float grow, Vector2& min, Vector2& max) {
  auto around = [&](Vector2 c, float r) {
    min = c - Vector2{r, r};
    max = c + Vector2{r, r};
  };
  switch (a.shape) {
    case AttachmentShape::Stroke: {
      const float r = 0.5f * std::max(a.width, a.endWidth) + grow;
      min = {std::min(a.from.x, a.to.x) - r, std::min(a.from.y, a.to.y) - r};
      max = {std::max(a.from.x, a.to.x) + r, std::max(a.from.y, a.to.y) + r};
      return;
    }
    case AttachmentShape::Circle:
      return around(a.center, a.radius + grow);
    case AttachmentShape::Ellipse:
      return around(a.center, std::max(a.size.x, a.size.y) + grow);
    case AttachmentShape::Box:
    case AttachmentShape::RoundedBox:
      return around(a.center, (a.size * 0.5f).Magnitude() + grow);  // any rotation
    case AttachmentShape::Polygon:
      min = max = a.points.empty() ? Vector2{} : a.points.front();
      for (const Vector2& p : a.points) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
      }
      min = min - Vector2{grow, grow};
      max = max + Vector2{grow, grow};
      return;
  }
}
}  // namespace

bool PoseBounds(const Skeleton& skeleton, Vector2& min, Vector2& max) {
  bool any = false;
  const auto& slots = skeleton.slots();
  for (size_t i = 0; i < slots.size(); ++i) {
    const Attachment* a = slots[i].attachment;
    if (!a) continue;
    Vector2 lo, hi;
    ShapeBounds(*a, std::max(0.0f, a->outlineWidth), lo, hi);
    const Affine2D& bone = skeleton.bones()[static_cast<size_t>(skeleton.data().slots[i].bone)].world;
    for (Vector2 c : {lo, hi, Vector2{lo.x, hi.y}, Vector2{hi.x, lo.y}}) {
      const Vector2 p = bone.Apply(c);
      min = any ? Vector2{std::min(min.x, p.x), std::min(min.y, p.y)} : p;
      max = any ? Vector2{std::max(max.x, p.x), std::max(max.y, p.y)} : p;
      any = true;
    }
  }
  return any;
}

}  // namespace engine
