/*
 * Spawns rows of enemies, lets them settle, draws a frame without a window and saves it as a
 * picture to be judged by eye. Two of the three tests also read pixels back, to catch a figure
 * that was not drawn or, for the six-kind row, two that look alike. Pixels can be read only after
 * DrawFrame, and the camera maps each enemy's world position to the pixel to read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "MeadowPicture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shapes.h"
#include "game/enemies/EnemyAnim.h"
#include "game/enemies/HealthBar.h"
#include "support/HeadlessScene.h"
#include "support/Screenshots.h"

namespace inkblade::enemies_test {
namespace {

// The order sets the places from left to right, and index 2, the golem, is the one whose health
// bar is drained below.
const std::vector<std::string> kKinds = {"Enemy/Zombie",   "Enemy/Piglet", "Enemy/Golem",
                                         "Enemy/Enderman", "Enemy/Pigman", "Enemy/Creeper"};

// One of each kind standing on a floor, drawn headless into the screenshot folder.
using LineupTest = MeadowPicture;

TEST_F(LineupTest, SixKindsStandSideBySide) {
  ASSERT_TRUE(render->ok());
  std::vector<Enemy*> enemies;
  float x = -5.4f;
  for (const std::string& path : kKinds) {
    Enemy* e = Spawn(path, x);
    ASSERT_NE(e, nullptr) << path;
    e->speed = 0.001f;  // stand and breathe, facing the viewer's right
    enemies.push_back(e);
    // Five steps of 2.16 lead from -5.4 to 5.4, so the row is centred on 0. Another kind in the
    // list would need a new start or step.
    x += 2.16f;
  }
  Run(1.0f);
  // Nobody has been hit, so the bars are switched on by hand.
  for (Enemy* e : enemies) e->healthBar->gameObject().SetActive(true);
  enemies[2]->healthBar->MinusHP(0.35f);
  // The front bar drops to 0.65 at once, while the trail waits 0.4 s before it moves. At 0.3 s the
  // picture therefore shows both.
  Run(0.3f);
  render->DrawFrame(app);
  ASSERT_TRUE(render->SaveScreenshot(test::ScreenshotPath("enemy_lineup.png")));

  // Each kind's middle reads as a different colour.
  std::set<unsigned> colours;
  for (Enemy* e : enemies) {
    engine::Vector2 p = e->transform().position().xy();
    float height = e->gameObject().GetComponent<engine::BoxCollider2D>()->size.y;
    // Samples 60% of the way up the collider, measured from the enemy's position at its feet.
    engine::Vector2 s = camera->WorldToScreen({p.x, p.y + height * 0.6f});
    unsigned rgb = 0;
    ASSERT_TRUE(render->ReadPixel(static_cast<int>(s.x), static_cast<int>(s.y), rgb));
    EXPECT_NE(rgb, kMeadowSky) << "nothing drawn at " << e->gameObject().name;
    colours.insert(rgb);
  }
  // The set drops duplicates, so its size matches only if no two kinds gave the same colour.
  EXPECT_EQ(colours.size(), enemies.size());
}

// The same six caught at the hit frame of their swing, to judge the poses.
TEST_F(LineupTest, SixKindsMidSwing) {
  ASSERT_TRUE(render->ok());
  float x = -5.4f;
  std::vector<EnemyAnim*> hooks;
  for (const std::string& path : kKinds) {
    Enemy* e = Spawn(path, x);
    ASSERT_NE(e, nullptr) << path;
    e->speed = 0.001f;
    hooks.push_back(e->gameObject().GetComponentInChildren<EnemyAnim>());
    x += 2.16f;
  }
  Run(0.5f);
  // Plays the clip straight through the hook, so no hero has to be in reach.
  for (EnemyAnim* h : hooks) h->Attack();
  const char* when = std::getenv("INKBLADE_SWING_AT");
  // The variable gives the moment in seconds, to look at another pose without rebuilding. Text
  // that is not a number reads as 0, which shows the start of the swing.
  Run(when ? static_cast<float>(std::atof(when)) : 0.4f);
  render->DrawFrame(app);
  ASSERT_TRUE(render->SaveScreenshot(test::ScreenshotPath("enemy_lineup_swing.png")));
}

// Every kind, the shooters beside the melee kinds, with the spider in its three sizes and
// the ghost at its hover height.
TEST_F(LineupTest, EveryKindSideBySide) {
  ASSERT_TRUE(render->ok());
  Frame(3.4f, 5.2f);
  struct Place {
    std::string path;
    float x, y;
  };
  const std::vector<Place> places = {
      {"Enemy/Zombie", -8.6f, 0},   {"Enemy/Piglet", -7.1f, 0},   {"Enemy/Golem", -5.4f, 0},
      {"Enemy/Enderman", -3.7f, 0}, {"Enemy/Pigman", -2.3f, 0},   {"Enemy/Creeper", -0.8f, 0},
      {"Enemy/Skeleton", 0.6f, 0},  {"Enemy/Ghost", 2.1f, 0.6f},  {"Enemy/SpiderMini", 3.6f, 0},
      {"Enemy/Spider", 4.9f, 0},    {"Enemy/SpiderWow", 7.3f, 0},
  };
  std::vector<Enemy*> enemies;
  for (const Place& p : places) {
    Enemy* e = Spawn(p.path, p.x);
    ASSERT_NE(e, nullptr) << p.path;
    e->speed = 0.001f;
    if (p.y != 0) e->transform().SetPosition({p.x, p.y, 0});
    enemies.push_back(e);
  }
  Run(1.0f);
  render->DrawFrame(app);
  ASSERT_TRUE(render->SaveScreenshot(test::ScreenshotPath("enemy_lineup_all.png")));
  for (Enemy* e : enemies) {
    engine::Vector2 p = e->transform().position().xy();
    const auto* body = e->gameObject().GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(body, nullptr) << e->gameObject().name;
    // Starts from the collider's centre, offset included, and goes up by a tenth of its height.
    // Colours are not compared here, only that something covers the sky.
    engine::Vector2 s = camera->WorldToScreen({p.x, p.y + body->offset.y + body->size.y * 0.1f});
    unsigned rgb = 0;
    ASSERT_TRUE(render->ReadPixel(static_cast<int>(s.x), static_cast<int>(s.y), rgb));
    EXPECT_NE(rgb, kMeadowSky) << "nothing drawn at " << e->gameObject().name;
  }
}

}  // namespace
}  // namespace inkblade::enemies_test
