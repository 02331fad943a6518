// The hero beside every kind and both bosses, drawn headless for judging the figures' common
// style: INKBLADE_SCREENSHOT_DIR=folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shapes.h"
#include "game/data/DataFigures.h"
#include "game/enemies/Ghost.h"
#include "game/enemies/HealthBar.h"
#include "game/enemies/StarDame.h"
#include "support/HeadlessScene.h"
#include "support/Screenshots.h"

namespace inkblade::enemies_test {
namespace {

constexpr unsigned kSky = 0x9cc4d8;

// Sets up a meadow and the helpers that place figures in it. A test puts up its figures, runs the
// world for a second and calls Shoot last, because the camera and the renderer are created only
// there.
class LooksLineup : public EnemyWorld {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running, so without the folder no world is
    // built. It has to come before the base SetUp.
    if (!test::ScreenshotsAsked()) GTEST_SKIP() << "set INKBLADE_SCREENSHOT_DIR to a folder to take them";
    // The final 0 keeps a driver already chosen in the environment. This must be set before Shoot
    // starts the renderer.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    EnemyWorld::SetUp();
    auto* ground = floor->AddComponent<engine::RectRenderer>();
    ground->size = {80, 1};
    ground->fillColor = engine::Color::Rgb(0x6a5238);
    auto* grass = app.CreateObject("Grass", &floor->transform());
    // The strip is 0.12 high, so it reaches from 0.39 to 0.51 above the floor's centre, just past
    // the floor's upper edge at 0.5.
    grass->transform().SetLocalPosition({0, 0.45f, 0});
    auto* top = grass->AddComponent<engine::RectRenderer>();
    top->size = {80, 0.12f};
    top->fillColor = engine::Color::Rgb(0x6f9a4a);
  }
  // Call it once per test: each call adds another main camera and render system. A failed
  // assertion here leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
  // stop as well.
  void Shoot(const char* file, int w, int h, engine::Vector2 at, float orthographicSize) {
    auto* cam = app.CreateObject(KeyName::MainCamera);
    cam->transform().SetPosition({at.x, at.y, 0});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = orthographicSize;
    camera->backgroundColor = engine::Color::Rgb(kSky);
    auto& render = app.AddSubsystem<engine::RenderSystem>(test::HeadlessOptions(w, h));
    ASSERT_TRUE(render.ok());
    render.DrawFrame(app);
    ASSERT_TRUE(render.SaveScreenshot(test::ScreenshotPath(file)));
  }
  // The hero's figure standing idle, feet at x.
  void HeroFigure(float x) {
    auto* o = app.CreateObject("HeroFigure");
    o->transform().SetPosition({x, 0, 0});
    auto* figure = o->AddComponent<engine::SkeletonAnimation>();
    figure->sortingLayer = engine::kLayerCharacters;
    figure->startAnimation = "1_/idle active";
    figure->SetData(FindFigure(app, KeyFigure::hero)->skeleton);
  }
  // A speed of 0.001 keeps a patrolling enemy in place: in the one-second run it moves about a
  // thousandth of a unit. Null when the spawn fails, which the tests check.
  Enemy* Stand(const std::string& path, float x, float y = 0) {
    Enemy* e = Spawn(path, x, 100, 10, 0.001f);
    if (e && y != 0) e->transform().SetPosition({x, y, 0});
    return e;
  }
};

TEST_F(LooksLineup, TheHeroBesideEveryKind) {
  HeroFigure(-8.2f);
  struct Place {
    const char* path;
    float x, y;
  };
  const Place places[] = {
      {"Enemy/Zombie", -6.7f, 0},   {"Enemy/Piglet", -5.3f, 0},   {"Enemy/Golem", -3.7f, 0},
      {"Enemy/Enderman", -2.0f, 0}, {"Enemy/Pigman", -0.6f, 0},   {"Enemy/Creeper", 0.8f, 0},
      {"Enemy/Skeleton", 2.2f, 0},  {"Enemy/Ghost", 3.7f, 0.6f},  {"Enemy/SpiderMini", 5.1f, 0},
      {"Enemy/Spider", 6.3f, 0},    {"Enemy/SpiderWow", 8.1f, 0},
  };
  for (const Place& p : places) ASSERT_NE(Stand(p.path, p.x, p.y), nullptr) << p.path;
  auto* star = app.Instantiate("Enemy/StarDame", {9.7f, 0.5f, 0});
  ASSERT_NE(star, nullptr);
  Run(1.0f);
  // The figures reach from -8.2 to 9.7, so the view is centred near their middle at 0.6 and the
  // picture is much wider than it is high.
  ASSERT_NO_FATAL_FAILURE(Shoot("lineup_kinds.png", 2560, 1080, {0.6f, 1.9f}, 3.9f));
}

TEST_F(LooksLineup, TheHeroBesideTheBosses) {
  HeroFigure(-5.5f);
  Enemy* titan = Stand("Enemy/TitanBoss", -1.8f);
  ASSERT_NE(titan, nullptr);
  // The boss is an ordinary ghost prefab. The cast gives null both for a failed spawn and for
  // another type, so one check covers both.
  auto* boss = dynamic_cast<Ghost*>(Stand("Enemy/Ghost", 4.0f, 4.2f));
  ASSERT_NE(boss, nullptr);
  // The flag and the boss's looks are applied before the world runs, so the second that follows
  // already plays with them.
  boss->isBoss = true;
  DressAsFlyingBoss(*boss);
  Run(1.0f);
  ASSERT_NO_FATAL_FAILURE(Shoot("lineup_bosses.png", 1920, 1080, {0, 3.0f}, 4.2f));
}

}  // namespace
}  // namespace inkblade::enemies_test
