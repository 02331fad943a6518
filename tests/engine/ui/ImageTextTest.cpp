/*
 * Checks what images and texts put into a draw list: partly filled shapes, shadows and outlines,
 * icons, text placement and the tint of buttons. Most tests skip the canvas and call DrawGraphic
 * on a lone component with a rect of their own, then judge the result by area, bounds, colour or
 * order in the list. The last two draw through the canvas, where scaling to pixels and the tint of
 * a whole subtree come in. Many expectations read vertices by number, so they depend on shapes
 * being emitted back to front.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Text.h"

namespace engine::ui_test {
namespace {

constexpr float kPi = 3.14159265f;

// Draws one image face (no shadow, lip or outline) into a fresh list at 1 px per unit.
float FaceArea(Image& img, const Rect& r, DrawList& list) {
  // Lists are reused between calls, so without this the earlier shape would be counted again. The
  // new triangles stay in the list, and callers go on to take their bounds.
  list.Clear();
  list.SetPixelsPerUnit(1);
  img.DrawGraphic(list, r);
  return uigeom::TriangleArea(list);
}

// Starts inside out so that the first vertex sets both corners. A list without vertices gives that
// inverted rect back, and texts are not counted.
Rect Bounds(const DrawList& list) {
  Rect b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (auto& v : list.vertices()) {
    b.min = {std::min(b.min.x, v.position.x), std::min(b.min.y, v.position.y)};
    b.max = {std::max(b.max.x, v.position.x), std::max(b.max.y, v.position.y)};
  }
  return b;
}

// The amount may lie outside 0..1 to test the limits. The share is measured against the same shape
// unfilled, so it needs no formula for pills or rings.
struct FillCase {
  const char* name;
  SpriteShape shape;
  FillMethod method;
  FillOrigin origin;
  float amount;
  float areaShare;  // of the full shape
};

class ImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFill, CoversTheFilledShareOfTheShape) {
  const FillCase& c = GetParam();
  App app;
  GameObject* obj = app.CreateObject("img");
  Image* img = obj->AddComponent<Image>();
  img->sprite = {c.shape, 30, 0.2f, Icon::None};
  const Rect r{{-200, -50}, {200, 50}};
  DrawList list;
  // Measured before a fill method is set, which makes it the whole shape.
  float full = FaceArea(*img, r, list);
  ASSERT_GT(full, 0);
  img->fillMethod = c.method;
  img->fillOrigin = c.origin;
  img->fillAmount = c.amount;
  float area = FaceArea(*img, r, list);
  EXPECT_NEAR(area / full, c.areaShare, 0.01f);
  // A zero area could still hide flat slivers, so an empty fill must give no triangles at all.
  if (c.amount <= 0) {
    EXPECT_EQ(list.triangleCount(), 0u);
  }
}

// An amount of 1.7 must count as 1. For the shapes with round ends the cases use a half, where
// symmetry makes the area share equal the amount; a quarter of a rounded bar's length would hold
// less than a quarter of its area.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ImageFill,
    ::testing::Values(
        FillCase{"rectEmpty", SpriteShape::Rect, FillMethod::Horizontal, FillOrigin::Left, 0, 0},
        FillCase{"rectHalf", SpriteShape::Rect, FillMethod::Horizontal, FillOrigin::Left, 0.5f, 0.5f},
        FillCase{"rectQuarterFromRight", SpriteShape::Rect, FillMethod::Horizontal, FillOrigin::Right, 0.25f, 0.25f},
        FillCase{"rectFull", SpriteShape::Rect, FillMethod::Horizontal, FillOrigin::Left, 1, 1},
        FillCase{"rectOverfull", SpriteShape::Rect, FillMethod::Horizontal, FillOrigin::Left, 1.7f, 1},
        FillCase{"roundedHalfIsSymmetric", SpriteShape::RoundedRect, FillMethod::Horizontal, FillOrigin::Left, 0.5f,
                 0.5f},
        FillCase{"pillHalfVertical", SpriteShape::Pill, FillMethod::Vertical, FillOrigin::Bottom, 0.5f, 0.5f},
        FillCase{"rectRadialHalf", SpriteShape::Rect, FillMethod::Radial360, FillOrigin::Top, 0.5f, 0.5f},
        FillCase{"circleRadialQuarter", SpriteShape::Circle, FillMethod::Radial360, FillOrigin::Top, 0.25f, 0.25f},
        FillCase{"circleRadialThreeQuarters", SpriteShape::Circle, FillMethod::Radial360, FillOrigin::Top, 0.75f,
                 0.75f},
        FillCase{"circleRadialEmpty", SpriteShape::Circle, FillMethod::Radial360, FillOrigin::Top, 0, 0},
        FillCase{"ringRadialHalf", SpriteShape::Ring, FillMethod::Radial360, FillOrigin::Top, 0.5f, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// A quarter of the 400 wide bar is 100 units: 0..100 from the left, and 300..400 once the origin
// is on the right.
TEST(ImageFillGeometry, HorizontalFillGrowsFromItsOrigin) {
  App app;
  Image* img = app.CreateObject("bar")->AddComponent<Image>();
  img->fillMethod = FillMethod::Horizontal;
  img->fillAmount = 0.25f;
  DrawList list;
  const Rect r{{0, 0}, {400, 40}};
  FaceArea(*img, r, list);
  EXPECT_NEAR(Bounds(list).min.x, 0, 1e-3f);
  EXPECT_NEAR(Bounds(list).max.x, 100, 1e-3f);
  img->fillOrigin = FillOrigin::Right;
  FaceArea(*img, r, list);
  EXPECT_NEAR(Bounds(list).min.x, 300, 1e-3f);
  EXPECT_NEAR(Bounds(list).max.x, 400, 1e-3f);
}

TEST(ImageFillGeometry, RadialFillSweepsClockwiseFromTheTop) {
  App app;
  Image* img = app.CreateObject("ring")->AddComponent<Image>();
  img->sprite = Sprite::Disc();
  img->fillMethod = FillMethod::Radial360;
  img->fillOrigin = FillOrigin::Top;
  img->fillAmount = 0.25f;
  DrawList list;
  FaceArea(*img, {{-100, -100}, {100, 100}}, list);
  Rect b = Bounds(list);  // the top-right quarter
  EXPECT_NEAR(b.min.x, 0, 0.5f);
  EXPECT_NEAR(b.min.y, 0, 0.5f);
  EXPECT_NEAR(b.max.x, 100, 0.5f);
  EXPECT_NEAR(b.max.y, 100, 0.5f);
  // A quarter of the disc is about 7854. The tolerance is there because the arc is made of
  // straight pieces and so falls a little short.
  EXPECT_NEAR(uigeom::TriangleArea(list), kPi * 100 * 100 / 4, 60);
  img->fillClockwise = false;  // now the top-left quarter
  FaceArea(*img, {{-100, -100}, {100, 100}}, list);
  EXPECT_NEAR(Bounds(list).max.x, 0, 0.5f);
  EXPECT_NEAR(Bounds(list).min.x, -100, 0.5f);
}

TEST(ImageLook, ShadowOutlineAndLipDrawAroundTheFaceInOrder) {
  App app;
  Image* img = app.CreateObject("btn")->AddComponent<Image>();
  img->sprite = Sprite::Rounded(20);
  img->color = Color::Rgb(0xff8a2b);
  DrawList list;
  const Rect r{{-100, -50}, {100, 50}};
  list.SetPixelsPerUnit(1);
  img->DrawGraphic(list, r);
  // Taken before the button look is applied, to show that the look adds geometry to the bare face.
  size_t plain = list.vertices().size();
  ui::ButtonLook(*img, img->color);
  list.Clear();
  img->DrawGraphic(list, r);
  ASSERT_GT(list.vertices().size(), plain);
  // Back to front: the shadow (translucent black) first, the outline last.
  EXPECT_EQ(list.vertices().front().color.r, 0.0f);
  EXPECT_LT(list.vertices().front().color.a, 0.35f);
  EXPECT_EQ(list.vertices().back().color, img->outlineColor);
  // The shadow hangs below the face, the lip too.
  EXPECT_LT(Bounds(list).min.y, r.min.y - img->lipDepth);
  // A transparent image draws nothing but can still take pointers.
  Image* hit = app.CreateObject("hitArea")->AddComponent<Image>();
  hit->color = Color::Clear();
  list.Clear();
  hit->DrawGraphic(list, r);
  EXPECT_EQ(list.triangleCount(), 0u);
  EXPECT_TRUE(hit->raycastTarget);
}

TEST(ImageLook, EveryIconDrawsInsideItsBox) {
  App app;
  Image* img = app.CreateObject("icon")->AddComponent<Image>();
  DrawList list;
  const Rect box{{-60, -40}, {60, 40}};  // icons fit the shorter side: 80 x 80
  for (int i = 1; i <= static_cast<int>(Icon::Map); ++i) {
    SCOPED_TRACE(i);
    img->sprite = Sprite::IconOf(static_cast<Icon>(i));
    list.Clear();
    list.SetPixelsPerUnit(1);
    img->DrawGraphic(list, box);
    ASSERT_GT(list.triangleCount(), 0u);
    Rect b = Bounds(list);
    // The shorter side of the box is 80, so an icon reaches 40 from the centre at most; the extra
    // unit allows for soft edges and rounding.
    EXPECT_GE(b.min.x, -41.0f);
    EXPECT_LE(b.max.x, 41.0f);
    EXPECT_GE(b.min.y, -41.0f);
    EXPECT_LE(b.max.y, 41.0f);
    // The limit is 320 of the 6400 square units in the icon's square.
    EXPECT_GT(uigeom::TriangleArea(list), 80 * 80 * 0.05f);  // visible, not a speck
  }
}

// The anchor's x is the edge or middle that the text is aligned to, and its y is the middle of the
// line.
struct TextCase {
  TextAlign h;
  VerticalAlign v;
  Vector2 anchor;  // of the single line, in a 400 x 200 rect centred on the origin
};

class TextPlacement : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextPlacement, AnchorsTheLineInsideTheRect) {
  App app;
  Text* t = app.CreateObject("label")->AddComponent<Text>();
  t->text = "Level 3";
  t->fontSize = 40;
  t->alignment = GetParam().h;
  t->verticalAlignment = GetParam().v;
  DrawList list;
  t->DrawGraphic(list, {{-200, -100}, {200, 100}});
  ASSERT_EQ(list.texts().size(), 1u);
  const TextItem& item = list.texts()[0];
  EXPECT_NEAR(item.transform.tx, GetParam().anchor.x, 1e-3f);
  EXPECT_NEAR(item.transform.ty, GetParam().anchor.y, 1e-3f);
  EXPECT_EQ(item.align, GetParam().h);
  EXPECT_EQ(item.size, 40);
}

// The font size is 40, so a line at the top has its middle at 100 - 20 = 80 and one at the bottom
// at -80. Left and right alignment put x on the rect's sides, -200 and 200.
INSTANTIATE_TEST_SUITE_P(Alignments, TextPlacement,
                         ::testing::Values(TextCase{TextAlign::Center, VerticalAlign::Middle, {0, 0}},
                                           TextCase{TextAlign::Left, VerticalAlign::Top, {-200, 80}},
                                           TextCase{TextAlign::Right, VerticalAlign::Bottom, {200, -80}}));

TEST(TextLabel, LinesStackAndOutlineAndShadowDrawUnderneath) {
  App app;
  Text* t = app.CreateObject("label")->AddComponent<Text>();
  t->text = "YOU\nWIN";
  t->fontSize = 100;
  t->lineSpacing = 1;
  t->color = Color::White();
  t->outlineWidth = 6;
  t->shadowColor = Color::Rgb(0, 0.5f);
  DrawList list;
  t->DrawGraphic(list, {{-300, -300}, {300, 300}});
  // Ten items for each of the two lines, so a line's real text comes last in its group, at 9 and
  // 19. Two lines of 100 centred on 0 have their middles at 50 and -50.
  ASSERT_EQ(list.texts().size(), 20u);  // per line: shadow, eight outline copies, the text
  EXPECT_EQ(list.texts()[9].text, "YOU");
  EXPECT_EQ(list.texts()[9].color, Color::White());
  EXPECT_NEAR(list.texts()[9].transform.ty, 50, 1e-3f);
  EXPECT_EQ(list.texts()[19].text, "WIN");
  EXPECT_NEAR(list.texts()[19].transform.ty, -50, 1e-3f);
  EXPECT_EQ(list.texts()[0].color.a, 0.5f);
}

TEST_F(UiFixture, CanvasDrawsInHierarchyOrderScaledToPixels) {
  Screen(1280, 720);
  ui::MakeImage(*root, "back", UiLayout::Fill(), Sprite::Box(), Color::Rgb(0x0000ff));
  Image* front =
      ui::MakeImage(*root, "front", UiLayout::At({0, 0}, {0, 0}, {300, 150}), Sprite::Box(), Color::Rgb(0xff0000));
  ui::MakeText(front->gameObject(), "label", UiLayout::Fill(), "Hi", 60, Color::White());
  DrawList list;
  canvas->Draw(list);
  // Two plain boxes of four vertices and two triangles each: vertices 0..3 are the backdrop and
  // 4..7 the front box. Vertex 6 is the corner opposite vertex 4, so it carries the far x.
  ASSERT_EQ(list.triangleCount(), 4u);
  EXPECT_EQ(list.vertices()[0].color, Color::Rgb(0x0000ff));
  EXPECT_EQ(list.vertices()[4].color, Color::Rgb(0xff0000));
  Rect b = Bounds(list);  // the full-canvas backdrop covers the window in pixels
  EXPECT_NEAR(b.max.x, 1280, 1e-2f);
  EXPECT_NEAR(b.max.y, 720, 1e-2f);
  EXPECT_NEAR(list.vertices()[6].position.x, 200, 1e-2f);  // 300 units = 200 px
  ASSERT_EQ(list.texts().size(), 1u);
  // An item keeps its size in canvas units and the transform carries the scale: 60 x 2/3 = 40
  // pixels.
  EXPECT_NEAR(list.texts()[0].transform.UniformScale() * list.texts()[0].size, 40, 1e-3f);
  EXPECT_EQ(list.commands().back().kind, DrawCommand::Kind::Text);  // the label is over its button
}

// Both boxes are white, so the tint shows up unchanged as their colour. Vertices 0..3 are the
// button and 4..7 its icon, and checking number 7 proves that the tint reaches the child.
TEST_F(UiFixture, PressedAndDisabledButtonsTintTheirSubtree) {
  Screen(1920, 1080);
  Button* b = ui::MakeButton(*root, "b", UiLayout::Center({200, 200}), Sprite::Box(), Color::White());
  ui::MakeImage(b->gameObject(), "icon", UiLayout::Center({50, 50}), Sprite::Box(), Color::White());
  DrawList list;
  b->interactable = false;
  canvas->Draw(list);
  ASSERT_EQ(list.vertices().size(), 8u);
  EXPECT_EQ(list.vertices()[0].color, b->disabledColor);
  EXPECT_EQ(list.vertices()[7].color, b->disabledColor);
  b->interactable = true;
  // The button has to be interactable again before this press. The point is the middle of the 1920
  // x 1080 window, where the button is centred.
  events.OnPointer({1, PointerEvent::Phase::Down, {960, 540}});
  // Without this, vertex 7 would still be the one from the disabled drawing.
  list.Clear();
  canvas->Draw(list);
  EXPECT_EQ(list.vertices()[7].color, b->pressedColor);
}

}  // namespace
}  // namespace engine::ui_test
