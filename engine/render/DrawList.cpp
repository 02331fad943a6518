/*
 * Turns shapes into triangles in target space, with transform, tint and flash already applied to
 * each vertex, while texts and pictures are kept as entries of their own. Commands list all three
 * in drawing order. A shape usually adds its vertices, reserves indices with GrowIndices and fills
 * them, then calls FinishShape, or FeatherBand if it is a band with two edges; these may move,
 * extend or remove what was just added. The top entries of the transform, tint and flash stacks
 * apply at the moment of the call, so later pushes and pops do not affect shapes already added.
 * Several shapes build their outline in the shared scratch_, which the next such shape overwrites.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/UnitCircle.h"

namespace engine {

// The matrix maps x to a*x + c*y + tx and y to b*x + d*y + ty. At 90 degrees a and d are 0, b is 1
// and c is -1, so (1,0) goes to (0,1).
Affine2D Affine2D::Rotate(float degrees) {
  float r = degrees * math::Deg2Rad, c = std::cos(r), s = std::sin(r);
  return {c, s, -s, c, 0, 0};
}

// The rightmost factor acts first: scale, then rotate, then translate. With t (10,0), 90 degrees
// and scale 2, the point (1,0) becomes (2,0), then (0,2), then (10,2).
Affine2D Affine2D::TRS(Vector2 t, float degrees, Vector2 s) { return Translate(t) * Rotate(degrees) * Scale(s); }

Affine2D Affine2D::operator*(const Affine2D& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

// Averages the lengths of the two transformed axes, so a scale of 2 by 4 counts as 3. Rotation and
// mirroring do not change it.
float Affine2D::UniformScale() const { return 0.5f * (std::sqrt(a * a + b * b) + std::sqrt(c * c + d * d)); }

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  texts_.clear();
  pictures_.clear();
  // Each stack restarts with one neutral entry. The drawing methods call back() without a check,
  // so the stacks must never be empty, and the Pop methods keep this last entry.
  transforms_.assign(1, Affine2D{});
  tints_.assign(1, Color::White());
  flashes_.assign(1, 0.0f);
}

Color DrawList::Tinted(Color c) const {
  const Color& t = tints_.back();
  return Flashed({c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a});
}

// Moves each channel towards white by the flash amount and leaves alpha alone: a channel of 0.2 at
// flash 0.5 becomes 0.6. It comes after the tint, so a dark tint cannot dim the flash.
Color DrawList::Flashed(Color c) const {
  const float f = flashes_.back();
  if (f <= 0) return c;
  return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}

std::uint32_t DrawList::AddVertex(Vector2 local, Color color) {
  vertices_.push_back({transforms_.back().Apply(local), color});
  return static_cast<std::uint32_t>(vertices_.size() - 1);
}

std::uint32_t DrawList::AddVertices(std::span<const Vector2> local, Color color) {
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  vertices_.resize(first + local.size());
  const Affine2D& t = transforms_.back();
  DrawVertex* out = vertices_.data() + first;
  for (size_t i = 0; i < local.size(); ++i) out[i] = {t.Apply(local[i]), color};
  return first;
}

// Takes back the indices added since `end`. They must all belong to the last command, which holds
// for a single shape because GrowIndices puts its triangles in one batch. A command left with no
// indices is removed.
void DrawList::TrimIndices(std::uint32_t end) {
  const auto gone = static_cast<std::uint32_t>(indices_.size()) - end;
  if (gone == 0) return;
  indices_.resize(end);
  commands_.back().count -= gone;
  if (commands_.back().count == 0) commands_.pop_back();
}

// Consecutive triangles share one command; a text or picture in between forces a new one, which
// keeps the drawing order. The returned pointer is valid only until indices_ grows again, so
// callers fill it before adding more.
std::uint32_t* DrawList::GrowIndices(std::uint32_t n) {
  if (commands_.empty() || commands_.back().kind != DrawCommand::Kind::Triangles)
    commands_.push_back({DrawCommand::Kind::Triangles, static_cast<std::uint32_t>(indices_.size()), 0});
  commands_.back().count += n;
  const size_t at = indices_.size();
  indices_.resize(at + n);
  return indices_.data() + at;
}

// Adds finished triangles with a shift only: the current transform is not applied, but tint and
// flash are. The indices count from firstVertex in their source, so with firstVertex 100 and base
// 40 an index of 103 becomes 43.
void DrawList::AppendTriangles(std::span<const DrawVertex> vertices, std::span<const std::uint32_t> indices,
                               std::uint32_t firstVertex, Vector2 offset) {
  if (indices.empty()) return;
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  const Color& t = tints_.back();
  const bool plain = t == Color::White() && flashes_.back() <= 0;
  vertices_.resize(base + vertices.size());
  DrawVertex* out = vertices_.data() + base;
  for (size_t i = 0; i < vertices.size(); ++i) {
    const DrawVertex& v = vertices[i];
    out[i].position = v.position + offset;
    out[i].color = plain ? v.color : Flashed({v.color.r * t.r, v.color.g * t.g, v.color.b * t.b, v.color.a * t.a});
  }
  std::uint32_t* dst = GrowIndices(static_cast<std::uint32_t>(indices.size()));
  for (size_t i = 0; i < indices.size(); ++i) dst[i] = indices[i] - firstVertex + base;
}

// The command holds the picture's position in pictures_, and the entry shares ownership of the
// picture. Only the offset is stored with it, not the current transform, tint or flash.
void DrawList::DrawPicture(std::shared_ptr<const StaticPicture> picture, Vector2 offset) {
  commands_.push_back({DrawCommand::Kind::Picture, static_cast<std::uint32_t>(pictures_.size()), 0});
  pictures_.push_back({std::move(picture), offset});
}

// Unlike AppendTriangles, this applies the full current transform and expects indices that count
// from 0. The mesh gets no fringe and no cover test, since FinishShape is not called.
void DrawList::AppendMesh(std::span<const DrawVertex> vertices, std::span<const std::uint32_t> indices, Color color) {
  if (indices.empty()) return;
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  const Color& tint = tints_.back();
  const Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
  const Affine2D& t = transforms_.back();
  vertices_.resize(base + vertices.size());
  DrawVertex* out = vertices_.data() + base;
  for (size_t i = 0; i < vertices.size(); ++i) {
    const DrawVertex& v = vertices[i];
    out[i] = {t.Apply(v.position), Flashed({v.color.r * c.r, v.color.g * c.g, v.color.b * c.b, v.color.a * c.a})};
  }
  std::uint32_t* dst = GrowIndices(static_cast<std::uint32_t>(indices.size()));
  for (size_t i = 0; i < indices.size(); ++i) dst[i] = indices[i] + base;
}

int DrawList::Segments(float radius, float sweepDeg) const {
  float px = std::fabs(radius) * pixelsPerUnit_ * transforms_.back().UniformScale();
  // Keep the chord error near a third of a pixel.
  float full = px < 1 ? 6.0f : std::ceil(2 * math::Pi / std::acos(std::max(-1.0f, 1 - 0.33f / px)));
  // A radius of 50 pixels gives 55 segments for a full circle, and a 90 degree sweep then takes 14
  // of them. Radii under one pixel skip the division by px, and this clamp gives them 8.
  full = std::clamp(full, 8.0f, 128.0f);
  return std::max(2, static_cast<int>(std::ceil(full * std::fabs(sweepDeg) / 360.0f)));
}

void DrawList::FillTriangle(Vector2 p0, Vector2 p1, Vector2 p2, Color color) {
  Color c = Tinted(color);
  const std::uint32_t first = AddVertex(p0, c);
  AddVertex(p1, c);
  AddVertex(p2, c);
  AddIndices(first, first + 1, first + 2);
}

// A fan from the first point, so the outline must be convex: 5 points make 3 triangles and 9
// indices. indexStart is read before the indices grow, so that FinishShape can undo the whole
// shape if a cover hides it.
void DrawList::FillConvex(std::span<const Vector2> points, Color color) {
  if (points.size() < 3) return;
  const std::uint32_t first = AddVertices(points, Tinted(color));
  const auto n = static_cast<std::uint32_t>(points.size());
  const auto indexStart = static_cast<std::uint32_t>(indices_.size());
  std::uint32_t* out = GrowIndices(3 * (n - 2));
  for (std::uint32_t i = 1; i + 1 < n; ++i, out += 3) {
    out[0] = first;
    out[1] = first + i;
    out[2] = first + i + 1;
  }
  FinishShape(first, indexStart, first, n);
}

namespace {
// Twice the signed area of the triangle: positive when o, a, b turn counter-clockwise with y up.
// InTriangle relies on that winding and counts points on an edge as inside.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

// Ear clipping: fine for the small outlines the game draws (tens of points).
void DrawList::FillPolygon(std::span<const Vector2> points, Color color) {
  const size_t n = points.size();
  if (n < 3) return;
  float area = 0;
  for (size_t i = 0; i < n; ++i) area += points[i].x * points[(i + 1) % n].y - points[(i + 1) % n].x * points[i].y;
  std::vector<std::uint32_t>& idx = polygonScratch_;
  idx.resize(n);
  // A clockwise outline is walked backwards, so a positive Cross below means a convex corner for
  // either winding. Only this index list is reversed; the vertices keep the caller's order.
  for (size_t i = 0; i < n; ++i) idx[i] = static_cast<std::uint32_t>(area >= 0 ? i : n - 1 - i);
  const std::uint32_t base = AddVertices(points, Tinted(color));
  const auto indexStart = static_cast<std::uint32_t>(indices_.size());
  // Each clipped ear is one triangle, and the closing fan over the m points left adds m - 2, so
  // the total is n - 2 wherever clipping stops. Five points give two ears and one last triangle.
  std::uint32_t* out = GrowIndices(static_cast<std::uint32_t>(3 * (n - 2)));
  auto emit = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    out[0] = base + a;
    out[1] = base + b;
    out[2] = base + c;
    out += 3;
  };
  size_t guard = 0;
  while (idx.size() > 3 && guard++ < n * n) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      size_t ip = (i + idx.size() - 1) % idx.size(), in = (i + 1) % idx.size();
      Vector2 a = points[idx[ip]], b = points[idx[i]], d = points[idx[in]];
      if (Cross(a, b, d) <= 0) continue;  // reflex
      bool empty = true;
      // An ear may be cut off only if no other remaining point lies in it or on its edge;
      // otherwise the triangle could cover ground outside the outline.
      for (size_t j = 0; j < idx.size() && empty; ++j)
        if (j != ip && j != i && j != in && InTriangle(points[idx[j]], a, b, d)) empty = false;
      if (!empty) continue;
      emit(idx[ip], idx[i], idx[in]);
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // degenerate outline: draw what is left as a fan
  }
  for (size_t i = 1; i + 1 < idx.size(); ++i) emit(idx[0], idx[i], idx[i + 1]);
  FinishShape(base, indexStart, base, static_cast<std::uint32_t>(n));
}

void DrawList::FillRect(Vector2 min, Vector2 max, Color color) {
  Vector2 pts[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  FillConvex(pts, color);
}

void DrawList::FillRectGradient(Vector2 min, Vector2 max, Color bottom, Color top) {
  Color b = Tinted(bottom), t = Tinted(top);
  const auto indexStart = static_cast<std::uint32_t>(indices_.size());
  // The corners are added in order round the rectangle because FinishShape treats consecutive
  // vertices as the outline. The two lower ones carry one colour and the two upper ones the other,
  // and interpolation makes the gradient.
  std::uint32_t i0 = AddVertex(min, b);
  AddVertex({max.x, min.y}, b);
  AddVertex(max, t);
  AddVertex({min.x, max.y}, t);
  std::uint32_t* out = GrowIndices(6);
  const std::uint32_t quad[6] = {i0, i0 + 1, i0 + 2, i0, i0 + 2, i0 + 3};
  std::copy(quad, quad + 6, out);
  FinishShape(i0, indexStart, i0, 4);
}

// A closed ring is a full outline; an open one is an arc whose outline runs through the centre.
void DrawList::FanFromCenter(Vector2 center, std::span<const Vector2> ring, Color color, bool closed) {
  Color c = Tinted(color);
  const auto indexStart = static_cast<std::uint32_t>(indices_.size());
  // The centre must come directly before the ring, since an open arc passes both to FinishShape as
  // one outline of n + 1 vertices.
  std::uint32_t mid = AddVertex(center, c);
  std::uint32_t first = AddVertices(ring, c);
  const auto n = static_cast<std::uint32_t>(ring.size());
  std::uint32_t* out = GrowIndices(3 * (n - 1 + (closed ? 1 : 0)));
  for (std::uint32_t i = 1; i < n; ++i, out += 3) {
    out[0] = mid;
    out[1] = first + i - 1;
    out[2] = first + i;
  }
  if (closed) {
    out[0] = mid;
    out[1] = first + n - 1;
    out[2] = first;
    // The centre lies inside a closed ring, so the outline starts at `first`. The shape itself
    // still starts at `mid`, so that hiding it removes the centre as well.
    FinishShape(mid, indexStart, first, n);
  } else {
    FinishShape(mid, indexStart, mid, n + 1);
  }
}

void DrawList::FillEllipse(Vector2 center, Vector2 radii, Color color) {
  // The larger radius sets the segment count, so the long side of a flat ellipse stays smooth.
  const std::span<const Vector2> unit = CirclePoints(Segments(std::max(radii.x, radii.y), 360));
  scratch_.resize(unit.size());
  for (size_t i = 0; i < unit.size(); ++i)
    scratch_[i] = {center.x + radii.x * unit[i].x, center.y + radii.y * unit[i].y};
  FanFromCenter(center, scratch_, color, true);
}

void DrawList::FillCircle(Vector2 center, float radius, Color color) { FillEllipse(center, {radius, radius}, color); }

void DrawList::FillArc(Vector2 center, float inner, float outer, float startDeg, float sweepDeg, Color color) {
  if (sweepDeg == 0 || outer <= 0) return;
  int n = Segments(outer, sweepDeg);
  Color c = Tinted(color);
  float start = startDeg * math::Deg2Rad, sweep = sweepDeg * math::Deg2Rad;
  if (inner <= 0) {
    bool full = std::fabs(sweepDeg) >= 360;
    scratch_.clear();
    // A full circle leaves out the end point, which would repeat the first, because the closed fan
    // joins them itself. With n = 8 that makes 8 points, against 9 for a partial sweep.
    for (int i = 0; i < n + (full ? 0 : 1); ++i) {
      float t = start + sweep * static_cast<float>(i) / static_cast<float>(n);
      scratch_.push_back({center.x + outer * std::cos(t), center.y + outer * std::sin(t)});
    }
    FanFromCenter(center, scratch_, color, full);
    return;
  }
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  // Vertices go in as inner and outer pairs, the layout FeatherBand requires. The end pair is
  // added even for a full turn, where it coincides with the first, so the band is passed as open:
  // n = 4 gives 10 vertices and 24 indices.
  for (int i = 0; i <= n; ++i) {
    float t = start + sweep * static_cast<float>(i) / static_cast<float>(n);
    Vector2 dir{std::cos(t), std::sin(t)};
    AddVertex(center + dir * inner, c);
    AddVertex(center + dir * outer, c);
  }
  const auto segments = static_cast<std::uint32_t>(n);
  std::uint32_t* out = GrowIndices(6 * segments);
  for (std::uint32_t k = 0; k < segments; ++k, out += 6) {
    const std::uint32_t in0 = base + 2 * k, out0 = in0 + 1, in1 = in0 + 2, out1 = in0 + 3;
    const std::uint32_t quad[6] = {in0, out0, out1, in0, out1, in1};
    std::copy(quad, quad + 6, out);
  }
  FeatherBand(base, segments + 1, false);
}

void DrawList::StrokeLineTapered(Vector2 a, Vector2 b, float widthA, float widthB, Color color) {
  Vector2 d = b - a;
  float len = d.Magnitude();
  float ra = widthA * 0.5f, rb = widthB * 0.5f;
  // Points this close give no usable direction, so the line becomes a dot of the larger width.
  if (len < 1e-6f) return FillCircle(a, std::max(ra, rb), color);
  float ang = std::atan2(d.y, d.x);
  int n = std::max(3, Segments(std::max(ra, rb), 180));
  scratch_.clear();
  // A capsule: half circle round b, then half circle round a; convex, so one fan.
  for (int i = 0; i <= n; ++i) {
    // Runs from 90 degrees right of the line's direction to 90 degrees left of it, round the far
    // side of b. The second half circle carries on from there round a, so the points form a single
    // counter-clockwise loop.
    float t = ang - math::Pi / 2 + math::Pi * static_cast<float>(i) / static_cast<float>(n);
    scratch_.push_back({b.x + rb * std::cos(t), b.y + rb * std::sin(t)});
  }
  for (int i = 0; i <= n; ++i) {
    float t = ang + math::Pi / 2 + math::Pi * static_cast<float>(i) / static_cast<float>(n);
    scratch_.push_back({a.x + ra * std::cos(t), a.y + ra * std::sin(t)});
  }
  FillConvex(scratch_, color);  // FillConvex leaves scratch_ alone
}

void DrawList::StrokeLine(Vector2 a, Vector2 b, float width, Color color) {
  StrokeLineTapered(a, b, width, width, color);
}

void DrawList::StrokePolyline(std::span<const Vector2> points, float width, Color color, bool closed) {
  if (points.size() < 2) return;
  for (size_t i = 0; i + 1 < points.size(); ++i) StrokeLine(points[i], points[i + 1], width, color);
  // With only two points the closing line would draw the same segment again.
  if (closed && points.size() > 2) StrokeLine(points.back(), points.front(), width, color);
}

void DrawList::StrokeCircle(Vector2 center, float radius, float width, Color color) {
  // The width is centred on the radius: radius 1 and width 0.5 fill from 0.75 to 1.25. If the
  // width reaches twice the radius, inner becomes 0 and FillArc draws a solid disc.
  FillArc(center, std::max(0.0f, radius - width * 0.5f), radius + width * 0.5f, 0, 360, color);
}

namespace {
void RoundedOutline(Vector2 min, Vector2 max, float r, int perCorner, std::vector<Vector2>& out) {
  out.clear();
  // The radius is limited to half the shorter side so that corners cannot overlap, and a box with
  // negative size gets 0.
  r = std::max(0.0f, std::min({r, (max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f}));
  const Vector2 centers[4] = {
      {max.x - r, min.y + r}, {max.x - r, max.y - r}, {min.x + r, max.y - r}, {min.x + r, min.y + r}};
  for (int k = 0; k < 4; ++k)
    for (const Vector2 u : QuarterPoints(k, perCorner)) out.push_back({centers[k].x + r * u.x, centers[k].y + r * u.y});
}
}  // namespace

void DrawList::FillRoundedRect(Vector2 min, Vector2 max, float radius, Color color) {
  // With radius 0 the points of each corner would all coincide, so a plain rectangle is drawn
  // instead.
  if (radius <= 0) return FillRect(min, max, color);
  RoundedOutline(min, max, radius, std::max(2, Segments(radius, 90)), scratch_);
  FillConvex(scratch_, color);
}

void DrawList::StrokeRoundedRect(Vector2 min, Vector2 max, float radius, float width, Color color) {
  float h = width * 0.5f;
  int per = std::max(2, Segments(radius + h, 90));
  std::vector<Vector2> outer, inner;
  // Both outlines use the same count per corner, so point i of one faces point i of the other, as
  // the pairs below need. With radius 4 and width 2 the corner radii are 5 and 3 about the same
  // centre, which keeps the width even round the bend.
  RoundedOutline({min.x - h, min.y - h}, {max.x + h, max.y + h}, radius + h, per, outer);
  RoundedOutline({min.x + h, min.y + h}, {max.x - h, max.y - h}, std::max(0.0f, radius - h), per, inner);
  Color c = Tinted(color);
  const auto n = static_cast<std::uint32_t>(outer.size());
  std::uint32_t base = static_cast<std::uint32_t>(vertices_.size());
  for (size_t i = 0; i < n; ++i) {
    AddVertex(outer[i], c);
    AddVertex(inner[i], c);
  }
  std::uint32_t* out = GrowIndices(6 * n);
  for (std::uint32_t i = 0; i < n; ++i, out += 6) {
    const std::uint32_t j = i + 1 == n ? 0 : i + 1;
    const std::uint32_t quad[6] = {base + 2 * i, base + 2 * j,     base + 2 * j + 1,
                                   base + 2 * i, base + 2 * j + 1, base + 2 * i + 1};
    std::copy(quad, quad + 6, out);
  }
  // Closed, because the last pair joins the first without a repeated pair at the end.
  FeatherBand(base, static_cast<std::uint32_t>(n), true);
}

void DrawList::Text(std::string_view text, Vector2 anchor, float size, Color color, TextAlign align) {
  if (text.empty()) return;
  TextOutlined(text, anchor, size, color, Color::Clear(), align);
}

void DrawList::TextOutlined(std::string_view text, Vector2 anchor, float size, Color color, Color outline,
                            TextAlign align) {
  if (text.empty()) return;
  // The string is copied, so the caller's view may end after the call. The anchor is folded into
  // the stored transform, which places the text's origin there, while size stays in local units.
  texts_.push_back({std::string(text), transforms_.back() * Affine2D::Translate(anchor), size, Tinted(color), align,
                    Tinted(outline)});
  commands_.push_back({DrawCommand::Kind::Text, static_cast<std::uint32_t>(texts_.size() - 1), 0});
}

// The new transform acts first, inside the one already in force, so nested pushes work in their
// parent's space.
void DrawList::PushTransform(const Affine2D& t) { transforms_.push_back(transforms_.back() * t); }
void DrawList::PopTransform() {
  if (transforms_.size() > 1) transforms_.pop_back();
}
void DrawList::PushTint(Color c) {
  const Color& t = tints_.back();
  tints_.push_back({c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a});
}
// Nested flashes take the stronger value instead of adding up: 0.3 inside 0.6 stays 0.6. An entry
// is pushed even then, so each push still needs its own PopFlash.
void DrawList::PushFlash(float amount) { flashes_.push_back(std::max(flashes_.back(), math::Clamp01(amount))); }
void DrawList::PopFlash() {
  if (flashes_.size() > 1) flashes_.pop_back();
}
void DrawList::PopTint() {
  if (tints_.size() > 1) tints_.pop_back();
}

}  // namespace engine
