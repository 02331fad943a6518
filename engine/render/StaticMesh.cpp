#include "engine/render/StaticMesh.h"

#include <algorithm>

namespace engine {

DrawList& StaticMesh::Begin(const DrawList& target, Vector2 shift) {
  recorder_.Clear();
  recorder_.SetPixelsPerUnit(target.pixelsPerUnit());
  recorder_.SetFeather(target.feather());
  Affine2D t = target.transform();
  t.tx -= shift.x;
  t.ty -= shift.y;
  recorder_.PushTransform(t);
  transform_ = target.transform();
  ppu_ = target.pixelsPerUnit();
  feather_ = target.feather();
  built_ = false;
  return recorder_;
}

// Each shape adds its vertices and then triangles that use only them, so a triangle reaching
// no vertex of the shape before it starts a new shape.
void StaticMesh::End() {
  vertices_.clear();
  indices_.clear();
  pieces_.clear();
  const auto& verts = recorder_.vertices();
  const auto& idx = recorder_.indices();
  size_t start = 0;
  while (start + 3 <= idx.size()) {
    std::uint32_t lo = std::min({idx[start], idx[start + 1], idx[start + 2]});
    std::uint32_t hi = std::max({idx[start], idx[start + 1], idx[start + 2]});
    size_t end = start + 3;
    for (; end + 3 <= idx.size(); end += 3) {
      std::uint32_t a = std::min({idx[end], idx[end + 1], idx[end + 2]});
      if (a > hi) break;
      lo = std::min(lo, a);
      hi = std::max({hi, idx[end], idx[end + 1], idx[end + 2]});
    }
    Piece p{static_cast<std::uint32_t>(vertices_.size()),
            0,
            static_cast<std::uint32_t>(indices_.size()),
            0,
            verts[lo].position,
            verts[lo].position};
    for (std::uint32_t v = lo; v <= hi; ++v) {
      const Vector2 q = verts[v].position;
      p.min = {std::min(p.min.x, q.x), std::min(p.min.y, q.y)};
      p.max = {std::max(p.max.x, q.x), std::max(p.max.y, q.y)};
      vertices_.push_back(verts[v]);
    }
    for (size_t i = start; i < end; ++i) indices_.push_back(idx[i] - lo + p.firstVertex);
    p.vertexEnd = static_cast<std::uint32_t>(vertices_.size());
    p.indexEnd = static_cast<std::uint32_t>(indices_.size());
    pieces_.push_back(p);
    start = end;
  }
  recorder_.Clear();
  built_ = true;
}

bool StaticMesh::Stale(const DrawList& target) const {
  const Affine2D& t = target.transform();
  const Affine2D& k = transform_;
  return !built_ || t.a != k.a || t.b != k.b || t.c != k.c || t.d != k.d || target.pixelsPerUnit() != ppu_ ||
         target.feather() != feather_;
}

void StaticMesh::AppendTo(DrawList& target, Vector2 offset) const {
  // A moved object (a gate rising) keeps its mesh and moves it.
  const Affine2D& t = target.transform();
  if (t.tx != transform_.tx || t.ty != transform_.ty)
    offset = offset + Vector2{t.tx - transform_.tx, t.ty - transform_.ty};
  const Vector2 lo = target.viewMin() - offset, hi = target.viewMax() - offset;
  // Neighbouring shapes in view go over in one copy.
  size_t run = 0, runEnd = 0;
  auto flush = [&] {
    if (run == runEnd) return;
    const Piece& a = pieces_[run];
    const Piece& b = pieces_[runEnd - 1];
    target.AppendTriangles({vertices_.data() + a.firstVertex, b.vertexEnd - a.firstVertex},
                           {indices_.data() + a.firstIndex, b.indexEnd - a.firstIndex}, a.firstVertex, offset);
  };
  for (size_t i = 0; i < pieces_.size(); ++i) {
    const Piece& p = pieces_[i];
    const bool seen = p.max.x >= lo.x && p.min.x <= hi.x && p.max.y >= lo.y && p.min.y <= hi.y;
    if (!seen) continue;
    if (i != runEnd) {
      flush();
      run = i;
    }
    runEnd = i + 1;
  }
  flush();
}

}  // namespace engine
