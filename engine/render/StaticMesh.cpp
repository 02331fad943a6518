/*
 * Records geometry once and replays it into draw lists at a varying offset. Begin hands out the
 * private recorder, the caller draws into it, and End cuts the result into pieces with bounds
 * inside a new StaticPicture. DrawTo then passes that picture on whole or falls back to AppendTo,
 * which copies the triangles of the pieces in view. Stale tells the caller when to record again;
 * the drawing methods do not check it themselves.
 */
#include "engine/render/StaticMesh.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
// Shared by all meshes so that an id names one recording, and atomic so that meshes ended on
// different threads still get different ids. Starting at 1 leaves 0 to pictures without an id.
std::atomic<std::uint64_t> nextPictureId{1};
}

DrawList& StaticMesh::Begin(const DrawList& target, Vector2 shift) {
  recorder_.Clear();
  recorder_.SetPixelsPerUnit(target.pixelsPerUnit());
  recorder_.SetFeather(target.feather());
  Affine2D t = target.transform();
  t.tx -= shift.x;
  t.ty -= shift.y;
  recorder_.PushTransform(t);
  // Saved without the shift: TotalOffset measures the target's own movement from here, and the
  // caller puts the shift back through `offset`.
  transform_ = target.transform();
  ppu_ = target.pixelsPerUnit();
  feather_ = target.feather();
  // Stale reports true until End runs, while picture_ still holds the previous recording and would
  // be drawn if asked for.
  built_ = false;
  return recorder_;
}

// Each shape adds its vertices and then triangles that use only them, so a triangle reaching
// no vertex of the shape before it starts a new shape.
void StaticMesh::End() {
  // A fresh picture: lists of earlier frames may still hold the old one.
  picture_ = std::make_shared<StaticPicture>();
  StaticPicture& out = *picture_;
  out.id = nextPictureId++;
  const auto& verts = recorder_.vertices();
  const auto& idx = recorder_.indices();
  out.vertices.reserve(verts.size());
  out.indices.reserve(idx.size());
  size_t start = 0;
  while (start + 3 <= idx.size()) {
    std::uint32_t lo = std::min({idx[start], idx[start + 1], idx[start + 2]});
    std::uint32_t hi = std::max({idx[start], idx[start + 1], idx[start + 2]});
    size_t end = start + 3;
    for (; end + 3 <= idx.size(); end += 3) {
      std::uint32_t a = std::min({idx[end], idx[end + 1], idx[end + 2]});
      // With triangles (0,1,2), (0,2,3), (4,5,6), the third has smallest index 4, above hi = 3, so
      // the first shape closes with vertices 0 to 3.
      if (a > hi) break;
      lo = std::min(lo, a);
      hi = std::max({hi, idx[end], idx[end + 1], idx[end + 2]});
    }
    StaticPicture::Piece p{static_cast<std::uint32_t>(out.vertices.size()),
                           0,
                           static_cast<std::uint32_t>(out.indices.size()),
                           0,
                           verts[lo].position,
                           verts[lo].position};
    for (std::uint32_t v = lo; v <= hi; ++v) {
      const Vector2 q = verts[v].position;
      p.min = {std::min(p.min.x, q.x), std::min(p.min.y, q.y)};
      p.max = {std::max(p.max.x, q.x), std::max(p.max.y, q.y)};
      out.vertices.push_back(verts[v]);
    }
    // Moves each index from the recorder's numbering to the picture's: with lo = 10 and
    // firstVertex = 8, index 12 becomes 10.
    for (size_t i = start; i < end; ++i) out.indices.push_back(idx[i] - lo + p.firstVertex);
    p.vertexEnd = static_cast<std::uint32_t>(out.vertices.size());
    p.indexEnd = static_cast<std::uint32_t>(out.indices.size());
    // The first piece sets the box, since joining it with the default (0, 0) corners would stretch
    // it to the origin. This relies on the piece being pushed afterwards.
    out.min = out.pieces.empty() ? p.min : Vector2{std::min(out.min.x, p.min.x), std::min(out.min.y, p.min.y)};
    out.max = out.pieces.empty() ? p.max : Vector2{std::max(out.max.x, p.max.x), std::max(out.max.y, p.max.y)};
    out.pieces.push_back(p);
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

// A moved object (a gate rising) keeps its mesh and moves it.
Vector2 StaticMesh::TotalOffset(const DrawList& target, Vector2 offset) const {
  // Recorded at tx = 3 and drawn at tx = 5 with an offset of 1, the mesh moves by 3 in all.
  const Affine2D& t = target.transform();
  if (t.tx != transform_.tx || t.ty != transform_.ty)
    offset = offset + Vector2{t.tx - transform_.tx, t.ty - transform_.ty};
  return offset;
}

void StaticMesh::AppendTo(DrawList& target, Vector2 offset) const {
  if (!picture_) return;
  offset = TotalOffset(target, offset);
  // The view is moved back into the recording's space once, so the stored bounds can be compared
  // as they are.
  const Vector2 lo = target.viewMin() - offset, hi = target.viewMax() - offset;
  const auto& pieces = picture_->pieces;
  const auto& vertices = picture_->vertices;
  const auto& indices = picture_->indices;
  // Neighbouring shapes in view go over in one copy.
  size_t run = 0, runEnd = 0;
  // Pieces lie back to back in both arrays, so run to runEnd - 1 is one stretch of each. Its
  // indices still count from the picture's first vertex, which is why a.firstVertex goes along.
  auto flush = [&] {
    if (run == runEnd) return;
    const StaticPicture::Piece& a = pieces[run];
    const StaticPicture::Piece& b = pieces[runEnd - 1];
    target.AppendTriangles({vertices.data() + a.firstVertex, b.vertexEnd - a.firstVertex},
                           {indices.data() + a.firstIndex, b.indexEnd - a.firstIndex}, a.firstVertex, offset);
  };
  for (size_t i = 0; i < pieces.size(); ++i) {
    const StaticPicture::Piece& p = pieces[i];
    const bool seen = p.max.x >= lo.x && p.min.x <= hi.x && p.max.y >= lo.y && p.min.y <= hi.y;
    if (!seen) continue;
    // With pieces 0, 1 and 3 in view, 3 differs from runEnd = 2, so 0 and 1 are flushed and a new
    // run starts at 3.
    if (i != runEnd) {
      flush();
      run = i;
    }
    runEnd = i + 1;
  }
  flush();
}

void StaticMesh::DrawTo(DrawList& target, Vector2 offset) const {
  if (!picture_ || picture_->pieces.empty()) return;
  // Must come before the next line: AppendTo calls TotalOffset itself, and the target's movement
  // would otherwise count twice.
  if (!target.untinted()) return AppendTo(target, offset);
  offset = TotalOffset(target, offset);
  const Vector2 lo = target.viewMin() - offset, hi = target.viewMax() - offset;
  const StaticPicture& p = *picture_;
  if (p.max.x < lo.x || p.min.x > hi.x || p.max.y < lo.y || p.min.y > hi.y) return;
  target.DrawPicture(picture_, offset);
}

}  // namespace engine
