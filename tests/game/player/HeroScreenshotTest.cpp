/*
 * Renders heroes frozen at chosen moments of their clips into PNG files, for people to look at,
 * and checks a few facts about them automatically. A hero is spawned, given one frame to start,
 * and then held: its skin is set and its animator is moved to a time and stopped. A last frame of
 * zero length draws the scene before it is saved. The probes turn a point on a bone into a pixel
 * and compare its colour with the figures' palette, while the film strips measure how far the
 * leading hand reaches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/App.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shapes.h"
#include "game/core/KeyName.h"
#include "game/data/DataFigures.h"
#include "game/data/GameData.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerTemplates.h"
#include "support/HeadlessScene.h"
#include "support/Screenshots.h"

namespace inkblade {
namespace {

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
    auto* cam = app.CreateObject(KeyName::MainCamera)->AddComponent<engine::Camera>();
    // This is half the visible height, so the 1600 by 900 picture shows 9.6 by 5.4 units.
    cam->orthographicSize = 2.7f;
    cam->backgroundColor = engine::Color::Rgb(0x8fb8d8);
    cam->transform().SetPosition({0, -0.2f, -10});
    camera = cam;
  }

  Player* Spawn(WeaponType weapon, engine::Vector2 at) {
    engine::GameObject* o = app.Instantiate(kHeroTemplatePath, {at.x, at.y, 0});
    Player* p = o->GetComponent<Player>();
    // Must be set before the hero's first frame, which is when the weapon is put in its hand.
    p->weaponType = weapon;
    p->arrowPlayer = nullptr;  // poses only: no bolts leaving the crossbow
    return p;
  }
  // Freezes a started hero `seconds` into a clip, in the given skin.
  static void Hold(Player* p, const std::string& skin, const char* state, float seconds) {
    p->skeletonMecanim->SetSkin(skin);
    // Changing the skin does not by itself refresh what the slots show. Resetting them attaches
    // the new skin's parts.
    p->skeletonMecanim->SetSlotsToSetupPose();
    engine::Animator* a = p->playerAnimation->animatorPlayer.Get();
    // The run and die flags have to agree with the requested clip, or the animator's transitions
    // could leave it during the update below.
    a->SetBool("run", std::string(state) == "1_/run");
    a->SetBool("die", std::string(state) == "1_/die");
    a->SetBool("onGround", true);
    a->Play(state, 0, 0);
    // Advances from the clip's start to the wanted moment. It has to come before the speed is set
    // to zero, which then keeps later frames from moving the pose.
    a->Update(seconds);
    a->speed = 0;
  }
  Player* Pose(const std::string& skin, const Shot& s, engine::Vector2 at) {
    Player* p = Spawn(s.weapon, at);
    // Needed before Hold, since the start applies the stored skin and would otherwise overwrite
    // the one asked for.
    app.RunFrame(0.02f);  // first frame: start, weapon, skin from the store
    Hold(p, skin, s.state, s.seconds);
    return p;
  }
  // The pixel drawn at a point given in a bone's space of a posed hero.
  unsigned PixelAt(Player* p, const char* bone, engine::Vector2 local) {
    const auto& s = p->skeletonMecanim->skeleton();
    // Takes the point from the bone's space to the skeleton's. Only the root's position is added
    // afterwards, so this suits a hero that is neither flipped nor scaled. The name must be one of
    // the skeleton's bones.
    engine::Vector2 at = s.bones()[static_cast<size_t>(s.data().FindBone(bone))].world.Apply(local);
    engine::Vector3 root = p->transform().position();
    engine::Vector2 px = camera->WorldToScreen({root.x + at.x, root.y + at.y});
    unsigned rgb = 0;
    // A point outside the picture fails the test here, and the caller then gets black.
    EXPECT_TRUE(render.ReadPixel(static_cast<int>(px.x), static_cast<int>(px.y), rgb));
    return rgb;
  }
  // A colour of the figures' palette as 0xrrggbb.
  unsigned Rgb(const char* name) {
    const engine::Color c = StyleColour(app, name);
    // Expects channels from 0 to 1 and rounds to the nearest byte: red 1, green 0.5 and blue 0
    // become 0xff8000.
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(v * 255)); };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
  }
  // Compares channel by channel, allowing a difference of 12 in 255. 0x8fb8d8 against 0x8fb8c8
  // fails, because blue differs by 16.
  static void EXPECT_NEAR_COLOUR(unsigned got, unsigned want) {
    for (int shift : {16, 8, 0})
      EXPECT_NEAR(static_cast<int>((got >> shift) & 0xff), static_cast<int>((want >> shift) & 0xff), 12)
          << std::hex << "got " << got << " want " << want;
  }
  void Ground(float y) {
    auto* g = app.CreateObject("Ground")->AddComponent<engine::RectRenderer>();
    // The given y is the top edge, where the feet belong: the strip is 0.5 high and centred 0.25
    // lower. It is only drawn and has no collider.
    g->transform().SetPosition({0, y - 0.25f, 0});
    g->size = {20, 0.5f};
    g->fillColor = engine::Color::Rgb(0x4f6b3a);
    g->outlineWidth = 0.04f;
    g->outlineColor = engine::Color::Rgb(0x15131c);
  }

  // Declared before the subsystem references, because members are initialised in order and those
  // two are created through the app.
  engine::App app;
  engine::Animation& animation = app.AddSubsystem<engine::Animation>();
  engine::RenderSystem& render = app.AddSubsystem<engine::RenderSystem>(test::HeadlessOptions(1600, 900));
  engine::Camera* camera = nullptr;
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
  // Indexed by skin and then by shot, and the probes below rely on that order.
  Player* posed[2][4];
  // Columns are 2.3 apart, at x = -3.6, -1.3, 1.0 and 3.3. Each row uses the height of its own
  // ground strip.
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 4; ++i) posed[row][i] = Pose(skins[row], shots[i], {-3.6f + i * 2.3f, row == 0 ? 0.3f : -2.5f});
  // A frame of zero length draws the poses without advancing anything.
  app.RunFrame(0.0f);
  std::string path = test::ScreenshotPath("hero_poses.png");
  ASSERT_TRUE(render.SaveScreenshot(path));
  // A rough lower bound that catches a picture with next to nothing in it.
  EXPECT_GT(std::filesystem::file_size(path), 20000u);
  // Probe the picture where the parts should be: the head's fill in each skin, the sword's
  // blade past the fist, the crossbow's prod ahead of the hands.
  const unsigned headColour[2] = {Rgb("paper"), Rgb("steelLight")};
  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(skins[row]);
    // Probe points are in bone space, so they follow the pose wherever the clip has moved the
    // bone.
    EXPECT_NEAR_COLOUR(PixelAt(posed[row][0], "head", {0.02f, 0.16f}), headColour[row]);
    EXPECT_NEAR_COLOUR(PixelAt(posed[row][2], "frontHand", {0, 0.6f}), Rgb("shine"));
    EXPECT_NEAR_COLOUR(PixelAt(posed[row][3], "frontHand", {0.44f, 0}), Rgb("slate"));
    // The bare fist has the same fill as the head, so it too changes with the skin. The sword and
    // the crossbow look the same in both.
    EXPECT_NEAR_COLOUR(PixelAt(posed[row][1], "frontHand", {0.02f, 0}), headColour[row]);
  }
}

}  // namespace
}  // namespace inkblade

namespace inkblade {
namespace {

TEST_F(HeroScreenshot, CloseUpOfEverySkin) {
  const char* skins[] = {"Classic", "Ninja", "Knight", "Pirate",    "Samurai",
                         "Viking",  "Robot", "Wizard", "Astronaut", "Cowboy"};
  camera->orthographicSize = 2.4f;
  camera->transform().SetPosition({0, 0.1f, -10});
  Ground(-1.9f);
  Ground(0.45f);
  for (int i = 0; i < 10; ++i) {
    // Five to a row: i = 7 is row 1, column 2, which puts the hero at x = 0 on the lower strip.
    int row = i / 5, col = i % 5;
    Pose(skins[i], {"1_/idle active", 0.3f, WeaponType::NoWeapon}, {-3.4f + col * 1.7f, row == 0 ? 0.45f : -1.9f});
  }
  app.RunFrame(0.0f);
  std::string path = test::ScreenshotPath("hero_skins.png");
  ASSERT_TRUE(render.SaveScreenshot(path));
}

}  // namespace
}  // namespace inkblade

namespace inkblade {
namespace {

// Film strips of every attack and action, eight frames each, to judge the motion.
struct Row {
  const char* state;
  // Seconds of the clip that the eight frames are spread over.
  float length;
  WeaponType weapon;
};

// The parameter picks one of the three sheets, so each sheet is a separate test with its own
// picture.
class HeroFilmStrip : public HeroScreenshot, public testing::WithParamInterface<int> {};

TEST_P(HeroFilmStrip, FramesOfTheActions) {
  const Row sheets[3][5] = {
      {{"1_/punch 1", 0.32f, WeaponType::NoWeapon},
       {"1_/punch 2", 0.36f, WeaponType::NoWeapon},
       {"1_/punch 3", 0.46f, WeaponType::NoWeapon},
       {"1_/crossbow straight", 0.4f, WeaponType::CrossBow},
       {"1_/crossbow up", 0.4f, WeaponType::CrossBow}},
      {{"1_/sword 1", 0.4f, WeaponType::Sword},
       {"1_/sword 2", 0.44f, WeaponType::Sword},
       {"1_/sword 3", 0.52f, WeaponType::Sword},
       {"1_/run", 0.5f, WeaponType::NoWeapon},
       {"1_/die", 0.6f, WeaponType::NoWeapon}},
      {{"1_/jump", 0.35f, WeaponType::NoWeapon},
       {"1_/dash", 0.15f, WeaponType::Sword},
       {"1_/hurt", 0.3f, WeaponType::NoWeapon},
       {"1_/first", 0.95f, WeaponType::NoWeapon},
       {"1_/win", 0.9f, WeaponType::NoWeapon}},
  };
  const Row* rows = sheets[GetParam()];
  camera->orthographicSize = 6.6f;
  camera->transform().SetPosition({0, -4.1f, -10});
  std::vector<Player*> heroes;
  for (int r = 0; r < 5; ++r) {
    Ground(-r * 2.5f);
    for (int i = 0; i < 8; ++i) heroes.push_back(Spawn(rows[r].weapon, {-10.3f + i * 2.95f, -r * 2.5f}));
  }
  // All forty heroes are spawned first, so this one frame starts them together.
  app.RunFrame(0.02f);
  std::vector<float> reach;
  for (int r = 0; r < 5; ++r)
    for (int i = 0; i < 8; ++i) {
      // Same order as the spawning loop: row 2, frame 3 is hero 19.
      Player* p = heroes[static_cast<size_t>(r * 8 + i)];
      // Dividing by 7 makes the first frame the clip's start and the eighth its full length. Frame
      // 3 of a 0.32 s punch is at about 0.137 s.
      Hold(p, "Classic", rows[r].state, rows[r].length * i / 7.0f);
      const auto& s = p->skeletonMecanim->skeleton();
      // Measured in the skeleton's own space, so the heroes' different columns do not affect the
      // comparison.
      if (r == 0) reach.push_back(s.BoneWorldPosition(s.data().FindBone("frontHand")).x);
    }
  app.RunFrame(0.0f);
  ASSERT_TRUE(render.SaveScreenshot(test::ScreenshotPath("hero_actions" + std::to_string(GetParam()) + ".png")));
  // The lead hand strikes out and comes back (the first row of the attack sheets).
  ASSERT_EQ(reach.size(), 8u);
  // The first row of the last sheet is a jump, which has no strike to measure.
  if (GetParam() == 2) return;
  EXPECT_GT(*std::max_element(reach.begin(), reach.end()) - reach.front(), 0.3f);
  EXPECT_NEAR(reach.back(), reach.front(), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Sheets, HeroFilmStrip, testing::Values(0, 1, 2));

}  // namespace
}  // namespace inkblade
