#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

// A finished static mesh in target space, shared with the draw lists that show it: the render
// system keeps it drawn into textures while the same picture (by id) keeps coming.
struct StaticPicture {
  struct Piece {
    std::uint32_t firstVertex, vertexEnd, firstIndex, indexEnd;
    Vector2 min, max;
  };
  std::vector<DrawVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<Piece> pieces;
  Vector2 min{0, 0}, max{0, 0};  // bounds of every piece
  std::uint64_t id = 0;          // new for every recording
};

// Geometry that stays put between frames (ground, cliffs, backdrop layers): tessellated once
// into a private list set up like the target, then either copied into the target each frame
// (leaving out the shapes that fall outside the target's view) or handed to it whole as a
// picture. Text is not kept.
class StaticMesh {
 public:
  // Clears the mesh and returns the list to draw it into: the target's transform, pixel size
  // and feathering, no tint (the target's tint applies when appending). `shift` moves the
  // recording origin: geometry drawn at p lands at transform(p) - shift, so a mesh built in a
  // layer's own space can be moved by a varying offset when appended.
  DrawList& Begin(const DrawList& target, Vector2 shift = {});
  void End();  // splits what was drawn into shapes with their bounds

  // Appends every shape whose bounds, moved by `offset` and by how far the target's transform
  // has moved since the recording, meet the target's view.
  void AppendTo(DrawList& target, Vector2 offset = {}) const;
  // The same moves, but as one picture command when the mesh meets the view; a tinted target
  // gets the triangles instead (a tint on a flattened picture would not blend the same).
  void DrawTo(DrawList& target, Vector2 offset = {}) const;

  // True when the target's rotation and scale, pixel size or feathering no longer match the
  // recording (a move alone is applied when appending).
  bool Stale(const DrawList& target) const;
  void Invalidate() { built_ = false; }
  size_t triangleCount() const { return picture_ ? picture_->indices.size() / 3 : 0; }

 private:
  Vector2 TotalOffset(const DrawList& target, Vector2 offset) const;

  DrawList recorder_;
  std::shared_ptr<StaticPicture> picture_;
  Affine2D transform_;
  float ppu_ = 0, feather_ = 0;
  bool built_ = false;
};

}  // namespace engine
