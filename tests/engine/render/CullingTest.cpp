#include <gtest/gtest.h>

#include <string>

#include "engine/render/Shapes.h"
#include "support/HeadlessScene.h"

namespace engine {
namespace {

using inkblade::test::HeadlessScene;

struct EdgeCase {
  const char* name;
  Vector2 outward;  // from the view's middle towards the edge under test
  float pixels;     // how far the circle's near side lies past that edge (< 0: inside)
  bool drawn;
};

class AtTheViewEdge : public ::testing::TestWithParam<EdgeCase> {};

// 320x180 at orthographic size 5: 18 pixels a unit, the view 17.8 by 10 units. A circle
// reaching two pixels into the view must be drawn (and show on the border pixels); one whose
// box stays well outside is skipped.
TEST_P(AtTheViewEdge, OnlyRenderersMissingTheViewAreSkipped) {
  const EdgeCase& c = GetParam();
  HeadlessScene s(320, 180);
  const float ppu = 18, radius = 0.5f;
  const Vector2 half{160 / ppu, 90 / ppu};
  const float reach = std::abs(c.outward.x) > 0 ? half.x : half.y;
  auto* circle = s.app.CreateObject("circle")->AddComponent<CircleRenderer>();
  circle->radius = radius;
  circle->fillColor = Color::Rgb(0xff0000);
  const Vector2 at = c.outward * (reach + radius + c.pixels / ppu);
  circle->transform().SetPosition({at.x, at.y, 0});
  s.Frame();
  EXPECT_EQ(s.render.stats().renderers, c.drawn ? 1u : 0u);
  EXPECT_EQ(s.render.stats().culled, c.drawn ? 0u : 1u);
  if (c.drawn) {
    // The border pixel nearest the circle's middle.
    const int x = c.outward.x > 0 ? 319 : c.outward.x < 0 ? 0 : 160;
    const int y = c.outward.y > 0 ? 0 : c.outward.y < 0 ? 179 : 90;
    EXPECT_EQ(s.Pixel(x, y), 0xff0000u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sides, AtTheViewEdge,
    ::testing::Values(EdgeCase{"RightInside", {1, 0}, -2, true}, EdgeCase{"RightOutside", {1, 0}, 8, false},
                      EdgeCase{"LeftInside", {-1, 0}, -2, true}, EdgeCase{"LeftOutside", {-1, 0}, 8, false},
                      EdgeCase{"TopInside", {0, 1}, -2, true}, EdgeCase{"TopOutside", {0, 1}, 8, false},
                      EdgeCase{"BottomInside", {0, -1}, -2, true}, EdgeCase{"BottomOutside", {0, -1}, 8, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Renderers that cannot tell their box are always drawn, wherever they are.
TEST(Culling, RenderersWithoutBoundsAreAlwaysDrawn) {
  HeadlessScene s(320, 180);
  s.AddSwatch(Color::Rgb(0x00ff00), {100, 100});
  s.Frame();
  EXPECT_EQ(s.render.stats().renderers, 1u);
  EXPECT_EQ(s.render.stats().culled, 0u);
}

}  // namespace
}  // namespace engine
