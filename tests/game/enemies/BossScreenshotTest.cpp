/*
 * Plays two boss fights without a window, saves a picture of each and counts golden pixels where
 * stars should show. The fixture dresses the plain physics world of EnemyWorld with a camera and
 * coloured rectangles. A test runs its fight first, then calls Draw, which creates the renderer
 * and fills `image`, and only then can count pixels, since the counting reads that image through
 * the same camera.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "EnemyFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shapes.h"
#include "game/data/DataFigures.h"
#include "game/enemies/BossTitan.h"
#include "game/enemies/Ghost.h"
#include "game/enemies/StarDame.h"
#include "support/HeadlessScene.h"
#include "support/PngImage.h"
#include "support/Screenshots.h"

namespace inkblade::enemies_test {
namespace {

constexpr unsigned kSky = 0x2c2440;

// Wants strong red and green with little blue, about 199, 150 and 150 on a scale of 255. The sky
// has a red of 0x2c, about 0.17, so it does not count.
bool Golden(engine::Color c) { return c.r > 0.78f && c.g > 0.59f && c.b < 0.59f; }

// The two boss fights in a walled arena at the boss view's width, drawn headless.
class BossScreenshotTest : public EnemyWorld {
 protected:
  void SetUp() override {
    // The final 0 keeps a video driver that is already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    EnemyWorld::SetUp();
    auto* cam = app.CreateObject(KeyName::MainCamera);
    cam->transform().SetPosition({0, 3.2f, 0});
    camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 6.5f;
    camera->backgroundColor = engine::Color::Rgb(kSky);
    Look(*floor, {80, 1}, 0x4a3b36);
    auto* crust = app.CreateObject("Crust", &floor->transform());
    crust->transform().SetLocalPosition({0, 0.44f, 0});
    Look(*crust, {80, 0.14f}, 0x7d6a58);
    // The solid block and its drawn rectangle get the same size, so the picture shows the walls
    // where bodies meet them.
    for (float x : {-9.5f, 9.5f}) Look(*Solid("Wall", {x, 5}, {1.2f, 11}, KeyTag::Wall), {1.2f, 11}, 0x6d6470);
  }
  static void Look(engine::GameObject& o, engine::Vector2 size, unsigned rgb) {
    auto* r = o.AddComponent<engine::RectRenderer>();
    r->size = size;
    r->fillColor = engine::Color::Rgb(rgb);
    r->outlineWidth = 0.05f;
    r->outlineColor = engine::Color::Rgb(0x15121a);
  }
  // Drawn once the fight has run: the renderer is made then, so the run costs no drawing.
  void Draw(const char* file) {
    // An ASSERT in here leaves only this function, so the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    render = &app.AddSubsystem<engine::RenderSystem>(test::HeadlessOptions(1280, 720));
    ASSERT_TRUE(render->ok());
    render->DrawFrame(app);
    ASSERT_TRUE(render->SaveScreenshot(test::ScreenshotPath(file)));
    // The saved file is read back, so the pixel counts judge the very picture that was written.
    image = test::LoadPng(test::ScreenshotPath(file));
    ASSERT_GT(image.width, 0);
  }
  void DressHero() {
    // The figure becomes a child of the hero and moves with it, so Hero() has to be called first.
    auto* figure = app.CreateObject("HeroFigure", &hero->transform())->AddComponent<engine::SkeletonAnimation>();
    figure->sortingLayer = engine::kLayerCharacters;
    figure->startAnimation = "1_/idle active";
    figure->SetData(FindFigure(app, KeyFigure::hero)->skeleton);
  }
  // Golden pixels in a box of half-size `half` (world units) round `at`.
  int GoldenAround(engine::Vector2 at, float half) {
    // Screen rows count downwards, so the upper left corner takes the larger world y. The loops
    // are cut to the image, and a box wholly outside it counts 0.
    const engine::Vector2 lo = camera->WorldToScreen({at.x - half, at.y + half});
    const engine::Vector2 hi = camera->WorldToScreen({at.x + half, at.y - half});
    int n = 0;
    for (int y = std::max(0, static_cast<int>(lo.y)); y <= std::min(image.height - 1, static_cast<int>(hi.y)); ++y)
      for (int x = std::max(0, static_cast<int>(lo.x)); x <= std::min(image.width - 1, static_cast<int>(hi.x)); ++x)
        n += Golden(image.At(x, y));
    return n;
  }
  engine::RenderSystem* render = nullptr;
  engine::Camera* camera = nullptr;
  test::PngImage image;
};

TEST_F(BossScreenshotTest, TheTitanDazedAfterItsThirdWall) {
  Hero(30);  // out of the arena while the titan runs its walls
  DressHero();
  BossTitan* titan = Spawn<BossTitan>("Enemy/TitanBoss", 2, 600, 18, 4, 1);
  ASSERT_NE(titan, nullptr);
  ASSERT_GE(RunUntil([&] { return titan->EffStun->activeSelf(); }, 30), 0);
  const float x = titan->transform().position().x;
  // Puts the hero 2.2 from the titan on the side of the arena's middle, so it does not end up in
  // the wall: with the titan at 8 it goes to 5.8, at -8 to -5.8.
  MoveHero(x + (x < 0 ? 2.2f : -2.2f));
  titan->ChangeHp(170);  // the hero got some blows in
  Run(0.35f);
  ASSERT_NO_FATAL_FAILURE(Draw("boss_titan_stunned.png"));
  const engine::Vector2 head = titan->EffStun->transform().position().xy();
  EXPECT_GT(GoldenAround(head, 1.2f), 20) << "the dizzy stars circle over its head";
  // The box 3 units higher starts 1.8 above the head, clear of the first one, which ends at 1.2.
  // Finding no gold there shows that the count does not come from the background.
  EXPECT_EQ(GoldenAround(head + engine::Vector2{0, 3}, 1.2f), 0);
}

TEST_F(BossScreenshotTest, StarsFallFromTheFlyingBossAndGlowWhereTheyLie) {
  Hero(-6);
  DressHero();
  Ghost* boss = Spawn<Ghost>("Enemy/Ghost", 0, 450, 14, 2, 1);
  ASSERT_NE(boss, nullptr);
  boss->transform().SetPosition({0, 4.2f, 0});
  // Set before the run, so the whole 6.05 seconds are played as a boss fight.
  boss->isBoss = true;
  Run(6.05f);  // three stars: two lying, the third just dropped
  boss->ChangeHp(120);
  Run(0.1f);
  ASSERT_NO_FATAL_FAILURE(Draw("boss_flying_stars.png"));
  std::vector<StarDame*> stars = app.FindObjectsOfType<StarDame>();
  ASSERT_EQ(stars.size(), 3u);
  int lying = 0;
  for (StarDame* s : stars) {
    // The star still falling is passed over, because only those on the ground have to be lit.
    if (!s->grounded()) continue;
    ++lying;
    EXPECT_GT(GoldenAround(s->transform().position().xy(), 0.5f), 10) << "a star that waits is lit up";
  }
  // Without this count the loop would also pass if no star had landed and nothing had been
  // checked.
  EXPECT_EQ(lying, 2);
}

}  // namespace
}  // namespace inkblade::enemies_test
