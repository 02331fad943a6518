#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/App.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shapes.h"
#include "game/data/GameData.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerTemplates.h"

namespace inkblade {
namespace {

std::string OutDir() {
  const char* env = std::getenv("INKBLADE_SCREENSHOT_DIR");
  return env ? env : ".";
}

struct Shot {
  const char* state;
  float seconds;  // into the clip
  WeaponType weapon;
};

// Heroes frozen mid-clip, drawn through the game's own renderer as a phone would show them.
class HeroScreenshot : public testing::Test {
 protected:
  void SetUp() override {
    app.SetAssetsDir(INKBLADE_SOURCE_ASSETS);
    ASSERT_FALSE(LoadGameData(app).has_value());
    RegisterPlayerTemplates(app);
    render.SetAntialiasing(1);
    auto* cam = app.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    cam->orthographicSize = 2.7f;
    cam->backgroundColor = engine::Color::Rgb(0x8fb8d8);
    cam->transform().SetPosition({0, -0.2f, -10});
    camera = cam;
  }

  Player* Pose(const std::string& skin, const Shot& s, engine::Vector2 at) {
    engine::GameObject* o = app.Instantiate(kHeroTemplatePath, {at.x, at.y, 0});
    Player* p = o->GetComponent<Player>();
    p->weaponType = s.weapon;
    app.RunFrame(0.02f);  // first frame: start, weapon, skin from the store
    p->skeletonMecanim->SetSkin(skin);
    p->skeletonMecanim->SetSlotsToSetupPose();
    engine::Animator* a = p->playerAnimation->animatorPlayer.Get();
    a->Play(s.state, 0, 0);
    a->Update(s.seconds);
    a->speed = 0;  // hold the pose
    return p;
  }
  void Ground(float y) {
    auto* g = app.CreateObject("Ground")->AddComponent<engine::RectRenderer>();
    g->transform().SetPosition({0, y - 0.25f, 0});
    g->size = {20, 0.5f};
    g->fillColor = engine::Color::Rgb(0x4f6b3a);
    g->outlineWidth = 0.04f;
    g->outlineColor = engine::Color::Rgb(0x15131c);
  }

  engine::App app;
  engine::Animation& animation = app.AddSubsystem<engine::Animation>();
  engine::RenderSystem& render = app.AddSubsystem<engine::RenderSystem>(Options());
  engine::Camera* camera = nullptr;

  static engine::RenderOptions Options() {
    engine::RenderOptions o;
    o.headless = true;
    o.width = 1280;
    o.height = 720;
    return o;
  }
};

TEST_F(HeroScreenshot, IdlePunchSwordAndCrossbowInTwoSkins) {
  const Shot shots[] = {
      {"1_/idle active", 0.3f, WeaponType::NoWeapon},
      {"1_/punch 1", 0.1f, WeaponType::NoWeapon},
      {"1_/sword 2", 0.13f, WeaponType::Sword},
      {"1_/crossbow straight", 0.09f, WeaponType::CrossBow},
  };
  const char* skins[] = {"Classic", "Knight"};
  Ground(0.3f);
  Ground(-2.5f);
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 4; ++i) Pose(skins[row], shots[i], {-3.6f + i * 2.3f, row == 0 ? 0.3f : -2.5f});
  app.RunFrame(0.0f);
  std::string path = OutDir() + "/hero_poses.png";
  ASSERT_TRUE(render.SaveScreenshot(path));
  EXPECT_GT(std::filesystem::file_size(path), 20000u);
}

}  // namespace
}  // namespace inkblade

namespace inkblade {
namespace {

TEST_F(HeroScreenshot, CloseUpOfEverySkin) {
  const char* skins[] = {"Classic", "Ninja", "Knight", "Pirate", "Samurai", "Viking", "Robot", "Wizard", "Astronaut", "Cowboy"};
  camera->orthographicSize = 2.4f;
  camera->transform().SetPosition({0, 0.1f, -10});
  Ground(-1.9f);
  Ground(0.45f);
  for (int i = 0; i < 10; ++i) {
    int row = i / 5, col = i % 5;
    Pose(skins[i], {"1_/idle active", 0.3f, WeaponType::NoWeapon}, {-3.4f + col * 1.7f, row == 0 ? 0.45f : -1.9f});
  }
  app.RunFrame(0.0f);
  std::string path = OutDir() + "/hero_skins.png";
  ASSERT_TRUE(render.SaveScreenshot(path));
}

}  // namespace
}  // namespace inkblade
