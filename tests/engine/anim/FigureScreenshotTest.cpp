#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TestFigure.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/render/DrawList.h"
#include "support/HeadlessScene.h"
#include "support/PngImage.h"
#include "support/Screenshots.h"

namespace engine {
namespace {

constexpr int kW = 960, kH = 540;
constexpr float kPpu = 54;  // a 10-unit-high view on a 540-pixel-high phone screen

struct Pose {
  const char* skin;
  const char* clip;
  float time;
  Vector2 at;  // world units, feet
  bool mirror;
};

// Poses a fresh figure at a clip time through the tracks, the way the game would.
Skeleton Posed(const std::shared_ptr<SkeletonData>& data, const Pose& p) {
  Skeleton s(data);
  s.SetSkin(p.skin);
  s.SetSlotsToSetupPose();
  AnimationState state(data);
  state.SetAnimation(0, p.clip, true);
  state.Update(p.time);
  s.SetBonesToSetupPose();
  state.Apply(s);
  s.UpdateWorldTransform();
  return s;
}

// World (y up, origin mid-screen) to pixels (y down), as the scene's camera maps it.
Affine2D ToPixels() { return {kPpu, 0, 0, -kPpu, kW / 2.0f, kH / 2.0f}; }

// The engine's renderer at a phone's size: a camera of orthographic size 5 gives kPpu, with
// the game's edge feathering.
struct FigureScene : inkblade::test::HeadlessScene {
  explicit FigureScene(Color background) : HeadlessScene(kW, kH, background) { render.SetAntialiasing(1); }
};

TEST(FigureScreenshot, StickFiguresMidAnimationReadClearly) {
  auto data = anim_test::MakeStickFigure();
  const Color paper = Color::Rgb(0xe6e0d2), night = Color::Rgb(0x1d2433);
  const Pose poses[] = {
      {"ninja", "idle", 0.3f, {-7.0f, -3.4f}, false},     {"ninja", "run", 0.12f, {-4.6f, -3.4f}, false},
      {"default", "punch", 0.15f, {-2.2f, -3.4f}, false}, {"default", "run", 0.37f, {1.8f, -3.4f}, false},
      {"gold", "punch", 0.16f, {4.6f, -3.4f}, true},      {"default", "idle", 0.8f, {7.2f, -3.4f}, true},
  };
  FigureScene scene(night);
  scene.AddSketch([&](DrawList& list) {
    list.FillRect({-9, -5}, {0, 5}, paper);
    list.FillRect({0, -5}, {9, 5}, night);
    list.FillRect({-9, -5}, {9, -3.4f}, Color::Rgb(0x5a5064));  // ground
    for (auto& p : poses) {
      Skeleton s = Posed(data, p);
      DrawSkeleton(s, list, Affine2D::TRS(p.at, 0, {p.mirror ? -1.0f : 1.0f, 1}));
    }
    // Large close-up of the punch, as a menu panel would show the hero.
    Skeleton big = Posed(data, {"default", "punch", 0.15f, {}, false});
    DrawSkeleton(big, list, Affine2D::TRS({-1.0f, 0.6f}, 0, {1.8f, 1.8f}));
  });
  scene.Frame();

  std::string path = inkblade::test::ScreenshotPath("figure_screenshot.png");
  ASSERT_TRUE(scene.render.SaveScreenshot(path)) << path;
  EXPECT_GT(std::filesystem::file_size(path), 10000u);
  inkblade::test::PngImage img = inkblade::test::LoadPng(path);
  ASSERT_EQ(img.width, kW);
  ASSERT_EQ(img.height, kH);

  // The head of the idle ninja (far left) is solid body colour in its middle, with a dark rim
  // against the paper, and the figure stands about 1.8 units tall.
  Skeleton ninja = Posed(data, poses[0]);
  Affine2D place = ToPixels() * Affine2D::Translate(poses[0].at);
  int head = data->FindBone("head");
  Vector2 headCenter = place.Apply(ninja.bones()[static_cast<size_t>(head)].world.Apply({0.22f, 0}));
  Color mid = img.At(static_cast<int>(headCenter.x), static_cast<int>(headCenter.y));
  EXPECT_NEAR(mid.r, Color::Rgb(0x1d1b26).r, 0.03);
  int top = kH, bottom = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = static_cast<int>(place.Apply({-0.8f, 0}).x); x < static_cast<int>(place.Apply({0.8f, 0}).x); ++x) {
      Color c = img.At(x, y);
      if (c.r < 0.4f && c.g < 0.4f && y < static_cast<int>(place.Apply({0, 0}).y)) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  float heightUnits = static_cast<float>(bottom - top) / kPpu;
  EXPECT_GT(heightUnits, 1.6f);
  EXPECT_LT(heightUnits, 2.1f);
}

// Film strip of the run cycle and the punch, to judge the motion frame by frame.
TEST(FigureScreenshot, RunAndPunchFramesChangeThePose) {
  auto data = anim_test::MakeStickFigure();
  std::vector<float> widths;  // world units, from the frame last recorded
  FigureScene scene(Color::Black());
  scene.AddSketch([&](DrawList& list) {
    widths.clear();
    list.FillRect({-9, -5}, {9, 5}, Color::Rgb(0xe6e0d2));
    list.FillRect({-9, -5}, {9, -4.6f}, Color::Rgb(0x5a5064));
    list.FillRect({-9, -0.2f}, {9, 0.2f}, Color::Rgb(0x5a5064));
    for (int row = 0; row < 2; ++row)
      for (int i = 0; i < 8; ++i) {
        const char* clip = row == 0 ? "run" : "punch";
        float t = row == 0 ? i * 0.5f / 8 : i * 0.45f / 7;
        Skeleton s = Posed(data, {"default", clip, t, {}, false});
        Vector2 at{-7.9f + i * 2.25f, row == 0 ? 0.2f : -4.6f};
        size_t first = list.vertices().size();
        DrawSkeleton(s, list, Affine2D::Translate(at));
        float lo = 1e9f, hi = -1e9f;
        for (size_t v = first; v < list.vertices().size(); ++v) {
          lo = std::min(lo, list.vertices()[v].position.x);
          hi = std::max(hi, list.vertices()[v].position.x);
        }
        widths.push_back(hi - lo);
      }
  });
  scene.Frame();
  ASSERT_TRUE(scene.render.SaveScreenshot(inkblade::test::ScreenshotPath("figure_frames.png")));
  // The stride opens and closes, and the punch reaches well past the guard.
  ASSERT_EQ(widths.size(), 16u);
  auto [mn, mx] = std::minmax_element(widths.begin(), widths.begin() + 8);
  EXPECT_GT(*mx - *mn, 0.3f);
  EXPECT_GT(widths[8 + 2] - widths[8], 0.3f);
}

}  // namespace
}  // namespace engine
