/*
 * Checks that shapes recorded once into a mesh and replayed into a draw list come out as if drawn
 * there directly. A mesh is recorded between Begin and End against a list that supplies scale,
 * feather and transform, and is then either copied in as triangles with AppendTo or handed over
 * whole as a picture with DrawTo. Most checks draw the same row of shapes directly into a second
 * list with equal setup and compare the two. The rest cover which shapes the view lets through and
 * which changes to the list make a recording stale.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/StaticMesh.h"

namespace engine {
namespace {

// Three shapes side by side along x, feathered, under a transform: what a level renderer keeps.
void DrawRow(DrawList& list) {
  list.FillRect({0, 0}, {1, 1}, Color::Red());
  list.FillCircle({5, 0.5f}, 0.5f, Color::Rgb(0x00ff00));
  list.StrokeRoundedRect({10, 0}, {11, 1}, 0.2f, 0.1f, Color::Rgb(0x0000ff));
}

// The transform stays pushed, so whatever a test draws afterwards is moved by (3, -2). The row's x
// 0..11 becomes 3..14 and its y 0..1 becomes -2..-1, which the view cases below count on.
DrawList Target() {
  DrawList list;
  list.SetPixelsPerUnit(20);
  list.SetFeather(1);
  list.PushTransform(Affine2D::TRS({3, -2}, 0, {1, 1}));
  return list;
}

// Looks positions up through the indices, so two lists compare equal even when their vertices are
// numbered from different starts.
std::vector<Vector2> Triangles(const DrawList& list) {
  std::vector<Vector2> out;
  for (std::uint32_t i : list.indices()) out.push_back(list.vertices()[i].position);
  return out;
}

TEST(StaticMesh, AppendsTheSameTrianglesAsDrawingDirectlyUnderTheTint) {
  DrawList direct = Target(), cached = Target();
  direct.PushTint(Color{0.5f, 1, 1, 0.5f});
  DrawRow(direct);
  StaticMesh mesh;
  DrawRow(mesh.Begin(cached));
  mesh.End();
  // Pushed only after the recording is finished, so the halved colours checked below must come
  // from appending.
  cached.PushTint(Color{0.5f, 1, 1, 0.5f});
  // This also makes the first free vertex number non-zero; indices copied without a shift would
  // point into this square.
  cached.FillRect({-5, -5}, {-4, -4}, Color::White());  // something already in the list
  const size_t before = cached.indices().size();
  mesh.AppendTo(cached);
  mesh.AppendTo(cached);  // twice: the second copy counts from its own vertices
  ASSERT_EQ(cached.indices().size(), before + 2 * direct.indices().size());
  std::vector<Vector2> all = Triangles(cached), want = Triangles(direct);
  for (size_t copy = 0; copy < 2; ++copy)
    for (size_t i = 0; i < want.size(); ++i)
      ASSERT_EQ(all[before + copy * want.size() + i], want[i]) << copy << " " << i;
  // The first index belongs to the red square: red 1 times 0.5 and alpha 1 times 0.5.
  const DrawVertex& red = cached.vertices()[cached.indices()[before]];
  EXPECT_FLOAT_EQ(red.color.r, 0.5f);
  EXPECT_FLOAT_EQ(red.color.a, 0.5f);
  EXPECT_EQ(cached.commands().size(), 1u) << "one run of triangles";
}

TEST(StaticMesh, LeavesOutShapesOutsideTheViewAndMovesByTheOffset) {
  DrawList all = Target();
  StaticMesh mesh;
  DrawRow(mesh.Begin(all));
  mesh.End();
  // In target space the square spans x 3..4, the circle 7.5..8.5 and the outline 13..14. A view of
  // 9..12 falls in a gap and gets nothing, and with offset 95 the circle lies at 102.5..103.5,
  // around the narrow view. A view from y 5 up misses the whole row.
  struct Case {
    Vector2 min, max, offset;
    std::vector<int> shapes;  // which of the row's three shapes should come through
  };
  // The row sits at x 3..14 in target space (the transform moves it by 3).
  const Case cases[] = {{{0, -10}, {20, 10}, {}, {0, 1, 2}},         {{6.5f, -10}, {9, 10}, {}, {1}},
                        {{13.5f, -10}, {30, 10}, {}, {2}},           {{9, -10}, {12, 10}, {}, {}},
                        {{102.8f, -10}, {103.2f, 10}, {95, 0}, {1}}, {{0, 5}, {20, 10}, {}, {}}};
  // Index counts of each shape drawn alone, so the expected sums don't depend on how finely a
  // shape is cut.
  std::vector<size_t> sizes;
  for (int s = 0; s < 3; ++s) {
    DrawList one = Target();
    if (s == 0) one.FillRect({0, 0}, {1, 1}, Color::Red());
    if (s == 1) one.FillCircle({5, 0.5f}, 0.5f, Color::Rgb(0x00ff00));
    if (s == 2) one.StrokeRoundedRect({10, 0}, {11, 1}, 0.2f, 0.1f, Color::Rgb(0x0000ff));
    sizes.push_back(one.indices().size());
  }
  for (const Case& c : cases) {
    DrawList list = Target();
    list.SetView(c.min, c.max);
    mesh.AppendTo(list, c.offset);
    size_t want = 0;
    for (int s : c.shapes) want += sizes[static_cast<size_t>(s)];
    EXPECT_EQ(list.indices().size(), want) << c.min.x << ".." << c.max.x;
    // Shapes come through whole, so one may stick out of the view a little. A forgotten offset
    // would leave the circle near x 8, far below the limit.
    for (const DrawVertex& v : list.vertices()) EXPECT_GE(v.position.x, c.min.x - 1.5f);
  }
}

TEST(StaticMesh, FollowsTheTargetWhenItMoves) {
  DrawList at = Target();
  StaticMesh mesh;
  DrawRow(mesh.Begin(at));
  mesh.End();
  DrawList moved = Target(), direct = Target();
  moved.PushTransform(Affine2D::Translate({0.5f, 2}));
  direct.PushTransform(Affine2D::Translate({0.5f, 2}));
  mesh.AppendTo(moved);
  DrawRow(direct);
  std::vector<Vector2> got = Triangles(moved), want = Triangles(direct);
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    // Near, not equal: moving recorded positions may round differently from transforming the
    // shapes in one go.
    EXPECT_NEAR(got[i].x, want[i].x, 1e-4f) << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-4f) << i;
  }
}

TEST(StaticMesh, HandsItselfOverAsOnePictureMovedLikeItsTriangles) {
  DrawList at = Target();
  StaticMesh mesh;
  DrawRow(mesh.Begin(at));
  mesh.End();
  // The list's extra move and the caller's offset add up: (0.5, 2) and (1, 0) must give (1.5, 2).
  // A view from x 14.5 misses the row until offset 5 carries it to 8..19.
  struct Case {
    Vector2 viewMin, viewMax, move, offset;
    bool shown;
  };
  // The row covers x 3..14 (and the fringes) in target space.
  const Case cases[] = {{{0, -10}, {20, 10}, {}, {}, true},
                        {{0, -10}, {20, 10}, {0.5f, 2}, {1, 0}, true},
                        {{14.5f, -10}, {30, 10}, {}, {}, false},
                        {{14.5f, -10}, {30, 10}, {}, {5, 0}, true},
                        {{0, 5}, {20, 10}, {}, {}, false}};
  DrawList direct = Target();
  DrawRow(direct);
  // Zero means no picture seen yet, so the first shown case only stores its id.
  std::uint64_t id = 0;
  for (const Case& c : cases) {
    DrawList list = Target();
    list.PushTransform(Affine2D::Translate(c.move));
    list.SetView(c.viewMin, c.viewMax);
    mesh.DrawTo(list, c.offset);
    EXPECT_EQ(list.triangleCount(), 0u);
    ASSERT_EQ(list.pictures().size(), c.shown ? 1u : 0u) << c.viewMin.x << " " << c.offset.x;
    if (!c.shown) continue;
    const PictureItem& item = list.pictures()[0];
    EXPECT_EQ(item.offset.x, c.offset.x + c.move.x);
    EXPECT_EQ(item.offset.y, c.offset.y + c.move.y);
    EXPECT_EQ(item.picture->indices.size(), direct.indices().size()) << "all of it, whatever is in view";
    if (id) {
      EXPECT_EQ(item.picture->id, id) << "the same picture while the mesh stands";
    }
    id = item.picture->id;
  }
  // A rebuilt mesh is a new picture: whatever was kept of the old one must not be shown.
  DrawRow(mesh.Begin(at));
  mesh.End();
  DrawList list = Target();
  mesh.DrawTo(list);
  ASSERT_EQ(list.pictures().size(), 1u);
  EXPECT_NE(list.pictures()[0].picture->id, id);
}

TEST(StaticMesh, IsStaleWhenTheTargetsSetupChanges) {
  DrawList list = Target();
  StaticMesh mesh;
  EXPECT_TRUE(mesh.Stale(list)) << "never built";
  DrawRow(mesh.Begin(list));
  EXPECT_TRUE(mesh.Stale(list)) << "not finished";
  mesh.End();
  EXPECT_FALSE(mesh.Stale(list));
  // Each setting is put back before the next one changes, so every check sees a single difference.
  list.SetFeather(0);
  EXPECT_TRUE(mesh.Stale(list));
  list.SetFeather(1);
  list.SetPixelsPerUnit(40);
  EXPECT_TRUE(mesh.Stale(list));
  list.SetPixelsPerUnit(20);
  // Unlike a move, a scale can't be made up for by shifting the recorded positions.
  list.PushTransform(Affine2D::Scale({2, 2}));
  EXPECT_TRUE(mesh.Stale(list));
  list.PopTransform();
  list.PushTransform(Affine2D::Translate({0.5f, 0}));
  EXPECT_FALSE(mesh.Stale(list)) << "a move is applied when appending";
  list.PopTransform();
  // The list matches the recording again here, so only the call itself can make the mesh stale.
  mesh.Invalidate();
  EXPECT_TRUE(mesh.Stale(list));
}

}  // namespace
}  // namespace engine
