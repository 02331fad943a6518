#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Cover.h"

namespace engine {

// 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static Affine2D Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2D Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine2D Rotate(float degrees);
  static Affine2D TRS(Vector2 t, float degrees, Vector2 s);
  Affine2D operator*(const Affine2D& o) const;  // this after o
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  float UniformScale() const;  // average length of the two axes
  bool Mirrors() const { return a * d - b * c < 0; }
};

struct StaticPicture;

enum class TextAlign { Left, Center, Right };

struct DrawVertex {
  Vector2 position;  // in the list's target space (world units or canvas units)
  Color color;
};

struct TextItem {
  std::string text;
  Affine2D transform;  // places the text's anchor at the origin
  float size;          // line height in target units before the transform
  Color color;
  TextAlign align;
  Color outline = Color::Clear();  // drawn under the glyphs when its alpha is above zero
};

// A kept static mesh drawn whole, moved by `offset` in target space.
struct PictureItem {
  std::shared_ptr<const StaticPicture> picture;
  Vector2 offset;
};

// One draw in submission order: a run of indexed triangles, a text item or a picture.
struct DrawCommand {
  enum class Kind : std::uint8_t { Triangles, Text, Picture } kind;
  std::uint32_t first;  // first index (Triangles), text item (Text) or picture (Picture)
  std::uint32_t count;  // index count (Triangles)
};

// Records shapes as coloured, indexed triangles plus text items, under a transform and tint
// stack. Knows nothing of SDL: the render system turns it into SDL_RenderGeometry calls, and
// tests can read the triangles directly.
class DrawList {
 public:
  void Clear();

  void FillTriangle(Vector2 p0, Vector2 p1, Vector2 p2, Color color);
  void FillConvex(std::span<const Vector2> points, Color color);
  void FillPolygon(std::span<const Vector2> points, Color color);  // simple polygon, any winding
  void FillRect(Vector2 min, Vector2 max, Color color);
  void FillRectGradient(Vector2 min, Vector2 max, Color bottom, Color top);
  void FillRoundedRect(Vector2 min, Vector2 max, float radius, Color color);
  void FillCircle(Vector2 center, float radius, Color color);
  void FillEllipse(Vector2 center, Vector2 radii, Color color);
  // Annular sector from startDeg sweeping sweepDeg counter-clockwise (inner 0 gives a pie).
  void FillArc(Vector2 center, float inner, float outer, float startDeg, float sweepDeg, Color color);
  void StrokeLine(Vector2 a, Vector2 b, float width, Color color);  // round caps
  // Tapered stroke: width and colour blend from a to b, round caps.
  void StrokeLineTapered(Vector2 a, Vector2 b, float widthA, float widthB, Color color);
  void StrokePolyline(std::span<const Vector2> points, float width, Color color, bool closed);  // round joins
  void StrokeCircle(Vector2 center, float radius, float width, Color color);
  void StrokeRoundedRect(Vector2 min, Vector2 max, float radius, float width, Color color);
  // The anchor is the middle of the line's height; align says where it sits horizontally.
  void Text(std::string_view text, Vector2 anchor, float size, Color color, TextAlign align = TextAlign::Center);
  void TextOutlined(std::string_view text, Vector2 anchor, float size, Color color, Color outline,
                    TextAlign align = TextAlign::Center);

  void PushTransform(const Affine2D& t);  // applied before the current transform
  void PopTransform();
  const Affine2D& transform() const { return transforms_.back(); }
  void PushTint(Color c);  // multiplies every colour drawn until popped
  void PopTint();
  // Blends every colour drawn until popped toward white by `amount` (0..1), alpha kept: a
  // struck figure's flash. Nested flashes keep the strongest.
  void PushFlash(float amount);
  void PopFlash();
  float flash() const { return flashes_.back(); }
  bool untinted() const { return tints_.back() == Color::White() && flashes_.back() <= 0; }
  Color tint() const { return tints_.back(); }

  // Regions that end up opaque over what is drawn next (see Cover): filled shapes leave out
  // the fringe edges inside one and are left out wholly when inside one. Covers of `self`'s
  // owner are ignored. The span must stay valid until cleared.
  void SetCovers(std::span<const Cover> covers, int self = -1) {
    covers_ = covers;
    coverSelf_ = self;
  }
  void ClearCovers() { SetCovers({}); }

  // Target units to pixels, so curves get enough segments and no more.
  void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Width in pixels of a transparent fringe fading the edges of filled shapes (0 = hard edges).
  void SetFeather(float pixels) { featherPixels_ = pixels; }
  float feather() const { return featherPixels_; }
  // The target-space box in view; static meshes leave out what lies outside it.
  void SetView(Vector2 min, Vector2 max) {
    viewMin_ = min;
    viewMax_ = max;
  }
  Vector2 viewMin() const { return viewMin_; }
  Vector2 viewMax() const { return viewMax_; }

  // Appends triangles already in target space, moved by `offset`, under the current tint
  // (not the transform). Their indices count from `firstVertex`.
  void AppendTriangles(std::span<const DrawVertex> vertices, std::span<const std::uint32_t> indices,
                       std::uint32_t firstVertex, Vector2 offset);

  // A static mesh kept whole (see StaticMesh::DrawTo); its triangles are not in this list.
  void DrawPicture(std::shared_ptr<const StaticPicture> picture, Vector2 offset);
  // Appends a mesh made in the current transform's source space (indices from 0) under the
  // transform and tint, each vertex colour multiplied by `color`: a shape tessellated once and
  // placed many times.
  void AppendMesh(std::span<const DrawVertex> vertices, std::span<const std::uint32_t> indices, Color color);

  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<DrawCommand>& commands() const { return commands_; }
  const std::vector<TextItem>& texts() const { return texts_; }
  const std::vector<PictureItem>& pictures() const { return pictures_; }
  size_t triangleCount() const { return indices_.size() / 3; }

 private:
  std::uint32_t AddVertex(Vector2 local, Color color);
  std::uint32_t AddVertices(std::span<const Vector2> local, Color color);  // the first one's index
  void AddIndices(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    std::uint32_t* out = GrowIndices(3);
    out[0] = a;
    out[1] = b;
    out[2] = c;
  }
  std::uint32_t* GrowIndices(std::uint32_t n);  // room for n more indices in the last triangle run
  void TrimIndices(std::uint32_t end);          // drops indices from `end` on, all in the last run
  void FanFromCenter(Vector2 center, std::span<const Vector2> ring, Color color, bool closed);
  // Ends a filled shape whose vertices start at vertexStart and indices at indexStart, with its
  // outline the `count` vertices from `first`: drops it when covered, else feathers what shows.
  void FinishShape(std::uint32_t vertexStart, std::uint32_t indexStart, std::uint32_t first, std::uint32_t count);
  enum class CoverState : std::uint8_t { Clear, Partly, Hidden };  // Partly: coverMasks_ say which edges
  CoverState CoverMasks(std::uint32_t first, std::uint32_t count);
  void Feather(std::uint32_t first, std::uint32_t count, const std::uint64_t* hidden);
  void FeatherBand(std::uint32_t first, std::uint32_t pairs, bool closed);
  int Segments(float radius, float sweepDeg) const;
  Color Tinted(Color c) const;
  Color Flashed(Color c) const;

  std::vector<DrawVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<DrawCommand> commands_;
  std::vector<TextItem> texts_;
  std::vector<PictureItem> pictures_;
  // Sized, not brace-initialised: g++ 12 falsely warns (-Wmaybe-uninitialized) about the
  // initializer list's backing array wherever the constructor is inlined.
  std::vector<Affine2D> transforms_ = std::vector<Affine2D>(1);
  std::vector<Color> tints_ = std::vector<Color>(1, Color::White());
  std::vector<float> flashes_ = std::vector<float>(1, 0.0f);
  std::vector<Vector2> scratch_;
  std::vector<std::uint32_t> polygonScratch_;
  std::vector<Vector2> featherScratch_;
  std::vector<std::uint64_t> coverMasks_;      // per outline vertex: the covers it lies inside
  std::vector<const Cover*> coverCandidates_;  // covers meeting the shape's bounds
  std::span<const Cover> covers_;
  int coverSelf_ = -1;
  float pixelsPerUnit_ = 100;
  float featherPixels_ = 0;
  Vector2 viewMin_{-1e30f, -1e30f}, viewMax_{1e30f, 1e30f};
};

}  // namespace engine
