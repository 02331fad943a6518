/*
 * Checks the fight scene from two sides. The first tests build the engine inside the test process
 * through Fight, load the scene, step it by frames and look at its objects or its pixels. The
 * later ones start the real game as a separate process on a scratch copy of the assets, so a level
 * can be damaged on purpose, and judge it by exit code, error text and the progress left in the
 * preferences file. In both, the level is chosen through stored preferences before the scene
 * opens, since the scene itself is opened by name alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Tween.h"
#include "engine/core/App.h"
#include "engine/core/Preferences.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/KeyName.h"
#include "game/core/KeySave.h"
#include "game/data/GameData.h"
#include "game/enemies/Enemy.h"
#include "game/level/GamePlayManager.h"
#include "game/level/LevelControl.h"
#include "game/level/LevelLoader.h"
#include "game/scenes/GameScenes.h"
#include "support/FrameDriver.h"
#include "support/GameBinary.h"
#include "support/HeadlessScene.h"
#include "support/ScratchDir.h"
#include "support/Screenshots.h"
#if __has_include("game/enemies/EnemyTemplates.h")
#include "game/enemies/EnemyTemplates.h"
#define INKBLADE_HAS_ZOMBIE 1
#endif

namespace fs = std::filesystem;

namespace inkblade {
namespace {

using test::kFrame;

// A fight as the game runs it headless: the engine's subsystems, the game's scenes and data.
struct Fight {
  engine::App app;
  // Stays null unless the fight was made with draw, so only tests that pass true may use it.
  engine::RenderSystem* render = nullptr;

  // The scenes are registered and the level is chosen here, but no scene is opened: a test can
  // still register prefabs before it calls LoadSceneNow.
  explicit Fight(bool draw, int level = 1) {
    // SDL picks its video driver from the environment when video starts, so this has to come
    // before Platform is added.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    app.SetAssetsDir(INKBLADE_SOURCE_ASSETS);
    app.AddSubsystem<engine::Platform>();
    app.AddSubsystem<engine::Physics2D>();
    app.AddSubsystem<engine::Animation>();
    app.AddSubsystem<engine::Tweens>(app);
    if (draw) render = &app.AddSubsystem<engine::RenderSystem>(test::HeadlessOptions(1280, 720));
    RegisterScenes(app);
    // Chosen as the level map chooses, after the first launch's defaults.
    GameManager::WriteFirstOpenDefaults(app.prefs());
    GamePlayManager::ChooseLevel(app.prefs(), level);
    // An empty result means success. EXPECT is used because the ASSERT macros return from the
    // function, which a constructor does not allow.
    EXPECT_FALSE(LoadGameData(app).has_value());
  }
  void Run(float seconds) { test::FrameDriver{app, kFrame}.Run(seconds); }
  // Looked up again on each call, so no pointer is kept across a scene load.
  LevelControl* Level() { return app.FindObjectOfType<LevelControl>(); }
  engine::GameObject* Player() { return app.Find(KeyName::Player); }
};

// An enemy that only stands there, for drawing a level before the real enemies are built.
class StandingEnemy : public Enemy {
 public:
  // Both overrides are empty on purpose: they replace whatever Enemy does at start and on each
  // frame.
  void OnStart() override {}
  void OnUpdate() override {}
};

TEST(GameScene, Level1IsBuiltWithTheHeroAtItsStart) {
  Fight fight(false, 1);
  if (!fight.app.resources().Load("Enemy/Zombie"))
    fight.app.resources().Register("Enemy/Zombie", [](engine::GameObject& r) { r.AddComponent<StandingEnemy>(); });
  fight.app.LoadSceneNow(kGameScene);
  fight.Run(0.1f);
  LevelControl* level = fight.Level();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->levelNum, 1);
  ASSERT_NE(fight.Player(), nullptr);
  engine::Transform* start = level->transform().Find(kPlayerStartName);
  ASSERT_NE(start, nullptr);
  // Only x is compared, and with a tolerance, because the scene has already run for 0.1 seconds by
  // now.
  EXPECT_NEAR(fight.Player()->transform().position().x, start->position().x, 0.05f);
  EXPECT_EQ(level->p.Get(), &fight.app.FindObjectOfType<engine::Camera>()->gameObject());
}

// Tells a drawn level from a blank or wrongly coloured frame by two pixels in the middle column,
// one near the top edge and one near the bottom.
TEST(GameScene, Level1LooksLikeALevel) {
  Fight fight(true, 1);
  if (!fight.app.resources().Load("Enemy/Zombie"))
    fight.app.resources().Register("Enemy/Zombie", [](engine::GameObject& r) { r.AddComponent<StandingEnemy>(); });
  fight.app.LoadSceneNow(kGameScene);
  fight.Run(2);
  ASSERT_TRUE(fight.render->ok());
  if (test::ScreenshotsAsked()) fight.render->SaveScreenshot(test::ScreenshotPath("level1.png"));
  const int w = fight.render->pixelWidth(), h = fight.render->pixelHeight();
  unsigned sky = 0, ground = 0;
  ASSERT_TRUE(fight.render->ReadPixel(w / 2, 4, sky));
  ASSERT_TRUE(fight.render->ReadPixel(w / 2, h - 4, ground));
  // Red is read from bit 16 up and blue from the low byte: 0x4080ff gives red 64 and blue 255,
  // which passes as sky because 255 is more than 64 + 40.
  auto r = [](unsigned c) { return static_cast<int>(c >> 16); };
  auto b = [](unsigned c) { return static_cast<int>(c & 0xff); };
  EXPECT_GT(b(sky), r(sky) + 40) << std::hex << sky << ": a blue sky at the top";
  EXPECT_GT(r(ground), b(ground)) << std::hex << ground << ": earth at the bottom";
}

// Pictures of every stretch of the first levels, for looking at: INKBLADE_SCREENSHOT_DIR=folder.
TEST(GameScene, ScreenshotsOfTheLevels) {
  if (!test::ScreenshotsAsked()) GTEST_SKIP() << "set INKBLADE_SCREENSHOT_DIR to a folder to take them";
  for (int level = 1; level <= 3; ++level) {
    // A new Fight for each level, because the level is chosen in the constructor, before the scene
    // is loaded.
    Fight fight(true, level);
    if (!fight.app.resources().Load("Enemy/Zombie"))
      fight.app.resources().Register("Enemy/Zombie", [](engine::GameObject& r) { r.AddComponent<StandingEnemy>(); });
    fight.app.LoadSceneNow(kGameScene);
    fight.Run(0.5f);
    for (float x : {-4.0f, 26.0f, 60.0f, 90.0f}) {
      // The hero is moved straight to each stretch, then the scene runs on for 1.5 seconds before
      // the picture is taken.
      fight.Player()->transform().SetPosition({x, 0.2f, 0});
      fight.Run(1.5f);
      fight.render->SaveScreenshot(
          test::ScreenshotPath("level" + std::to_string(level) + "_" + std::to_string(int(x)) + ".png"));
    }
  }
}

// ---- through the real binary ----

using test::RunGame;
using test::RunGameOutput;
using test::Streams;

// Each test gets its own assets and data folder, so damage done to a level stays out of the source
// assets and stored progress does not pass from one test to the next.
class GameBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "data");
    fs::copy(INKBLADE_SOURCE_ASSETS, dir / "assets", fs::copy_options::recursive);
  }
  std::string Args(const std::string& more) {
    return "--headless --assets '" + (dir / "assets").string() + "' --data-dir '" + (dir / "data").string() + "' " +
           more;
  }
  // Writes the progress the game will find. The flush matters because the game is another process
  // and can only see what has reached the file.
  void Store(int current, int unlocked) {
    engine::Preferences p;
    ASSERT_TRUE(p.Open((dir / "data/prefs.db").string()));
    p.SetInt(KeySave::FirstPlay, 1);  // a player's store: the first-open defaults are long written
    p.SetInt(KeySave::CurrentLevel, current);
    p.SetInt(KeySave::CurrentLevelUnlocked, unlocked);
    ASSERT_TRUE(p.Flush());
  }
  // Reads the progress back after a run. The default of -1 sets a key that is absent apart from
  // any level a test stores.
  std::pair<int, int> Stored() {
    engine::Preferences p;
    EXPECT_TRUE(p.Open((dir / "data/prefs.db").string()));
    return {p.GetInt(KeySave::CurrentLevel, -1), p.GetInt(KeySave::CurrentLevelUnlocked, -1)};
  }
  // Renames the first "door" key and leaves the JSON well formed, so the loader gets past parsing
  // and stops on the absent key. If the file had no such key, find would give npos and replace
  // would throw, so the test could not pass on an undamaged level.
  void Damage(int level) {
    fs::path file = dir / "assets/levels" / ("Level" + std::to_string(level) + ".json");
    std::string s = test::ReadFile(file);
    s.replace(s.find("\"door\""), 6, "\"dour\"");
    // The file is truncated on opening, which is why its text was read in full first. The
    // temporary stream closes at the end of the statement, before the game is started.
    std::ofstream(file) << s;
  }
  test::ScratchDir dir{"inkblade-gamescene"};
};

TEST_F(GameBinary, ADamagedLevelStopsWithItsFileAndKeyAndKeepsProgress) {
  Store(2, 3);
  Damage(2);
  auto [err, code] = RunGameOutput(Args("--scene GameScene --frames 30"), Streams::ErrorsOnly);
  EXPECT_EQ(code, 1);
  EXPECT_NE(err.find("levels/Level2.json: door: is missing"), std::string::npos) << err;
  // A failed load must leave both numbers as Store wrote them.
  EXPECT_EQ(Stored(), (std::pair<int, int>{2, 3}));
}

// The option is saved as the current level even though the run then fails, while the unlocked
// level stays at 1.
TEST_F(GameBinary, TheLevelOptionPlaysThatLevelAsTheMapWouldChooseIt) {
  Store(1, 1);
  Damage(3);  // the choice reaches level 3: its damage is what stops the run
  auto [err, code] = RunGameOutput(Args("--scene GameScene --frames 30 --level 3"), Streams::ErrorsOnly);
  EXPECT_EQ(code, 1);
  EXPECT_NE(err.find("levels/Level3.json: door"), std::string::npos) << err;
  EXPECT_EQ(Stored(), (std::pair<int, int>{3, 1})) << "saved as the current level; nothing unlocked";
  // A level that is out of range or not a number ends with code 2, which keeps a bad command line
  // apart from the code 1 of a damaged level.
  EXPECT_EQ(RunGame(Args("--scene GameScene --frames 1 --level 0")), 2);
  EXPECT_EQ(RunGame(Args("--scene GameScene --frames 1 --level two")), 2);
}

}  // namespace
}  // namespace inkblade
