/*
 * Checks that shapes hidden under an opaque outline are left out of a DrawList and that nothing
 * else is. Cover's point test comes first, then rectangles filled against one square cover, judged
 * by triangle counts, and last the command runs around a hidden shape. Covers affect the fills
 * made between SetCovers and ClearCovers, so the order of those calls decides what each count
 * means.
 */
#include <gtest/gtest.h>

#include "engine/render/Cover.h"
#include "engine/render/DrawList.h"

namespace engine {
namespace {

// The square [-1, 1]^2, owned by 7.
Cover Square(bool clockwise) {
  // Both arrays hold the same four corners in opposite order, so the two covers must answer alike.
  Vector2 ccw[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  Vector2 cw[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
  return Cover::FromPoints(clockwise ? cw : ccw, 7);
}

TEST(Cover, HoldsPointsWithRoomToSpareWhateverTheWinding) {
  for (bool clockwise : {false, true}) {
    const Cover c = Square(clockwise);
    EXPECT_TRUE(c.Contains({0, 0}, 0.5f));
    EXPECT_TRUE(c.Contains({0.85f, -0.85f}, 0.1f));
    // At x 0.95 only 0.05 is left to the edge, less than the 0.1 asked for; the point at 0.85
    // above has 0.15 and passes.
    EXPECT_FALSE(c.Contains({0.95f, 0}, 0.1f)) << "too near the edge for the margin";
    EXPECT_FALSE(c.Contains({0, 1.5f}, 0));
  }
  Vector2 line[3] = {{0, 0}, {1, 1}, {2, 2}};
  EXPECT_FALSE(Cover::FromPoints(line, 0).Contains({1, 1}, 0)) << "a flat outline covers nothing";
}

struct CoverCase {
  const char* name;
  Vector2 min, max;  // a rectangle drawn over the square cover
  float feather;
  int self;  // the owner being drawn: its own covers do not count
  // What remains after hiding: a full rectangle is 2 triangles, plus 8 for its four fringe quads
  // when feathered.
  size_t triangles;
};

class UnderCover : public ::testing::TestWithParam<CoverCase> {};

// At 10 pixels per unit and a 1-pixel fringe, a cover must hold a point 0.2 units in.
TEST_P(UnderCover, LeavesOutWhatItHides) {
  const CoverCase& c = GetParam();
  const Cover cover = Square(false);
  DrawList list;
  list.SetPixelsPerUnit(10);
  list.SetFeather(c.feather);
  list.SetCovers({&cover, 1}, c.self);
  list.FillRect(c.min, c.max, Color::Red());
  EXPECT_EQ(list.triangleCount(), c.triangles);
  if (c.triangles == 0) {
    EXPECT_TRUE(list.vertices().empty()) << "a hidden shape leaves nothing behind";
  }
  list.ClearCovers();
  list.FillRect(c.min, c.max, Color::Red());
  // The list is not emptied in between, so the second fill adds to the first: Straddling goes from
  // 8 to 18.
  EXPECT_EQ(list.triangleCount(), c.triangles + (c.feather > 0 ? 10u : 2u)) << "cleared covers hide nothing";
}

// An owner of -1 matches no cover here, while 7 is the square's own, so OwnCover keeps all 10
// triangles although it has Inside's rectangle. NearTheEdge keeps them too, because a corner at
// 0.95 has less than the 0.2 units of room needed.
INSTANTIATE_TEST_SUITE_P(Rectangles, UnderCover,
                         ::testing::Values(CoverCase{"Inside", {-0.5f, -0.5f}, {0.5f, 0.5f}, 1, -1, 0},
                                           // Only the left edge lies under the cover: three of four fringe quads.
                                           CoverCase{"Straddling", {0.5f, -0.5f}, {2, 0.5f}, 1, -1, 2 + 6},
                                           CoverCase{"Outside", {3, 3}, {4, 4}, 1, -1, 10},
                                           CoverCase{"NearTheEdge", {-0.95f, -0.95f}, {0.95f, 0.95f}, 1, -1, 10},
                                           CoverCase{"OwnCover", {-0.5f, -0.5f}, {0.5f, 0.5f}, 1, 7, 10},
                                           CoverCase{"InsideHardEdges", {-0.5f, -0.5f}, {0.5f, 0.5f}, 0, -1, 0},
                                           CoverCase{"StraddlingHardEdges", {0.5f, -0.5f}, {2, 0.5f}, 0, -1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawList, HiddenShapeBetweenOthersKeepsTheirRunsIntact) {
  const Cover cover = Square(false);
  DrawList list;
  list.SetPixelsPerUnit(10);
  list.SetFeather(1);
  list.FillRect({3, 3}, {4, 4}, Color::Red());
  list.SetCovers({&cover, 1});
  list.FillCircle({0, 0}, 0.3f, Color::White());
  list.ClearCovers();
  list.Text("hi", {0, 0}, 1, Color::White());
  list.FillRect({5, 5}, {6, 6}, Color::Red());
  ASSERT_EQ(list.commands().size(), 3u);
  // One feathered rectangle is 10 triangles, or 30 indices. The hidden circle adds none, and the
  // text takes none either, so the last rectangle starts at index 30.
  EXPECT_EQ(list.commands()[0].count, 30u);
  EXPECT_EQ(list.commands()[2].first, 30u);
  // An index left behind by the dropped circle could point past the end of the vertices.
  for (std::uint32_t i : list.indices()) EXPECT_LT(i, list.vertices().size());
}

}  // namespace
}  // namespace engine
