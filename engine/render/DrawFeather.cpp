// Edge feathering and covers: the parts of DrawList that decide which edges get a fringe.
#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"

namespace engine {

Cover Cover::FromPoints(std::span<const Vector2> points, int owner) {
  Cover c;
  c.owner = owner;
  const size_t n = std::min(points.size(), static_cast<size_t>(kMaxEdges));
  if (n < 3) return c;
  float area = 0;
  c.min = c.max = points[0];
  for (size_t i = 0; i < n; ++i) {
    const Vector2 p = points[i], q = points[i + 1 == n ? 0 : i + 1];
    area += p.x * q.y - q.x * p.y;
    c.min = {std::min(c.min.x, p.x), std::min(c.min.y, p.y)};
    c.max = {std::max(c.max.x, p.x), std::max(c.max.y, p.y)};
  }
  if (std::fabs(area) < 1e-12f) return c;
  const float side = area > 0 ? 1.0f : -1.0f;
  for (size_t i = 0; i < n; ++i) {
    const Vector2 p = points[i], e = points[i + 1 == n ? 0 : i + 1] - p;
    const float len = e.Magnitude();
    if (len < 1e-9f) continue;
    const Vector2 out = Vector2{e.y, -e.x} * (side / len);
    c.normal[c.edges] = out;
    c.offset[c.edges] = Vector2::Dot(out, p);
    ++c.edges;
  }
  return c;
}

void DrawList::FinishShape(std::uint32_t vertexStart, std::uint32_t indexStart, std::uint32_t first,
                           std::uint32_t count) {
  const bool feather = featherPixels_ > 0 && pixelsPerUnit_ > 0 && count >= 3;
  const CoverState state = covers_.empty() || pixelsPerUnit_ <= 0 ? CoverState::Clear : CoverMasks(first, count);
  if (state == CoverState::Hidden) {
    vertices_.resize(vertexStart);
    TrimIndices(indexStart);
    return;
  }
  if (feather) Feather(first, count, state == CoverState::Partly ? coverMasks_.data() : nullptr);
}

// One bit per cover meeting the shape: which of them hold each outline vertex with room for
// both fringe rows around it and the cover's own fringe.
DrawList::CoverState DrawList::CoverMasks(std::uint32_t first, std::uint32_t count) {
  const DrawVertex* v = vertices_.data() + first;
  Vector2 lo = v[0].position, hi = lo;
  for (std::uint32_t i = 1; i < count; ++i) {
    lo = {std::min(lo.x, v[i].position.x), std::min(lo.y, v[i].position.y)};
    hi = {std::max(hi.x, v[i].position.x), std::max(hi.y, v[i].position.y)};
  }
  // The fringe reaches up to a whole feather width from the outline (capped mitres), the
  // cover's own fringe takes half of one, and half a pixel more absorbs curve tessellation.
  const float margin = (1.5f * featherPixels_ + 0.5f) / pixelsPerUnit_;
  coverCandidates_.clear();
  for (const Cover& c : covers_) {
    if (c.edges == 0 || c.owner == coverSelf_ || c.min.x > hi.x || c.max.x < lo.x || c.min.y > hi.y || c.max.y < lo.y)
      continue;
    // The shape's box against each edge: wholly beyond one, the cover holds none of the
    // shape; within all of them, the whole shape.
    bool holdsAll = true, holdsNone = false;
    for (int e = 0; e < c.edges && !holdsNone; ++e) {
      const Vector2 n = c.normal[e];
      const float nearest = n.x * (n.x > 0 ? lo.x : hi.x) + n.y * (n.y > 0 ? lo.y : hi.y);
      const float farthest = n.x * (n.x > 0 ? hi.x : lo.x) + n.y * (n.y > 0 ? hi.y : lo.y);
      holdsNone = nearest > c.offset[e] - margin;
      holdsAll &= farthest <= c.offset[e] - margin;
    }
    if (holdsNone) continue;
    if (holdsAll) return CoverState::Hidden;
    if (coverCandidates_.size() < 64) coverCandidates_.push_back(&c);
  }
  if (coverCandidates_.empty()) return CoverState::Clear;
  coverMasks_.assign(count, 0);
  std::uint64_t* masks = coverMasks_.data();
  for (size_t k = 0; k < coverCandidates_.size(); ++k) {
    const Cover& c = *coverCandidates_[k];
    const std::uint64_t bit = std::uint64_t{1} << k;
    for (std::uint32_t i = 0; i < count; ++i) {
      const Vector2 p = v[i].position;
      float worst = -margin;  // how far past the nearest edge, less the margin: > 0 is outside
      for (int e = 0; e < c.edges; ++e)
        worst = std::max(worst, c.normal[e].x * p.x + c.normal[e].y * p.y - c.offset[e] + margin);
      if (worst <= 0) masks[i] |= bit;
    }
  }
  std::uint64_t all = ~std::uint64_t{0};
  for (std::uint32_t i = 0; i < count; ++i) all &= masks[i];
  return all != 0 ? CoverState::Hidden : CoverState::Partly;
}

// Moves a closed outline's vertices half a fringe inwards and adds a ring half a fringe
// outwards fading to transparent: edges look smooth without multisampling. Works in target
// space, so mirrored and scaled transforms need nothing special. An edge whose two ends lie in
// one cover (`hidden`, may be null) gets no fringe: it would never show.
void DrawList::Feather(std::uint32_t first, std::uint32_t count, const std::uint64_t* hidden) {
  const float half = 0.5f * featherPixels_ / pixelsPerUnit_;
  const DrawVertex* v = vertices_.data() + first;
  // Wrapping steps without a division: this runs for every vertex of every shape.
  auto next = [count](std::uint32_t i) { return i + 1 == count ? 0 : i + 1; };
  auto prev = [count](std::uint32_t i) { return i == 0 ? count - 1 : i - 1; };
  std::uint32_t shown = count;
  if (hidden) {
    shown = 0;
    for (std::uint32_t i = 0; i < count; ++i) shown += (hidden[i] & hidden[next(i)]) == 0;
    if (shown == 0) return;
  }
  float area = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    Vector2 p = v[i].position, q = v[next(i)].position;
    area += p.x * q.y - q.x * p.y;
  }
  if (std::fabs(area) < 1e-12f) return;
  const float side = area > 0 ? 1.0f : -1.0f;
  constexpr float kSame = 1e-12f;
  // The unit direction of the edge leaving each vertex, once; a repeated point makes an empty
  // edge, and then each vertex looks for its nearest distinct neighbours instead.
  featherScratch_.resize(2 * count);
  Vector2* dir = featherScratch_.data();
  Vector2* offset = dir + count;
  bool repeats = false;
  for (std::uint32_t i = 0; i < count && !repeats; ++i) {
    const Vector2 d = v[next(i)].position - v[i].position;
    const float len2 = Vector2::Dot(d, d);
    repeats = len2 <= kSame;
    const float len = std::sqrt(len2);
    dir[i] = {d.x / len, d.y / len};
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    Vector2 e1 = dir[prev(i)], e2 = dir[i];
    if (repeats) {
      Vector2 p = v[i].position, a = p, b = p;
      for (std::uint32_t k = 1, j = prev(i); k < count; ++k, j = prev(j))
        if (a = v[j].position; Vector2::Dot(a - p, a - p) > kSame) break;
      for (std::uint32_t k = 1, j = next(i); k < count; ++k, j = next(j))
        if (b = v[j].position; Vector2::Dot(b - p, b - p) > kSame) break;
      e1 = (p - a).Normalized();
      e2 = (b - p).Normalized();
    }
    Vector2 dm = Vector2{e1.y + e2.y, -e1.x - e2.x} * (0.5f * side);
    float d2 = Vector2::Dot(dm, dm);
    if (d2 > 1e-6f) dm = dm * std::min(1.0f / d2, 4.0f);  // mitre, capped at sharp tips
    offset[i] = dm * half;
  }
  const std::uint32_t outer = static_cast<std::uint32_t>(vertices_.size());
  vertices_.resize(outer + count);
  for (std::uint32_t i = 0; i < count; ++i) {
    DrawVertex& inner = vertices_[first + i];
    Color clear = inner.color;
    clear.a = 0;
    vertices_[outer + i] = {inner.position + offset[i], clear};
    inner.position = inner.position - offset[i];
  }
  std::uint32_t* out = GrowIndices(6 * shown);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t j = next(i);
    if (hidden && (hidden[i] & hidden[j]) != 0) continue;
    const std::uint32_t quad[6] = {first + i, first + j, outer + j, first + i, outer + j, outer + i};
    std::copy(quad, quad + 6, out);
    out += 6;
  }
}

// Feathers both edges of a band stored as interleaved vertex pairs (edge A, edge B): each
// edge moves towards the other and gains a fading fringe on its far side. Used for rings and
// outlines, whose two edges face opposite ways.
void DrawList::FeatherBand(std::uint32_t first, std::uint32_t pairs, bool closed) {
  if (pairs < 2 || featherPixels_ <= 0 || pixelsPerUnit_ <= 0) return;
  const float half = 0.5f * featherPixels_ / pixelsPerUnit_;
  const std::uint32_t fringe = static_cast<std::uint32_t>(vertices_.size());
  vertices_.resize(fringe + 2 * pairs);
  for (std::uint32_t i = 0; i < 2 * pairs; ++i) {
    DrawVertex& v = vertices_[first + i];
    Vector2 other = vertices_[first + (i ^ 1u)].position;
    Vector2 away = v.position - other;
    float gap = away.Magnitude();
    away = away.Normalized();
    float inset = std::min(half, gap * 0.25f);  // a hairline band must not turn inside out
    Color clear = v.color;
    clear.a = 0;
    vertices_[fringe + i] = {v.position + away * half, clear};
    v.position = v.position - away * inset;
  }
  const std::uint32_t segments = closed ? pairs : pairs - 1;
  std::uint32_t* out = GrowIndices(12 * segments);
  for (std::uint32_t k = 0; k < segments; ++k) {
    const std::uint32_t j = k + 1 == pairs ? 0 : k + 1;
    for (std::uint32_t e = 0; e < 2; ++e, out += 6) {
      const std::uint32_t a = first + 2 * k + e, b = first + 2 * j + e, fa = fringe + 2 * k + e,
                          fb = fringe + 2 * j + e;
      const std::uint32_t quad[6] = {a, b, fb, a, fb, fa};
      std::copy(quad, quad + 6, out);
    }
  }
}

}  // namespace engine
