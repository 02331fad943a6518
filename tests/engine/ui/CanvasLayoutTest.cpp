/*
 * Checks how a canvas turns a window size into a scale and a size in canvas units, and how rects
 * are placed on it from anchors, pivot, position and size. A test sets the window with Screen,
 * builds rects under the root and compares their bounds in canvas units with numbers worked out by
 * hand. Screen can be called again on the same rects, which must then follow the new canvas size.
 * Y grows upwards, so an anchor of (1, 1) is the top right corner.
 */
#include <cmath>

#include "UiFixture.h"

namespace engine::ui_test {
namespace {

// Scale is window pixels per canvas unit, and size is the window divided by it. The match value
// counts only for MatchWidthOrHeight, where 0 follows the width and 1 the height.
struct ScaleCase {
  int w, h;
  CanvasScaleMode mode;
  float match;
  float scale;
  Vector2 size;
};

class CanvasScaling : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaling, FitsTheReferenceResolutionToTheWindow) {
  const ScaleCase& c = GetParam();
  canvas->scaleMode = c.mode;
  canvas->matchWidthOrHeight = c.match;
  Screen(c.w, c.h);
  EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-3f);
  EXPECT_NEAR(canvas->size().x, c.size.x, 0.5f);
  EXPECT_NEAR(canvas->size().y, c.size.y, 0.5f);
  // The canvas covers exactly the window.
  Vector2 corner = canvas->CanvasToScreen(canvas->size());
  EXPECT_NEAR(corner.x, static_cast<float>(c.w), 1e-2f);
  EXPECT_NEAR(corner.y, static_cast<float>(c.h), 1e-2f);
}

// The reference is 1920 x 1080. For 1024 x 768 the ratios are 0.5333 and 0.7111; Expand takes the
// smaller, so the height grows to 768 / 0.5333 = 1440. Shrink takes the larger: 2560 / 1920 =
// 1.3333 leaves 1080 / 1.3333 = 810 units of height. Match 0.5 blends the two as powers,
// 1.3333^0.5 x 1^0.5 = 1.1547.
INSTANTIATE_TEST_SUITE_P(
    Windows, CanvasScaling,
    ::testing::Values(ScaleCase{1280, 720, CanvasScaleMode::Expand, 0, 2.0f / 3, {1920, 1080}},
                      ScaleCase{2560, 1080, CanvasScaleMode::Expand, 0, 1, {2560, 1080}},       // 21:9 phone
                      ScaleCase{1024, 768, CanvasScaleMode::Expand, 0, 0.5333f, {1920, 1440}},  // 4:3 tablet
                      ScaleCase{3840, 2160, CanvasScaleMode::Expand, 0, 2, {1920, 1080}},
                      ScaleCase{2560, 1080, CanvasScaleMode::Shrink, 0, 1.3333f, {1920, 810}},
                      ScaleCase{1024, 768, CanvasScaleMode::MatchWidthOrHeight, 1, 0.7111f, {1440, 1080}},
                      ScaleCase{2560, 1080, CanvasScaleMode::MatchWidthOrHeight, 0.5f, 1.1547f, {2217, 935.3f}},
                      ScaleCase{2560, 1080, CanvasScaleMode::ConstantPixelSize, 0, 1, {2560, 1080}}));

// At 1280 x 720 a unit is 2/3 of a pixel, so 640 px is 960 units and 900 units is 600 px.
TEST_F(UiFixture, ScreenAndCanvasPointsMapBothWays) {
  Screen(1280, 720);
  Vector2 c = canvas->ScreenToCanvas({640, 360});
  EXPECT_NEAR(c.x, 960, 1e-3f);
  EXPECT_NEAR(c.y, 540, 1e-3f);
  Vector2 back = canvas->CanvasToScreen({300, 900});
  EXPECT_NEAR(back.x, 200, 1e-3f);
  EXPECT_NEAR(back.y, 600, 1e-3f);

  Screen(1024, 768);  // 4:3: 1920 x 1440 units
  c = canvas->ScreenToCanvas({1024, 768});
  EXPECT_NEAR(c.x, 1920, 0.01f);
  EXPECT_NEAR(c.y, 1440, 0.01f);
}

// The name also ends up in the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct LayoutCase {
  const char* name;
  UiLayout layout;
  Rect expected;  // canvas units on a 1920 x 1080 canvas
};

class RectLayout : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

// Gives the upright box around the rect, so for a turned rect it is the bounds and not the rect
// itself.
Rect CanvasRect(const RectTransform& rt) { return uigeom::TransformBounds(rt.LocalToCanvas(), rt.rect()); }

void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.min.x, want.min.x, 0.01f);
  EXPECT_NEAR(got.min.y, want.min.y, 0.01f);
  EXPECT_NEAR(got.max.x, want.max.x, 0.01f);
  EXPECT_NEAR(got.max.y, want.max.y, 0.01f);
}

TEST_P(RectLayout, PlacesTheRectFromAnchorsPivotPositionAndSize) {
  Screen(1920, 1080);
  RectTransform* rt = ui::MakeRect(*root, GetParam().name, GetParam().layout);
  ExpectRect(CanvasRect(*rt), GetParam().expected);
  // The canvas walk agrees with the per-object query.
  int seen = 0;
  // The count matters: a walk that visited nothing would pass every check inside. One visit also
  // shows that the root itself is not handed out.
  canvas->Walk([&](const UiNode& n) {
    ++seen;
    ExpectRect(uigeom::TransformBounds(n.toCanvas, n.localRect), GetParam().expected);
    return true;
  });
  EXPECT_EQ(seen, 1);
}

// Where the anchors coincide, the size is used as given: the top right box ends at 1920 - 40 =
// 1880 and starts 160 before it. Where they are apart, the size is added to the span between them:
// fillInset is 1920 - 100 = 1820 wide and so runs from 50 to 1870. For middleHalf the span is
// 480..1440, and the position shifts it by 10.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayout,
    ::testing::Values(
        LayoutCase{"centred", UiLayout::Center({200, 100}), {{860, 490}, {1060, 590}}},
        LayoutCase{"topRightCorner", UiLayout::At({1, 1}, {-40, -40}, {160, 160}), {{1720, 880}, {1880, 1040}}},
        LayoutCase{"bottomLeftCorner", UiLayout::At({0, 0}, {20, 30}, {100, 50}), {{20, 30}, {120, 80}}},
        LayoutCase{"fillInset", UiLayout::Stretch({0, 0}, {1, 1}, {-100, -60}), {{50, 30}, {1870, 1050}}},
        LayoutCase{"bottomBand", UiLayout{{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 120}}, {{20, 10}, {1900, 130}}},
        LayoutCase{
            "pivotTopLeft", UiLayout{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {}, {200, 100}}, {{960, 440}, {1160, 540}}},
        LayoutCase{"middleHalf",
                   UiLayout::Stretch({0.25f, 0.5f}, {0.75f, 0.5f}, {0, 80}, {10, 0}),
                   {{490, 500}, {1450, 580}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, CornerAnchoredBoxFollowsTheCornerOnAWiderScreen) {
  // Made before the window size is set, so its place has to be worked out from the current canvas
  // and not kept from creation.
  RectTransform* rt = ui::MakeRect(*root, "pause", UiLayout::At({1, 1}, {-40, -40}, {160, 160}));
  Screen(2560, 1080);
  ExpectRect(CanvasRect(*rt), {{2360, 880}, {2520, 1040}});
  Screen(1024, 768);  // 1920 x 1440 units: the box rises with the top edge
  ExpectRect(CanvasRect(*rt), {{1720, 1240}, {1880, 1400}});
}

TEST_F(UiFixture, ChildrenAreLaidOutInsideTheirParent) {
  Screen(1920, 1080);
  // The pivot is the bottom left corner, so the panel covers 960..1360 by 540..940, and the
  // child's right edge is at 1360 - 10 = 1350.
  RectTransform* parent = ui::MakeRect(*root, "panel", UiLayout{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {}, {400, 400}});
  RectTransform* child = ui::MakeRect(parent->gameObject(), "close", UiLayout::At({1, 1}, {-10, -10}, {50, 50}));
  ExpectRect(CanvasRect(*child), {{1300, 880}, {1350, 930}});
  // Moving the parent moves the child; the anchored position is the local position.
  parent->SetAnchoredPosition({-100, 0});
  EXPECT_EQ(parent->transform().localPosition(), (Vector3{-100, 0, 0}));
  ExpectRect(CanvasRect(*child), {{1200, 880}, {1250, 930}});
}

// The pivot is the middle, (960, 540). Half scale gives 100 x 50 about it, and a quarter turn
// swaps the sides to 100 x 200. After the turn local x points up, so a point 80 above the pivot is
// (80, 0).
TEST_F(UiFixture, LocalScaleAndRotationTurnAboutThePivot) {
  Screen(1920, 1080);
  RectTransform* rt = ui::MakeRect(*root, "button", UiLayout::Center({200, 100}));
  rt->transform().SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect(CanvasRect(*rt), {{910, 515}, {1010, 565}});
  rt->transform().SetLocalScale({1, 1, 1});
  rt->transform().SetLocalRotation(90);
  ExpectRect(CanvasRect(*rt), {{910, 440}, {1010, 640}});
  // A point picked on screen lands in the rotated local frame.
  Vector2 local = rt->ScreenToLocal({960, 620});
  EXPECT_NEAR(local.x, 80, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
}

TEST_F(UiFixture, SetSizeKeepsStretchedAnchors) {
  Screen(1920, 1080);
  RectTransform* rt = ui::MakeRect(*root, "bar", UiLayout::Stretch({0.25f, 0.5f}, {0.75f, 0.5f}));
  rt->SetSize({1000, 40});
  // The anchors already span half of 1920, that is 960, so only the remaining 40 goes into
  // sizeDelta. Vertically they coincide, and the delta is the full height.
  EXPECT_NEAR(rt->sizeDelta.x, 40, 1e-3f);
  EXPECT_NEAR(rt->size().x, 1000, 1e-3f);
  EXPECT_NEAR(rt->size().y, 40, 1e-3f);
}

TEST_F(UiFixture, InactiveObjectsAreNotWalkedNorTheirChildren) {
  RectTransform* panel = ui::MakeRect(*root, "panel", UiLayout::Fill());
  ui::MakeRect(panel->gameObject(), "inner", UiLayout::Fill());
  ui::MakeRect(*root, "hud", UiLayout::Fill());
  panel->gameObject().SetActive(false);
  std::vector<std::string> names;
  canvas->Walk([&](const UiNode& n) {
    names.push_back(n.object->name);
    return true;
  });
  EXPECT_EQ(names, (std::vector<std::string>{"hud"}));
}

}  // namespace
}  // namespace engine::ui_test
