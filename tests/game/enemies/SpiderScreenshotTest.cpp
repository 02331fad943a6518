#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "MeadowPicture.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shapes.h"
#include "game/enemies/AcidProjectile.h"
#include "game/enemies/HealthBar.h"
#include "game/enemies/Spider.h"
#include "support/HeadlessScene.h"
#include "support/Screenshots.h"

namespace inkblade::enemies_test {
namespace {

constexpr unsigned kSkyRgb = kMeadowSky;
const engine::Color kSky = engine::Color::Rgb(kSkyRgb);

// The three sizes on a floor, drawn headless into the screenshot folder.
class SpiderPicture : public MeadowPicture {
 protected:
  Spider* Stand(const char* path, float x) {
    Spider* s = Spawn<Spider>(path, x);
    if (s) s->speed = 0.001f;  // stand and breathe
    return s;
  }
  unsigned PixelAt(engine::Vector2 world) {
    engine::Vector2 s = camera->WorldToScreen(world);
    unsigned rgb = 0;
    EXPECT_TRUE(render->ReadPixel(static_cast<int>(s.x), static_cast<int>(s.y), rgb));
    return rgb;
  }
};

TEST_F(SpiderPicture, ThreeSizesSideBySideAndABossMidVolley) {
  ASSERT_TRUE(render->ok());
  Hero(20);  // far off to the right: what the boss aims at
  std::vector<Spider*> spiders = {Stand("Enemy/SpiderMini", -5.6f), Stand("Enemy/Spider", -3.9f),
                                  Stand("Enemy/SpiderWow", -0.9f)};
  for (Spider* s : spiders) ASSERT_NE(s, nullptr);
  Run(0.5f);
  Spider* boss = spiders[2];
  boss->speedAtk = 2;  // shots close enough together to share the picture
  boss->isShotting = true;
  boss->ShotAcid();
  const char* when = std::getenv("INKBLADE_VOLLEY_AT");
  Run(when ? static_cast<float>(std::atof(when)) : 1.3f);
  for (Spider* s : spiders) s->healthBar->gameObject().SetActive(true);
  spiders[1]->healthBar->MinusHP(0.4f);
  Run(0.1f);
  render->DrawFrame(app);
  ASSERT_TRUE(render->SaveScreenshot(test::ScreenshotPath("spider_sizes_volley.png")));

  // Each size is drawn, and the boss has shots in the air ahead of it.
  for (Spider* s : spiders) {
    engine::Vector2 p = s->transform().position().xy();
    float height = s->gameObject().GetComponent<engine::BoxCollider2D>()->size.y;
    EXPECT_NE(PixelAt({p.x, p.y + height * 0.6f}), kSkyRgb) << "nothing drawn at " << s->gameObject().name;
  }
  std::vector<AcidProjectile*> acid = app.FindObjectsOfType<AcidProjectile>();
  ASSERT_EQ(acid.size(), 2u);
  for (AcidProjectile* a : acid) {
    engine::Vector2 at = a->transform().position().xy();
    EXPECT_GT(at.x, boss->transform().position().x);
    EXPECT_LT(at.x, 6);  // in the picture
    EXPECT_NE(PixelAt(at), kSkyRgb);
  }
}

// The middle one bursting into two small ones, and the boss going up in goo, just after the blows.
TEST_F(SpiderPicture, ASplitAndABossDeath) {
  ASSERT_TRUE(render->ok());
  Hero(20);
  Spider* middle = Stand("Enemy/Spider", -3.5f);
  Spider* boss = Stand("Enemy/SpiderWow", 2.5f);
  ASSERT_TRUE(middle && boss);
  Run(0.5f);
  middle->ChangeHp(1000);
  boss->ChangeHp(1000);
  Run(0.12f);
  render->DrawFrame(app);
  ASSERT_TRUE(render->SaveScreenshot(test::ScreenshotPath("spider_split_and_boss_death.png")));
  EXPECT_EQ(app.FindObjectsOfType<Spider>().size(), 4u) << "two children beside the two husks";
  EXPECT_GT(middle->parSpawnSpider->particleCount(), 0);
  EXPECT_GT(boss->parDie->particleCount(), 0);
}

}  // namespace
}  // namespace inkblade::enemies_test
