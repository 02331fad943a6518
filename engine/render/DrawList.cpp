#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

Affine2D Affine2D::Rotate(float degrees) {
  float r = degrees * math::Deg2Rad, c = std::cos(r), s = std::sin(r);
  return {c, s, -s, c, 0, 0};
}

Affine2D Affine2D::TRS(Vector2 t, float degrees, Vector2 s) { return Translate(t) * Rotate(degrees) * Scale(s); }

Affine2D Affine2D::operator*(const Affine2D& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

float Affine2D::UniformScale() const { return 0.5f * (std::sqrt(a * a + b * b) + std::sqrt(c * c + d * d)); }

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  texts_.clear();
  pictures_.clear();
  transforms_.assign(1, Affine2D{});
  tints_.assign(1, Color::White());
}

Color DrawList::Tinted(Color c) const {
  const Color& t = tints_.back();
  return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
}

std::uint32_t DrawList::AddVertex(Vector2 local, Color color) {
  vertices_.push_back({transforms_.back().Apply(local), color});
  return static_cast<std::uint32_t>(vertices_.size() - 1);
}

std::uint32_t* DrawList::GrowIndices(std::uint32_t n) {
  if (commands_.empty() || commands_.back().kind != DrawCommand::Kind::Triangles)
    commands_.push_back({DrawCommand::Kind::Triangles, static_cast<std::uint32_t>(indices_.size()), 0});
  commands_.back().count += n;
  const size_t at = indices_.size();
  indices_.resize(at + n);
  return indices_.data() + at;
}

void DrawList::AppendTriangles(std::span<const DrawVertex> vertices, std::span<const std::uint32_t> indices,
                               std::uint32_t firstVertex, Vector2 offset) {
  if (indices.empty()) return;
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  const Color& t = tints_.back();
  const bool plain = t == Color::White();
  vertices_.resize(base + vertices.size());
  DrawVertex* out = vertices_.data() + base;
  for (size_t i = 0; i < vertices.size(); ++i) {
    const DrawVertex& v = vertices[i];
    out[i].position = v.position + offset;
    out[i].color = plain ? v.color : Color{v.color.r * t.r, v.color.g * t.g, v.color.b * t.b, v.color.a * t.a};
  }
  std::uint32_t* dst = GrowIndices(static_cast<std::uint32_t>(indices.size()));
  for (size_t i = 0; i < indices.size(); ++i) dst[i] = indices[i] - firstVertex + base;
}

void DrawList::DrawPicture(std::shared_ptr<const StaticPicture> picture, Vector2 offset) {
  commands_.push_back({DrawCommand::Kind::Picture, static_cast<std::uint32_t>(pictures_.size()), 0});
  pictures_.push_back({std::move(picture), offset});
}

int DrawList::Segments(float radius, float sweepDeg) const {
  float px = std::fabs(radius) * pixelsPerUnit_ * transforms_.back().UniformScale();
  // Keep the chord error near a third of a pixel.
  float full = px < 1 ? 6.0f : std::ceil(2 * math::Pi / std::acos(std::max(-1.0f, 1 - 0.33f / px)));
  full = std::clamp(full, 8.0f, 128.0f);
  return std::max(2, static_cast<int>(std::ceil(full * std::fabs(sweepDeg) / 360.0f)));
}

void DrawList::FillTriangle(Vector2 p0, Vector2 p1, Vector2 p2, Color color) {
  Color c = Tinted(color);
  AddIndices(AddVertex(p0, c), AddVertex(p1, c), AddVertex(p2, c));
}

void DrawList::FillConvex(std::span<const Vector2> points, Color color) {
  if (points.size() < 3) return;
  Color c = Tinted(color);
  std::uint32_t first = AddVertex(points[0], c);
  for (size_t i = 1; i < points.size(); ++i) AddVertex(points[i], c);
  const auto n = static_cast<std::uint32_t>(points.size());
  std::uint32_t* out = GrowIndices(3 * (n - 2));
  for (std::uint32_t i = 1; i + 1 < n; ++i, out += 3) {
    out[0] = first;
    out[1] = first + i;
    out[2] = first + i + 1;
  }
  Feather(first, n);
}

// Moves a closed outline's vertices half a fringe inwards and adds a ring half a fringe
// outwards fading to transparent: edges look smooth without multisampling. Works in target
// space, so mirrored and scaled transforms need nothing special.
void DrawList::Feather(std::uint32_t first, std::uint32_t count) {
  if (count < 3 || featherPixels_ <= 0 || pixelsPerUnit_ <= 0) return;
  const float half = 0.5f * featherPixels_ / pixelsPerUnit_;
  const DrawVertex* v = vertices_.data() + first;
  // Wrapping steps without a division: this runs for every vertex of every shape.
  auto next = [count](std::uint32_t i) { return i + 1 == count ? 0 : i + 1; };
  auto prev = [count](std::uint32_t i) { return i == 0 ? count - 1 : i - 1; };
  float area = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    Vector2 p = v[i].position, q = v[next(i)].position;
    area += p.x * q.y - q.x * p.y;
  }
  if (std::fabs(area) < 1e-12f) return;
  const float side = area > 0 ? 1.0f : -1.0f;
  constexpr float kSame = 1e-12f;
  featherScratch_.resize(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    Vector2 p = v[i].position, a = p, b = p;
    // Neighbours that are not at the same spot, so repeated points share one offset.
    for (std::uint32_t k = 1, j = prev(i); k < count; ++k, j = prev(j))
      if (a = v[j].position; Vector2::Dot(a - p, a - p) > kSame) break;
    for (std::uint32_t k = 1, j = next(i); k < count; ++k, j = next(j))
      if (b = v[j].position; Vector2::Dot(b - p, b - p) > kSame) break;
    Vector2 e1 = (p - a).Normalized(), e2 = (b - p).Normalized();
    Vector2 dm = Vector2{e1.y + e2.y, -e1.x - e2.x} * (0.5f * side);
    float d2 = Vector2::Dot(dm, dm);
    if (d2 > 1e-6f) dm = dm * std::min(1.0f / d2, 4.0f);  // mitre, capped at sharp tips
    featherScratch_[i] = dm * half;
  }
  const std::uint32_t outer = static_cast<std::uint32_t>(vertices_.size());
  vertices_.resize(outer + count);
  for (std::uint32_t i = 0; i < count; ++i) {
    DrawVertex& v = vertices_[first + i];
    Color clear = v.color;
    clear.a = 0;
    vertices_[outer + i] = {v.position + featherScratch_[i], clear};
    v.position = v.position - featherScratch_[i];
  }
  std::uint32_t* out = GrowIndices(6 * count);
  for (std::uint32_t i = 0; i < count; ++i, out += 6) {
    std::uint32_t j = i + 1 == count ? 0 : i + 1;
    out[0] = first + i;
    out[1] = first + j;
    out[2] = outer + j;
    out[3] = first + i;
    out[4] = outer + j;
    out[5] = outer + i;
  }
}

namespace {
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

// Ear clipping: fine for the small outlines the game draws (tens of points).
void DrawList::FillPolygon(std::span<const Vector2> points, Color color) {
  size_t n = points.size();
  if (n < 3) return;
  float area = 0;
  for (size_t i = 0; i < n; ++i) area += points[i].x * points[(i + 1) % n].y - points[(i + 1) % n].x * points[i].y;
  std::vector<std::uint32_t> idx(n);
  for (size_t i = 0; i < n; ++i) idx[i] = static_cast<std::uint32_t>(area >= 0 ? i : n - 1 - i);
  Color c = Tinted(color);
  std::uint32_t base = static_cast<std::uint32_t>(vertices_.size());
  for (auto& p : points) AddVertex(p, c);
  size_t guard = 0;
  while (idx.size() > 3 && guard++ < n * n) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      size_t ip = (i + idx.size() - 1) % idx.size(), in = (i + 1) % idx.size();
      Vector2 a = points[idx[ip]], b = points[idx[i]], d = points[idx[in]];
      if (Cross(a, b, d) <= 0) continue;  // reflex
      bool empty = true;
      for (size_t j = 0; j < idx.size() && empty; ++j)
        if (j != ip && j != i && j != in && InTriangle(points[idx[j]], a, b, d)) empty = false;
      if (!empty) continue;
      AddIndices(base + idx[ip], base + idx[i], base + idx[in]);
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // degenerate outline: draw what is left as a fan
  }
  for (size_t i = 1; i + 1 < idx.size(); ++i) AddIndices(base + idx[0], base + idx[i], base + idx[i + 1]);
  Feather(base, static_cast<std::uint32_t>(n));
}

void DrawList::FillRect(Vector2 min, Vector2 max, Color color) {
  Vector2 pts[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  FillConvex(pts, color);
}

void DrawList::FillRectGradient(Vector2 min, Vector2 max, Color bottom, Color top) {
  Color b = Tinted(bottom), t = Tinted(top);
  std::uint32_t i0 = AddVertex(min, b), i1 = AddVertex({max.x, min.y}, b);
  std::uint32_t i2 = AddVertex(max, t), i3 = AddVertex({min.x, max.y}, t);
  AddIndices(i0, i1, i2);
  AddIndices(i0, i2, i3);
  Feather(i0, 4);
}

// A closed ring is a full outline; an open one is an arc whose outline runs through the centre.
void DrawList::FanFromCenter(Vector2 center, std::span<const Vector2> ring, Color color, bool closed) {
  Color c = Tinted(color);
  std::uint32_t mid = AddVertex(center, c);
  std::uint32_t first = AddVertex(ring[0], c);
  const auto n = static_cast<std::uint32_t>(ring.size());
  for (std::uint32_t i = 1; i < n; ++i) AddVertex(ring[i], c);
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
    Feather(first, n);
  } else {
    Feather(mid, n + 1);
  }
}

void DrawList::FillEllipse(Vector2 center, Vector2 radii, Color color) {
  int n = Segments(std::max(radii.x, radii.y), 360);
  scratch_.clear();
  for (int i = 0; i < n; ++i) {
    float t = 2 * math::Pi * static_cast<float>(i) / static_cast<float>(n);
    scratch_.push_back({center.x + radii.x * std::cos(t), center.y + radii.y * std::sin(t)});
  }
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
    for (int i = 0; i < n + (full ? 0 : 1); ++i) {
      float t = start + sweep * static_cast<float>(i) / static_cast<float>(n);
      scratch_.push_back({center.x + outer * std::cos(t), center.y + outer * std::sin(t)});
    }
    FanFromCenter(center, scratch_, color, full);
    return;
  }
  std::uint32_t prevIn = 0, prevOut = 0;
  for (int i = 0; i <= n; ++i) {
    float t = start + sweep * static_cast<float>(i) / static_cast<float>(n);
    Vector2 dir{std::cos(t), std::sin(t)};
    std::uint32_t vi = AddVertex(center + dir * inner, c), vo = AddVertex(center + dir * outer, c);
    if (i > 0) {
      AddIndices(prevIn, prevOut, vo);
      AddIndices(prevIn, vo, vi);
    }
    prevIn = vi;
    prevOut = vo;
  }
  FeatherBand(static_cast<std::uint32_t>(vertices_.size()) - 2 * static_cast<std::uint32_t>(n + 1),
              static_cast<std::uint32_t>(n + 1), false);
}

// Feathers both edges of a band stored as interleaved vertex pairs (edge A, edge B): each
// edge moves towards the other and gains a fading fringe on its far side. Used for rings and
// outlines, whose two edges face opposite ways.
void DrawList::FeatherBand(std::uint32_t first, std::uint32_t pairs, bool closed) {
  if (pairs < 2 || featherPixels_ <= 0 || pixelsPerUnit_ <= 0) return;
  const float half = 0.5f * featherPixels_ / pixelsPerUnit_;
  const std::uint32_t fringe = static_cast<std::uint32_t>(vertices_.size());
  for (std::uint32_t i = 0; i < 2 * pairs; ++i) {
    DrawVertex& v = vertices_[first + i];
    Vector2 other = vertices_[first + (i ^ 1u)].position;
    Vector2 away = v.position - other;
    float gap = away.Magnitude();
    away = away.Normalized();
    float inset = std::min(half, gap * 0.25f);  // a hairline band must not turn inside out
    Color clear = v.color;
    clear.a = 0;
    vertices_.push_back({v.position + away * half, clear});
    vertices_[first + i].position = vertices_[first + i].position - away * inset;
  }
  const std::uint32_t segments = closed ? pairs : pairs - 1;
  for (std::uint32_t k = 0; k < segments; ++k) {
    std::uint32_t j = (k + 1) % pairs;
    for (std::uint32_t e = 0; e < 2; ++e) {
      std::uint32_t a = first + 2 * k + e, b = first + 2 * j + e, fa = fringe + 2 * k + e, fb = fringe + 2 * j + e;
      AddIndices(a, b, fb);
      AddIndices(a, fb, fa);
    }
  }
}

void DrawList::StrokeLineTapered(Vector2 a, Vector2 b, float widthA, float widthB, Color color) {
  Vector2 d = b - a;
  float len = d.Magnitude();
  float ra = widthA * 0.5f, rb = widthB * 0.5f;
  if (len < 1e-6f) return FillCircle(a, std::max(ra, rb), color);
  float ang = std::atan2(d.y, d.x);
  int n = std::max(3, Segments(std::max(ra, rb), 180));
  scratch_.clear();
  // A capsule: half circle round b, then half circle round a; convex, so one fan.
  for (int i = 0; i <= n; ++i) {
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
  if (closed && points.size() > 2) StrokeLine(points.back(), points.front(), width, color);
}

void DrawList::StrokeCircle(Vector2 center, float radius, float width, Color color) {
  FillArc(center, std::max(0.0f, radius - width * 0.5f), radius + width * 0.5f, 0, 360, color);
}

namespace {
void RoundedOutline(Vector2 min, Vector2 max, float r, int perCorner, std::vector<Vector2>& out) {
  out.clear();
  r = std::max(0.0f, std::min({r, (max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f}));
  const Vector2 centers[4] = {
      {max.x - r, min.y + r}, {max.x - r, max.y - r}, {min.x + r, max.y - r}, {min.x + r, min.y + r}};
  for (int k = 0; k < 4; ++k) {
    float base = -math::Pi / 2 + static_cast<float>(k) * math::Pi / 2;
    for (int i = 0; i <= perCorner; ++i) {
      float t = base + (math::Pi / 2) * static_cast<float>(i) / static_cast<float>(perCorner);
      out.push_back({centers[k].x + r * std::cos(t), centers[k].y + r * std::sin(t)});
    }
  }
}
}  // namespace

void DrawList::FillRoundedRect(Vector2 min, Vector2 max, float radius, Color color) {
  if (radius <= 0) return FillRect(min, max, color);
  RoundedOutline(min, max, radius, std::max(2, Segments(radius, 90)), scratch_);
  FillConvex(scratch_, color);
}

void DrawList::StrokeRoundedRect(Vector2 min, Vector2 max, float radius, float width, Color color) {
  float h = width * 0.5f;
  int per = std::max(2, Segments(radius + h, 90));
  std::vector<Vector2> outer, inner;
  RoundedOutline({min.x - h, min.y - h}, {max.x + h, max.y + h}, radius + h, per, outer);
  RoundedOutline({min.x + h, min.y + h}, {max.x - h, max.y - h}, std::max(0.0f, radius - h), per, inner);
  Color c = Tinted(color);
  size_t n = outer.size();
  std::uint32_t base = static_cast<std::uint32_t>(vertices_.size());
  for (size_t i = 0; i < n; ++i) {
    AddVertex(outer[i], c);
    AddVertex(inner[i], c);
  }
  for (std::uint32_t i = 0; i < n; ++i) {
    std::uint32_t j = (i + 1) % static_cast<std::uint32_t>(n);
    AddIndices(base + 2 * i, base + 2 * j, base + 2 * j + 1);
    AddIndices(base + 2 * i, base + 2 * j + 1, base + 2 * i + 1);
  }
  FeatherBand(base, static_cast<std::uint32_t>(n), true);
}

void DrawList::Text(std::string_view text, Vector2 anchor, float size, Color color, TextAlign align) {
  if (text.empty()) return;
  TextOutlined(text, anchor, size, color, Color::Clear(), align);
}

void DrawList::TextOutlined(std::string_view text, Vector2 anchor, float size, Color color, Color outline,
                            TextAlign align) {
  if (text.empty()) return;
  texts_.push_back({std::string(text), transforms_.back() * Affine2D::Translate(anchor), size, Tinted(color), align,
                    Tinted(outline)});
  commands_.push_back({DrawCommand::Kind::Text, static_cast<std::uint32_t>(texts_.size() - 1), 0});
}

void DrawList::PushTransform(const Affine2D& t) { transforms_.push_back(transforms_.back() * t); }
void DrawList::PopTransform() {
  if (transforms_.size() > 1) transforms_.pop_back();
}
void DrawList::PushTint(Color c) { tints_.push_back(Tinted(c)); }
void DrawList::PopTint() {
  if (tints_.size() > 1) tints_.pop_back();
}

}  // namespace engine
