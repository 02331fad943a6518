#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "MeadowPicture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shapes.h"
#include "game/data/DataFigures.h"
#include "game/data/GameData.h"
#include "game/enemies/Arrow.h"
#include "game/enemies/Skeleton.h"
#include "support/HeadlessScene.h"
#include "support/Screenshots.h"

namespace inkblade::enemies_test {
namespace {

constexpr unsigned kSky = kMeadowSky;

// Two archers and the hero's stand-in between them, drawn headless into the screenshot folder.
class SkeletonShotTest : public MeadowPicture {
 protected:
  void SetUp() override {
    MeadowPicture::SetUp();
    Frame(2.2f, 3.4f);
  }
  unsigned Pixel(engine::Vector2 world) {
    engine::Vector2 s = camera->WorldToScreen(world);
    unsigned rgb = 0;
    EXPECT_TRUE(render->ReadPixel(static_cast<int>(s.x), static_cast<int>(s.y), rgb));
    return rgb;
  }
  // The palette's bone, lit or in the shaded band under it.
  bool Bone(unsigned rgb) {
    const engine::Color bone = StyleColour(app, "bone");
    const engine::FigureShading& shading = GameData::Find(app)->dataFigures.style().shading;
    auto near = [rgb](engine::Color c) {
      const float got[] = {static_cast<float>(rgb >> 16 & 0xff), static_cast<float>(rgb >> 8 & 0xff),
                           static_cast<float>(rgb & 0xff)};
      const float want[] = {c.r * 255, c.g * 255, c.b * 255};
      for (int i = 0; i < 3; ++i)
        if (std::fabs(got[i] - want[i]) > 8) return false;
      return true;
    };
    const engine::Color to = shading.toward;
    const float t = shading.shade;
    return near(bone) ||
           near({bone.r + (to.r - bone.r) * t, bone.g + (to.g - bone.g) * t, bone.b + (to.b - bone.b) * t, 1});
  }
};

// The left archer has just loosed, its arrow half-way to the hero; the right one, out of range,
// is held at full draw to judge the pose.
TEST_F(SkeletonShotTest, AnArcherMidShotWithItsArrowInFlight) {
  ASSERT_TRUE(render->ok());
  Hero(-0.5f);
  auto* shooter = Spawn<Skeleton>("Enemy/Skeleton", -4.8f);
  auto* drawer = Spawn<Skeleton>("Enemy/Skeleton", 5.0f);
  ASSERT_TRUE(shooter && drawer);
  shooter->speed = drawer->speed = 0.001f;
  ASSERT_GE(RunUntil([&] { return shooter->skeletonAnim->CurrentState() == "Attack"; }, 2), 0);
  Run(0.26f);
  drawer->skeletonAnim->Attack();  // a little behind, so it holds its full draw when the picture is taken
  ASSERT_GE(RunUntil([&] { return app.FindObjectOfType<Arrow>() != nullptr; }, 1), 0);
  const char* when = std::getenv("INKBLADE_SHOT_AT");  // seconds after the release
  Run(when ? static_cast<float>(std::atof(when)) : 0.2f);
  Arrow* arrow = app.FindObjectOfType<Arrow>();
  ASSERT_NE(arrow, nullptr);
  render->DrawFrame(app);
  ASSERT_TRUE(render->SaveScreenshot(test::ScreenshotPath("skeleton_shot.png")));

  EXPECT_FALSE(shooter->isFaceLeft);
  EXPECT_TRUE(drawer->isFaceLeft);
  // The arrow reads against the sky, and the archers' ribcages are bone.
  EXPECT_NE(Pixel(arrow->transform().position().xy()), kSky);
  for (Skeleton* s : {shooter, drawer}) {
    engine::Vector3 p = s->transform().position();
    unsigned rib = Pixel({p.x + (s->isFaceLeft ? -0.02f : 0.02f), p.y + 1.15f});
    EXPECT_TRUE(Bone(rib)) << std::hex << rib;
  }
}

}  // namespace
}  // namespace inkblade::enemies_test
