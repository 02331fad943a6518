#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "MeadowPicture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shapes.h"
#include "game/data/DataFigures.h"
#include "game/enemies/Fireball.h"
#include "game/enemies/Ghost.h"
#include "game/enemies/HealthBar.h"
#include "support/HeadlessScene.h"
#include "support/Screenshots.h"

namespace inkblade::enemies_test {
namespace {

constexpr unsigned kSky = kMeadowSky;

// A ghost caught mid-volley over a meadow, its fireballs on their way down to the hero.
class GhostScreenshotTest : public MeadowPicture {
 protected:
  // The hero's own figure on the stand-in body, so the scene reads at its true scale.
  void DressHero() {
    auto* figure = app.CreateObject("HeroFigure", &hero->transform())->AddComponent<engine::SkeletonAnimation>();
    figure->sortingLayer = engine::kLayerCharacters;
    figure->startAnimation = "1_/idle active";
    figure->SetData(FindFigure(app, KeyFigure::hero)->skeleton);
  }
  bool Drawn(engine::Vector2 at) {
    engine::Vector2 s = camera->WorldToScreen(at);
    unsigned rgb = 0;
    return render->ReadPixel(static_cast<int>(s.x), static_cast<int>(s.y), rgb) && rgb != kSky;
  }
};

TEST_F(GhostScreenshotTest, MidVolleyWithFireballsInFlight) {
  ASSERT_TRUE(render->ok());
  Hero(-4.5f);
  DressHero();
  Ghost* ghost = Spawn<Ghost>("Enemy/Ghost", 3.5f, 100, 5, 2, 3);
  ASSERT_NE(ghost, nullptr);
  ghost->transform().SetPosition({3.5f, 1.3f, 0});
  Frames(1);
  ghost->healthBar->gameObject().SetActive(true);
  ghost->healthBar->MinusHP(0.3f);
  // The hero's revival starts a volley at once; the third shot has just left.
  EventDispatcherExtension::PostEvent<EventID::PlayerRevival>(*ghost);
  ASSERT_GE(RunUntil([&] { return ghost->numberFireForTest() == 3; }, 6), 0);
  const char* when = std::getenv("INKBLADE_GHOST_AT");
  Run(when ? static_cast<float>(std::atof(when)) : 0.55f);
  render->DrawFrame(app);
  ASSERT_TRUE(render->SaveScreenshot(test::ScreenshotPath("ghost_volley.png")));

  std::vector<Fireball*> flying = app.FindObjectsOfType<Fireball>();
  EXPECT_GE(flying.size(), 2u);
  for (Fireball* f : flying) EXPECT_TRUE(Drawn(f->transform().position().xy())) << "a fireball is not drawn";
  EXPECT_TRUE(Drawn(ghost->transform().position().xy() + engine::Vector2{0, 1.15f})) << "the ghost is not drawn";
}

}  // namespace
}  // namespace inkblade::enemies_test
