/*
 * Checks the soft edge a DrawList adds when feathering is on, by looking at the vertices it
 * produces. Solid vertices must sit half a fringe inside the true outline and clear ones half a
 * fringe outside it, under mirrored transforms as well. The pixel density set on the list turns
 * the feather's pixels into the distances expected here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/DrawList.h"

namespace engine {
namespace {

// Fringe vertices (alpha 0) must lie outside the shape and the solid ones inside, whatever the
// transform's handedness.
class FeatherUnder : public ::testing::TestWithParam<Affine2D> {};

TEST_P(FeatherUnder, FringeGoesOutwardsAndFadesToClear) {
  DrawList list;
  list.SetPixelsPerUnit(10);
  list.SetFeather(1);
  list.PushTransform(GetParam());
  list.FillRect({-1, -1}, {1, 1}, Color::Red());
  const Affine2D& t = GetParam();
  // The rectangle's corners in target space give its bounds.
  Vector2 c0 = t.Apply({-1, -1}), c1 = t.Apply({1, 1});
  // A mirror swaps the corners: Scale({-1, 1}) sends (-1, -1) to (1, -1), so the smaller x then
  // comes from c1.
  float minX = std::min(c0.x, c1.x), maxX = std::max(c0.x, c1.x), minY = std::min(c0.y, c1.y),
        maxY = std::max(c0.y, c1.y);
  int solid = 0, clear = 0;
  for (const DrawVertex& v : list.vertices()) {
    bool inside = v.position.x > minX && v.position.x < maxX && v.position.y > minY && v.position.y < maxY;
    if (v.color.a == 0) {
      ++clear;
      EXPECT_FALSE(inside) << v.position.x << "," << v.position.y;
      // One pixel at 10 per unit is 0.1 units, half of it outside, hence 0.05. Taking absolute
      // values works because the rectangle is centred on the origin; Scale({2, -3}) puts these
      // vertices at 2.05 and 3.05.
      EXPECT_NEAR(std::max(std::fabs(v.position.x) - maxX, std::fabs(v.position.y) - maxY), 0.05f, 1e-4);
    } else {
      ++solid;
      EXPECT_TRUE(inside) << v.position.x << "," << v.position.y;
    }
  }
  EXPECT_EQ(solid, 4);
  EXPECT_EQ(clear, 4);
  // Two triangles fill the inside, and four sides take one quad of two triangles each.
  EXPECT_EQ(list.triangleCount(), 2u + 8u);
}

std::string TransformName(const ::testing::TestParamInfo<Affine2D>& info) {
  // Names are picked by position, so they must keep the order of the Values list below, and a new
  // transform needs a name here.
  const char* names[] = {"Identity", "MirroredX", "ScaledMirroredY"};
  return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Transforms, FeatherUnder,
                         ::testing::Values(Affine2D{}, Affine2D::Scale({-1, 1}), Affine2D::Scale({2, -3})),
                         TransformName);

TEST(DrawListFeather, OffByDefaultAndCirclesStayClosed) {
  DrawList list;
  list.SetPixelsPerUnit(50);
  list.FillCircle({0, 0}, 1, Color::White());
  size_t hard = list.triangleCount();
  for (const DrawVertex& v : list.vertices()) EXPECT_EQ(v.color.a, 1.0f);

  DrawList soft;
  soft.SetPixelsPerUnit(50);
  soft.SetFeather(1);
  soft.FillCircle({0, 0}, 1, Color::White());
  // Each rim segment has one triangle in the fill and two more in its fringe quad, which makes
  // three times the hard count.
  EXPECT_EQ(soft.triangleCount(), 3 * hard) << "a fringe quad per rim segment";
  for (const DrawVertex& v : soft.vertices()) {
    // At 50 pixels per unit the fringe is 0.02 units wide, so the radii are 1.01 and 0.99. A solid
    // vertex at the centre has radius 0 and is exempt.
    float r = v.position.Magnitude();
    if (v.color.a == 0) {
      EXPECT_NEAR(r, 1.01f, 1e-3);
    } else if (r > 0) {
      EXPECT_NEAR(r, 0.99f, 1e-3);
    }
  }
}

}  // namespace
}  // namespace engine
