/*
 * Runs whole frames without a window and checks the result from several sides: pixels read back,
 * the draw lists, the render statistics and the camera's coordinate conversions. Most tests place
 * objects, run a frame and then probe, because the lists and statistics describe the last draw.
 * The later tests build their own App to control what a ready-made scene would settle for them: a
 * missing camera, the quality level, and drawing only on demand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/render/Shapes.h"
#include "support/HeadlessScene.h"
#include "support/ScratchDir.h"

namespace engine {
namespace {

using inkblade::test::HeadlessOptions;
using inkblade::test::HeadlessScene;
using inkblade::test::Swatch;

struct SizeCase {
  int w, h;
};

class CameraAtSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(CameraAtSize, WorldAndScreenAgreeWithWhatIsDrawn) {
  const auto [w, h] = GetParam();
  HeadlessScene s(w, h);
  s.camera->transform().SetPosition({3, 1, 0});
  s.Frame();
  ASSERT_EQ(s.camera->pixelWidth, w) << "the camera follows the output size";
  ASSERT_EQ(s.camera->pixelHeight, h);
  // The view is 10 units high at orthographic size 5, so 720 pixels give 72 per unit and 600 give
  // 60. The width follows the aspect ratio: at 1280x720 halfW is about 8.89.
  const float ppu = h / 10.0f;
  EXPECT_FLOAT_EQ(s.camera->pixelsPerUnit(), ppu);
  const float halfW = 5.0f * w / h;

  Vector2 centre = s.camera->WorldToScreen({3, 1});
  EXPECT_NEAR(centre.x, w / 2.0f, 1e-3);
  EXPECT_NEAR(centre.y, h / 2.0f, 1e-3);
  // The camera stands at y 1 and sees 5 units up, so world y 6 is the top row, screen y 0: screen
  // y grows downwards.
  Vector2 topRight = s.camera->WorldToScreen({3 + halfW, 6});
  EXPECT_NEAR(topRight.x, w, 1e-2);
  EXPECT_NEAR(topRight.y, 0, 1e-2);
  // A point off both axes of the view, so a wrong sign or a missing offset in either direction
  // shows up in the round trip.
  Vector2 p{4.25f, -2.5f};
  Vector2 back = s.camera->ScreenToWorld(s.camera->WorldToScreen(p));
  EXPECT_NEAR(back.x, p.x, 1e-4);
  EXPECT_NEAR(back.y, p.y, 1e-4);
  // Viewport (0, 0) is the bottom-left corner, so y is 1 - 5 = -4.
  Vector2 vp = s.camera->ViewportToWorld({0, 0});
  EXPECT_NEAR(vp.x, 3 - halfW, 1e-4);
  EXPECT_NEAR(vp.y, -4, 1e-4);

  // A swatch placed in the world lands on the pixels the camera predicts, and nowhere else.
  s.AddSwatch(Color::Rgb(0xff0000), {5, 3})->half = 0.3f;
  s.Frame();
  // The swatch spans x 4.7 to 5.3 and y 2.7 to 3.3; the two background probes lie 0.5 from its
  // middle, just outside.
  EXPECT_EQ(s.PixelAtWorld({5, 3}), 0xff0000u);
  EXPECT_EQ(s.PixelAtWorld({5.5f, 3}), 0x102030u);
  EXPECT_EQ(s.PixelAtWorld({5, 2.5f}), 0x102030u);
}

// Two aspect ratios, 16:9 and 4:3, so a width worked out for just one of them fails.
INSTANTIATE_TEST_SUITE_P(TwoWindows, CameraAtSize, ::testing::Values(SizeCase{1280, 720}, SizeCase{800, 600}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// The colour of the first vertex each renderer drew, in draw order.
std::vector<Color> DrawOrder(const DrawList& list) {
  std::vector<Color> out;
  const auto& v = list.vertices();
  // Stepping by four relies on every renderer emitting exactly four vertices, as a plain rectangle
  // without a fringe does. A feathered swatch would break the count.
  for (size_t i = 0; i < v.size(); i += 4) out.push_back(v[i].color);
  return out;
}

TEST(RenderSystem, SortsByLayerThenOrderThenCreation) {
  HeadlessScene s(320, 180);
  const Color a = Color::Rgb(0xaa0000), b = Color::Rgb(0x00bb00), c = Color::Rgb(0x0000cc), d = Color::Rgb(0xdddd00);
  // This swatch has the lowest order and is created first, yet must be drawn last, because the
  // layer is compared before the order.
  s.AddSwatch(a, {0, 0}, kLayerCharacters, -10);
  s.AddSwatch(b, {0, 0}, kLayerDefault, 5);
  s.AddSwatch(c, {0, 0}, kLayerDefault, 5);  // same key as b: created later, drawn later
  s.AddSwatch(d, {0, 0}, kLayerDefault, -1);
  // Two ways to hide a renderer, disabling the component and deactivating its object. Either one
  // failing would raise the count of 4 below.
  auto* hidden = s.AddSwatch(Color::Rgb(0x777777), {0, 0}, kLayerForeground);
  hidden->SetEnabled(false);
  s.AddSwatch(Color::Rgb(0x888888), {0, 0}, kLayerForeground)->gameObject().SetActive(false);
  s.Frame();
  EXPECT_EQ(DrawOrder(s.render.worldList()), (std::vector<Color>{d, b, c, a}));
  EXPECT_EQ(s.render.stats().renderers, 4u);
  EXPECT_EQ(s.Pixel(160, 90), 0xaa0000u) << "the highest layer ends up on top";
}

TEST(RenderSystem, MirroredAndTintedObjectsDrawThroughTheirWorldTransform) {
  HeadlessScene s(400, 400);
  auto* parent = s.app.CreateObject("figure");
  parent->transform().SetLocalScale({-2, 1, 1});
  parent->transform().SetPosition({0.5f, 0, 0});
  auto* part = s.app.CreateObject("arm", &parent->transform())->AddComponent<Swatch>();
  part->offset = {1, 0};  // local +x: in the world it points left, doubled
  part->half = 0.25f;
  part->fill = Color::White();
  part->color = Color(1, 0, 0, 1);  // tint
  s.Frame();
  // The part's middle lands at 0.5 + (-2 * 1) = -1.5, and its half width doubles to 0.5. The probe
  // at 1.5 is where it would be if the parent's scale were ignored.
  EXPECT_EQ(s.PixelAtWorld({-1.5f, 0}), 0xff0000u);
  EXPECT_EQ(s.PixelAtWorld({1.5f, 0}), 0x102030u);
}

// Fills a rectangle given in window pixels, measured from the bottom-left corner; the size passed
// to DrawScreen is not needed for that.
struct Overlay : ScreenRenderer {
  Color fill;
  Vector2 min, max;
  void DrawScreen(DrawList& list, int, int) override { list.FillRect(min, max, fill); }
};

TEST(RenderSystem, ScreenRenderersDrawAboveTheWorldFromTheBottomLeft) {
  HeadlessScene s(320, 240);
  s.AddSwatch(Color::Rgb(0x00ff00), {0, 0}, kLayerForeground)->half = 20;  // covers the view
  auto* top = s.app.CreateObject("top")->AddComponent<Overlay>();
  top->fill = Color::Rgb(0xff00ff);
  top->min = {0, 0};
  top->max = {40, 30};
  top->sortingOrder = 2;
  // Created after the other overlay but given a lower order, so creation order alone would put it
  // on top and fail the test.
  auto* under = s.app.CreateObject("under")->AddComponent<Overlay>();
  under->fill = Color::Rgb(0x0000ff);
  under->min = {0, 0};
  under->max = {80, 60};
  under->sortingOrder = 1;
  s.Frame();
  EXPECT_EQ(s.Pixel(10, 240 - 10), 0xff00ffu) << "higher order on top, origin at the bottom-left";
  // Pixel() counts rows from the top, so 240 - 10 is ten pixels above the bottom. Column 60 is
  // past the upper overlay's 40 but within this one's 80.
  EXPECT_EQ(s.Pixel(60, 240 - 10), 0x0000ffu);
  EXPECT_EQ(s.Pixel(10, 10), 0x00ff00u) << "the top of the window shows the world";
}

TEST(RenderSystem, ScreenshotIsAPngOfTheLastFrame) {
  HeadlessScene s(640, 360, Color::Rgb(0x203040));
  s.AddSwatch(Color::Rgb(0xffffff), {0, 0});
  s.Frame();
  s.Frame();
  inkblade::test::ScratchDir scratch("inkblade-shot");
  auto path = scratch / "shot.png";
  ASSERT_TRUE(s.render.SaveScreenshot(path.string()));
  std::string file = inkblade::test::ReadFile(path);
  // Copied to unsigned char because plain char may be signed, which would spoil both the
  // comparison with 0x89 and the shifts below.
  std::vector<unsigned char> bytes(file.begin(), file.end());
  ASSERT_GT(bytes.size(), 33u);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  EXPECT_TRUE(std::equal(signature, signature + 8, bytes.begin()));
  // PNG stores numbers with the high byte first. The width is at byte 16, after the 8-byte
  // signature and the first chunk's 4-byte length and 4-byte type, and the height follows at 20.
  auto be32 = [&](size_t at) { return bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]; };
  EXPECT_EQ(be32(16), 640);
  EXPECT_EQ(be32(20), 360);
  // Pixels probed from the same frame: the swatch in the middle, the background at a corner.
  EXPECT_EQ(s.Pixel(320, 180), 0xffffffu);
  EXPECT_EQ(s.Pixel(2, 2), 0x203040u);
  // A file that cannot be created must be reported as false.
  EXPECT_FALSE(s.render.SaveScreenshot("/nonexistent-dir/x.png"));
}

TEST(RenderSystem, LabelsRenderThroughTheCacheAndMeasureInProportion) {
  HeadlessScene s(400, 400, Color::Black());
  ASSERT_FALSE(s.render.fontPath().empty()) << "a bold font is installed";
  auto* label = s.app.CreateObject("label")->AddComponent<LabelRenderer>();
  label->text = "I";
  label->size = 4;
  label->textColor = Color::Rgb(0x00ffff);
  s.Frame();
  EXPECT_EQ(s.render.stats().texts, 1u);
  EXPECT_EQ(s.render.stats().cachedLabels, 1u);
  // The letter's stem passes through the label's position, while 1.5 units to the side there is
  // only background.
  EXPECT_EQ(s.PixelAtWorld({0, 0}), 0x00ffffu);
  EXPECT_EQ(s.PixelAtWorld({1.5f, 0}), 0x000000u);
  s.Frame();
  EXPECT_EQ(s.render.stats().cachedLabels, 1u) << "the same label is not rendered twice";

  float w1 = s.render.MeasureText("INKBLADE", 1), w2 = s.render.MeasureText("INKBLADE", 2);
  EXPECT_GT(w1, 2.0f);
  // Width must scale with size, so doubling the size doubles the result.
  EXPECT_NEAR(w2, 2 * w1, 1e-4);
  EXPECT_LT(s.render.MeasureText("I", 1), w1);
}

TEST(RenderSystem, WithoutACameraOnlyTheScreenIsDrawn) {
  App app;
  auto& render = app.AddSubsystem<RenderSystem>(HeadlessOptions(200, 100));
  auto* sw = app.CreateObject("s")->AddComponent<Swatch>();
  // Large enough to cover the probed pixel if the world were drawn, though no object here has a
  // Camera.
  sw->half = 100;
  app.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(render.stats().renderers, 0u);
  // Starts at a value other than the expected 0, so the check below proves that ReadPixel wrote
  // the result.
  unsigned rgb = 1;
  ASSERT_TRUE(render.ReadPixel(100, 50, rgb));
  EXPECT_EQ(rgb, 0u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(RenderSystem, EdgeFeatheringFollowsTheQualityLevel) {
  App app;
  auto& platform = app.AddSubsystem<Platform>();
  auto& render = app.AddSubsystem<RenderSystem>(HeadlessOptions(160, 90));
  app.CreateObject("cam")->AddComponent<Camera>();
  // The level is changed between frames on a running system, and the very next frame's lists must
  // show it.
  platform.SetQualityLevel(Platform::kLowQuality);
  app.RunFrame(1.0f / 60);
  EXPECT_EQ(render.worldList().feather(), 0.0f);
  EXPECT_EQ(render.screenList().feather(), 0.0f);
  platform.SetQualityLevel(Platform::kHighQuality);
  app.RunFrame(1.0f / 60);
  EXPECT_GT(render.worldList().feather(), 0.0f);
  // High quality is still set here, so a feather of 0 can come only from this call.
  render.SetAntialiasing(0);  // an explicit choice wins over the quality level
  app.RunFrame(1.0f / 60);
  EXPECT_EQ(render.worldList().feather(), 0.0f);
}

}  // namespace
}  // namespace engine

// Long headless runs skip drawing; asking for pixels draws the scene as it stands then.
TEST(RenderSystem, DrawOnDemandDrawsOnlyWhenPixelsAreAskedFor) {
  engine::App app;
  auto options = inkblade::test::HeadlessOptions(320, 180);
  options.drawEveryFrame = false;
  auto& render = app.AddSubsystem<engine::RenderSystem>(options);
  render.SetAntialiasing(0);
  auto* camera = app.CreateObject("cam")->AddComponent<engine::Camera>();
  camera->orthographicSize = 5;
  camera->backgroundColor = engine::Color::Rgb(0x000000);
  auto* swatch = app.CreateObject("swatch")->AddComponent<inkblade::test::Swatch>();
  swatch->fill = engine::Color::Rgb(0xff0000);
  for (int i = 0; i < 3; ++i) app.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(render.stats().renderers, 0u);  // nothing drawn by the frames themselves
  // No RunFrame follows this move, so the red pixel has to come from a draw made by ReadPixel
  // itself.
  swatch->transform().SetPosition({2, 0, 0});
  unsigned rgb = 0;
  // The camera must know its output size although nothing has been drawn: at 18 pixels per unit, x
  // is 160 + 2 * 18 = 196 and y is 90.
  engine::Vector2 at = camera->WorldToScreen({2, 0});
  ASSERT_TRUE(render.ReadPixel(static_cast<int>(at.x), static_cast<int>(at.y), rgb));
  EXPECT_EQ(rgb, 0xff0000u);  // drawn from where the swatch is now
  EXPECT_EQ(render.stats().renderers, 1u);
}
