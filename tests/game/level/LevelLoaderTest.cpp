/*
 * Loads level files through the loader on a real App and checks the objects built from them or the
 * LevelFileError thrown. Asking the resources for level/Level1 reads levels/Level1.json under the
 * assets folder, gives null when there is no such file and throws when its content is bad;
 * instantiating the result builds the level under a root that holds a LevelControl. LoaderWorld
 * prepares the app for this. Some tests use the shipped assets, while LevelFiles works on a
 * scratch copy that can be damaged.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "LevelTestSupport.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Platform.h"
#include "engine/platform/QuitSignals.h"
#include "game/core/KeyTag.h"
#include "game/data/DataFile.h"
#include "game/data/LevelLooks.h"
#include "game/level/Backdrop.h"
#include "game/level/CheckState.h"
#include "game/level/Door.h"
#include "game/level/LevelControl.h"
#include "game/level/LevelLoader.h"
#include "support/ScratchDir.h"

namespace inkblade {
namespace {

namespace fs = std::filesystem;
using level_test::InertEnemy;

// Counts up from Level1.json and stops at the first gap: with levels 1, 2 and 4 it returns 2.
int ShippedLevelCount() {
  int n = 0;
  while (fs::exists(fs::path(INKBLADE_SOURCE_ASSETS) / ("levels/Level" + std::to_string(n + 1) + ".json"))) ++n;
  return n;
}

struct LoaderWorld : level_test::LevelWorld {
  explicit LoaderWorld(const std::string& assets = INKBLADE_SOURCE_ASSETS) {
    // The folder comes first because the looks are read from it. Enemy templates must exist before
    // a level is loaded, since loading refuses an EnemyID whose template is missing.
    app.SetAssetsDir(assets);
    level_test::RegisterInertEnemies(app);
    RegisterLevelLoader(app);
    const std::optional<DataError> looks = LoadLevelLooks(app);
    // The message part is evaluated only on failure, so the empty optional of a good load is not
    // dereferenced.
    EXPECT_FALSE(looks) << looks->ToString();
  }
  engine::GameObject* Instantiate(int n) {
    engine::TemplatePtr t = app.resources().Load("level/Level" + std::to_string(n));
    return t ? app.Instantiate(*t) : nullptr;
  }
};

TEST(LevelLoader, EveryShippedLevelLoadsAndBuildsAPlayableLevel) {
  const int count = ShippedLevelCount();
  ASSERT_GE(count, 3);
  for (int n = 1; n <= count; ++n) {
    SCOPED_TRACE("Level" + std::to_string(n));
    LoaderWorld world;
    engine::GameObject* root = world.Instantiate(n);
    ASSERT_NE(root, nullptr);
    auto* control = root->GetComponent<LevelControl>();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->levelNum, n);
    ASSERT_EQ(control->dataStates.size(), 3u);
    ASSERT_EQ(control->listPointSpawns.size(), 3u);
    for (size_t s = 0; s < 3; ++s) {
      EXPECT_EQ(control->dataStates[s].name, "State" + std::to_string(s + 1));
      for (const DataEnemy& e : control->dataStates[s].dataEnemies) EXPECT_GE(e.Num, 1);
      EXPECT_TRUE(control->listPointSpawns[s].Point1 && control->listPointSpawns[s].Point2);
    }
    for (auto* wall : {control->WallState1.Get(), control->WallState2.Get()}) {
      ASSERT_NE(wall, nullptr);
      EXPECT_EQ(wall->tag, KeyTag::Wall);
      auto* box = wall->GetComponent<engine::BoxCollider2D>();
      ASSERT_NE(box, nullptr);
      EXPECT_FALSE(box->isTrigger);
    }
    ASSERT_TRUE(control->door);
    EXPECT_TRUE(control->door->LockDoor->activeSelf()) << "the door starts locked";
    EXPECT_FALSE(control->door->boxCollider2D->enabled());
    EXPECT_TRUE(control->door->parDoor);
    EXPECT_TRUE(control->door->audioSource);

    std::vector<CheckState*> triggers;
    root->GetComponentsInChildren(triggers);
    ASSERT_EQ(triggers.size(), 3u);
    for (CheckState* c : triggers) {
      EXPECT_EQ(c->levelControl.Get(), control);
      EXPECT_EQ(c->gameObject().layer, engine::layers::kIgnoreRaycast);
      EXPECT_TRUE(c->gameObject().GetComponent<engine::BoxCollider2D>()->isTrigger);
    }
    // Looks at direct children of the root alone, so ground or a pickup nested deeper would not be
    // counted.
    int grounds = 0, pickups = 0;
    for (engine::Transform* child : root->transform().children()) {
      engine::GameObject& obj = child->gameObject();
      if (obj.tag == KeyTag::Ground) {
        ++grounds;
        EXPECT_EQ(obj.layer, 0);
        EXPECT_FALSE(obj.GetComponent<engine::BoxCollider2D>()->isTrigger);
      }
      if (obj.tag == KeyTag::Sword || obj.tag == KeyTag::CrossBow || obj.tag == KeyTag::Healing) {
        ++pickups;
        EXPECT_TRUE(obj.GetComponent<engine::BoxCollider2D>()->isTrigger);
      }
    }
    EXPECT_GE(grounds, 1);
    EXPECT_GE(pickups, 1);
    EXPECT_NE(root->transform().Find(kPlayerStartName), nullptr);
    const size_t placed = control->enemiesAdditionState1.size() + control->enemiesAdditionState2.size() +
                          control->enemiesAdditionState3.size();
    if (n <= 3) {
      EXPECT_GE(placed, 1u);
    }
  }
}

TEST(LevelLoader, LevelsOneToThreeFightZombiesInRisingNumbers) {
  // Starting from 0 makes level 1 prove that it plans at least one enemy. Placed enemies are not
  // part of the sum.
  int previous = 0;
  for (int n = 1; n <= 3; ++n) {
    LoaderWorld world;
    auto* control = world.Instantiate(n)->GetComponent<LevelControl>();
    int planned = 0;
    for (const DataState& s : control->dataStates)
      for (const DataEnemy& e : s.dataEnemies) {
        EXPECT_EQ(e.EnemyID, 5) << "level " << n;
        planned += e.Num;
      }
    EXPECT_GT(planned, previous) << "level " << n;
    previous = planned;
  }
}

TEST(LevelLoader, PlacedEnemiesGetTheirFiguresBeforeTheirFirstFrame) {
  LoaderWorld world;
  auto* control = world.Instantiate(1)->GetComponent<LevelControl>();
  ASSERT_FALSE(control->enemiesAdditionState1.empty());
  Enemy* placed = control->enemiesAdditionState1[0].Get();
  // InertEnemy has empty OnStart and OnUpdate, so the change from 0 to 24 does not come from the
  // enemy's own start code.
  EXPECT_EQ(placed->hp, 0) << "applied on the level's first frame";
  world.Frame();
  EXPECT_EQ(placed->hp, 24);
  EXPECT_EQ(placed->starthp, 24);
  EXPECT_EQ(placed->atk, 5);
  EXPECT_EQ(placed->speed, 2);
  EXPECT_EQ(placed->speedAtk, 1);
  EXPECT_EQ(placed->target.Get(), world.player);
}

TEST(LevelLoader, RicherBackdropsOnlyAtHighQuality) {
  size_t layers[2] = {};
  for (int quality : {0, 2}) {
    LoaderWorld world;
    // Set before the level is built, because the backdrop layers are counted right after, with no
    // frame run in between.
    world.app.AddSubsystem<engine::Platform>().SetQualityLevel(quality);
    engine::GameObject* root = world.Instantiate(1);
    std::vector<ParallaxLayer*> found;
    root->GetComponentsInChildren(found);
    layers[quality / 2] = found.size();
  }
  EXPECT_GE(layers[0], 4u);
  EXPECT_GT(layers[1], layers[0]);
}

// ---- missing and damaged files ----

class LevelFiles : public ::testing::Test {
 protected:
  // gtest makes a new fixture for each test, so damage stays within one test. copy_file does not
  // create parent folders, hence create_directories first. The looks are copied because
  // LoaderWorld loads them too.
  void SetUp() override {
    fs::create_directories(dir / "levels");
    fs::copy_file(fs::path(INKBLADE_SOURCE_ASSETS) / "levels/Level1.json", dir / "levels/Level1.json");
    fs::copy(fs::path(INKBLADE_SOURCE_ASSETS) / "looks", dir / "looks");
  }
  // The temporary stream closes at the end of the statement, so the text is written out before a
  // test loads it. An existing file of that name is replaced.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / "levels" / name) << text; }
  nlohmann::json Level1() const { return nlohmann::json::parse(std::ifstream(dir / "levels/Level1.json")); }
  test::ScratchDir dir{"inkblade-levels"};
};

TEST_F(LevelFiles, NoFileIsNoLevelAndOnlyPlainNumbersNameLevels) {
  LoaderWorld world(dir.string());
  EXPECT_NE(world.app.resources().Load("level/Level1"), nullptr);
  // The file is really there, so the null for Level07 below comes from the name and not from a
  // missing file.
  fs::copy_file(dir / "levels/Level1.json", dir / "levels/Level07.json");
  for (const char* path :
       {"level/Level2", "level/Level07", "level/Level", "level/LevelX", "level/Level-1", "level/Level1.5"})
    EXPECT_EQ(world.app.resources().Load(path), nullptr) << path;
}

TEST_F(LevelFiles, ADamagedFileThrowsNamingTheFileAndTheKey) {
  Write("Level2.json", R"({"levelNum": 2, "theme": "meadow"})");
  Write("Level3.json", "{ not json");
  nlohmann::json lava = Level1();
  lava["theme"] = "lava";  // no such theme file: no longer a quiet fallback to another look
  Write("Level4.json", lava.dump());
  LoaderWorld world(dir.string());
  const std::pair<const char*, const char*> cases[] = {
      {"level/Level2", "levels/Level2.json: playerStart: is missing"},
      {"level/Level3",
       "levels/Level3.json:1:4: not valid JSON: syntax error while parsing object key - invalid literal; "
       "last read: '{ no'; expected string literal"},
      {"level/Level4",
       "levels/Level4.json: theme: unknown theme 'lava'; the themes are meadow, cavern, nether, snow, desert, swamp"},
  };
  for (auto [path, message] : cases) {
    try {
      world.app.resources().Load(path);
      ADD_FAILURE() << path << " loaded";
    } catch (const LevelFileError& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
}

TEST_F(LevelFiles, AnOversizedFileIsRefusedWithoutBeingRead) {
  // A valid level padded past the limit: only its size is wrong.
  std::ifstream in(dir / "levels/Level1.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The search text is 13 characters long and its replacement too, so the size stays the same. If
  // the shipped file spelled the key otherwise, find would give npos and replace would throw.
  text.replace(text.find("\"levelNum\": 1"), 13, "\"levelNum\": 2");
  // Trailing spaces are valid JSON. Suppose the text has 3000 bytes: 1045576 spaces bring it to
  // exactly 1048576, and one more makes the 1048577 of the message. The level must not be longer
  // than the limit, or the unsigned subtraction wraps.
  Write("Level2.json", text + std::string(DataLimits::kLevelBytes - text.size(), ' '));
  Write("Level3.json", text + std::string(DataLimits::kLevelBytes - text.size() + 1, ' '));
  LoaderWorld world(dir.string());
  EXPECT_NE(world.app.resources().Load("level/Level2"), nullptr) << "at the limit";
  try {
    world.app.resources().Load("level/Level3");
    FAIL() << "an oversized level loaded";
  } catch (const LevelFileError& e) {
    EXPECT_EQ(std::string(e.what()), "levels/Level3.json: the file has 1048577 bytes; at most 1048576 are allowed");
  }
}

TEST_F(LevelFiles, NumbersPhysicsCannotTakeAreRefusedBeforeTheWorldSeesThem) {
  // Each of these used to reach Box2D and abort the game on its assertions.
  const std::pair<std::function<void(nlohmann::json&)>, const char*> damages[] = {
      {[](nlohmann::json& j) { j["door"][0] = 1e300; }, "levels/Level2.json: door[0]: must be from"},
      {[](nlohmann::json& j) { j["walls"]["wall1"][0] = 1e39; }, "levels/Level2.json: walls.wall1[0]: must be from"},
      {[](nlohmann::json& j) { j["ground"][0]["size"][0] = 1e30; },
       "levels/Level2.json: ground[0].size[0]: must be from"},
      {[](nlohmann::json& j) {
         j["platforms"][1]["size"] = {1e20, 1e20};
       },
       "levels/Level2.json: platforms[1].size[0]: must be from"},
  };
  for (const auto& [damage, message] : damages) {
    nlohmann::json level = Level1();
    damage(level);
    Write("Level2.json", level.dump());
    LoaderWorld world(dir.string());
    try {
      // Load should throw already. Building and running a frame follow so that a value wrongly let
      // through would meet the physics here.
      if (engine::TemplatePtr t = world.app.resources().Load("level/Level2")) world.app.Instantiate(*t);
      world.Frame();
      ADD_FAILURE() << message << " was accepted";
    } catch (const LevelFileError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
    }
  }
}

// Inputs the level fuzzer found crashing the build, each refused now at the key at fault.
TEST(LevelFuzzRegressions, InputsThatOnceCrashedTheBuildAreRefused) {
  // parent_path strips the last folder, so the assets path must have no trailing slash; with one,
  // only the slash would go.
  const fs::path folder = fs::path(INKBLADE_SOURCE_ASSETS).parent_path() / "tests/game/level/fuzz_regressions";
  const std::pair<const char*, const char*> cases[] = {
      // Box2D asserted on the enemy's body at an infinite y.
      {"placed-position-beyond-float.json",
       "Level1.json: stages[0].placed[0].position[1]: must be from -10000 to 10000"},
  };
  size_t files = 0;
  // Adds 1 for a regular file and 0 for other entries. Matching the count against the cases means
  // a new input in the folder fails the test until its expected message is listed.
  for (const auto& entry : fs::directory_iterator(folder)) files += entry.is_regular_file();
  EXPECT_EQ(files, std::size(cases)) << "every kept input has its case";
  for (auto [name, message] : cases) {
    std::ifstream in(folder / name, std::ios::binary);
    ASSERT_TRUE(in) << name;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LoaderWorld world;
    try {
      // Parses directly under the label Level1.json, without the loader, so the message lacks the
      // levels/ prefix. BuildLevel is reached only when the parser lets the input through.
      LevelData level = ParseLevel(text, "Level1.json", nullptr);
      BuildLevel(*world.app.CreateObject("Level"), level);
      world.Frame();
      ADD_FAILURE() << name << " was accepted";
    } catch (const LevelFileError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
    }
  }
}

TEST_F(LevelFiles, AQuitSignalStopsBuildingPlatforms) {
  nlohmann::json level = Level1();
  level["levelNum"] = 2;
  level["platforms"] = nlohmann::json::array();
  // Fills the list exactly to the limit, so the file is still valid. The centres run from x = 0 to
  // 99 and then repeat.
  for (size_t i = 0; i < LevelLimits::kPlatforms; ++i)
    level["platforms"].push_back({{"center", {static_cast<int>(i % 100), 4}}, {"size", {1, 0.4}}});
  Write("Level2.json", level.dump());
  // Counts the root's children whose name begins with Platform, adding 0 or 1 for each. Making the
  // world inside the lambda lets the child process build from scratch.
  auto platformsBuilt = [this] {
    LoaderWorld world(dir.string());
    engine::GameObject* root = world.Instantiate(2);
    int n = 0;
    for (engine::Transform* child : root->transform().children())
      n += child->gameObject().name.rfind("Platform", 0) == 0;
    return n;
  };
  // The full count first proves the file good, so a zero in the child is the signal's doing. There
  // the handler must be installed before raise, or SIGTERM would kill the process instead of
  // letting it exit with code 0.
  ASSERT_EQ(platformsBuilt(), static_cast<int>(LevelLimits::kPlatforms));
  // The signal cannot be taken back, so the quitting build runs in a child process.
  EXPECT_EXIT(
      {
        engine::InstallQuitSignals();
        std::raise(SIGTERM);
        std::exit(platformsBuilt() == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(LevelFiles, PlacedEnemiesFaceTheWayTheFileSays) {
  // An enemy with the base's first frame but no walking, so only its facing changes.
  struct Sentry : Enemy {
    void OnUpdate() override {}
  };
  for (bool faceLeft : {true, false}) {
    std::ifstream in(dir / "levels/Level1.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string key = "\"faceLeft\": true";
    ASSERT_NE(text.find(key), std::string::npos);
    // Changes the first faceLeft in the text, which has to be that of the enemy read back below.
    // The false form is one character longer, so later positions shift; the second find runs after
    // the first replace, as C++17 orders chained calls, and sees the new text. With faceLeft true
    // the key is replaced by itself.
    Write("Level2.json", text.replace(text.find(key), key.size(), faceLeft ? key : "\"faceLeft\": false")
                             .replace(text.find("\"levelNum\": 1"), 13, "\"levelNum\": 2"));
    LoaderWorld world(dir.string());
    // Takes over the path that LoaderWorld gave to InertEnemy, whose empty OnStart would skip the
    // base's start code.
    world.app.resources().Register(EnemyTemplatePath(5), [](engine::GameObject& root) { root.AddComponent<Sentry>(); });
    auto* control = world.Instantiate(2)->GetComponent<LevelControl>();
    Enemy* placed = control->enemiesAdditionState1.at(0).Get();
    // The hero stands level with it, so turning toward the hero leaves the facing alone.
    world.player->transform().SetPosition(placed->transform().position());
    world.Frame();
    world.Frame();
    EXPECT_EQ(placed->isFaceLeft, faceLeft);
    EXPECT_EQ(placed->transform().localScale().x < 0, faceLeft) << "the figure is mirrored to match";
  }
}

TEST_F(LevelFiles, AnEnemyWithoutItsTemplateIsADamagedLevel) {
  // A bare App instead of LoaderWorld, which would register templates for ids 0 to 14.
  engine::App app;
  app.SetAssetsDir(dir.string());
  ASSERT_FALSE(LoadLevelLooks(app));
  RegisterLevelLoader(app);  // no enemy templates at all
  try {
    // The template check is part of loading, so the fault shows before a level is built.
    app.resources().Load("level/Level1");
    FAIL();
  } catch (const LevelFileError& e) {
    EXPECT_EQ(std::string(e.what()).rfind(
                  "levels/Level1.json: stages[0].plan[0].EnemyID: EnemyID 5 needs the template Enemy/Zombie", 0),
              0u)
        << e.what();
  }
}

}  // namespace
}  // namespace inkblade
