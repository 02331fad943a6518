/*
 * Opens the game scene against a scratch preference store and checks which level is built and what
 * progress ends up saved. The stored current and unlocked levels are read when the scene opens;
 * GoNextLevel stores the following level and reopens the scene, where a number past the last level
 * wraps to 1. Level roots are replaced by markers that carry their level number, so a test can ask
 * what was built. One fixture registers three templates directly; another serves them through a
 * loader, where a missing level and a damaged one must end differently.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <optional>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "game/core/CoinManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/KeySave.h"
#include "game/level/GamePlayManager.h"
#include "game/level/LevelData.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LoadingScene.h"
#include "support/FrameDriver.h"
#include "support/ScratchDir.h"

namespace inkblade {
namespace {

using test::kFrame;

// Stands in for a level's root; remembers which template made it.
class LevelMarker : public engine::Component {
 public:
  int level = 0;
};

// Tests set overrideLevel and managersPerScene before opening the scene, because the scene builder
// reads them each time it runs, which includes the reopening after a win.
class GameSceneTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.prefs().Open((scratch / "prefs.db").string()));
    for (int n = 1; n <= 3; ++n) RegisterLevel(n);
    app.RegisterScene(kFirstScene, BuildLoadingScene);
    app.RegisterScene(kGameScene, [this](engine::App& a) {
      auto* m = a.CreateObject("GamePlayManager")->AddComponent<GamePlayManager>();
      m->loadLevel = overrideLevel;
      for (int i = 1; i < managersPerScene; ++i) a.CreateObject("GamePlayManager")->AddComponent<GamePlayManager>();
    });
  }

  void RegisterLevel(int n) {
    app.resources().Register("level/Level" + std::to_string(n),
                             [n](engine::GameObject& root) { root.AddComponent<LevelMarker>()->level = n; });
  }
  // Flushes so that a dirty store later in a test can come from the manager's writes alone.
  void Store(int current, int unlocked) {
    app.prefs().SetInt(KeySave::CurrentLevel, current);
    app.prefs().SetInt(KeySave::CurrentLevelUnlocked, unlocked);
    app.prefs().Flush();
  }
  // An absent key reads as -999, which no test expects as a level, so a missing key fails the
  // comparison.
  int Key(const std::string& key) { return app.prefs().GetInt(key, -999); }
  // Gives the level number when exactly one marker exists, otherwise minus the number found: 0 for
  // none, -2 for two. One comparison with a positive level therefore also proves that a single
  // level was built.
  int Played() {
    auto markers = app.FindObjectsOfType<LevelMarker>();
    return markers.size() == 1 ? markers[0]->level : -static_cast<int>(markers.size());
  }
  void OpenGameScene() { app.LoadSceneNow(kGameScene); }
  // The win panel's next button, then the frames that reopen the scene and start it.
  void WinAndGoNext() {
    EventDispatcherExtension::PostEvent<EventID::GoNextLevel>(*GamePlayManager::instance);
    app.RunFrame(kFrame);
    app.RunFrame(kFrame);
  }

  test::ScratchDir scratch{"inkblade-level"};  // outlives the App's closing flush
  engine::App app;
  int overrideLevel = 0;
  int managersPerScene = 1;
};

TEST_F(GameSceneTest, FreshInstallPlaysLevel1) {
  app.LoadSceneNow(kFirstScene);  // the first frame writes the first-open defaults
  app.RunFrame(kFrame);
  OpenGameScene();
  EXPECT_EQ(Played(), 1);
  EXPECT_EQ(Key(KeySave::CurrentLevel), 1);
  EXPECT_EQ(Key(KeySave::CurrentLevelUnlocked), 1);
  ASSERT_TRUE(GamePlayManager::instance);
  EXPECT_EQ(GamePlayManager::instance->g.Get(), &app.FindObjectOfType<LevelMarker>()->gameObject());
}

TEST_F(GameSceneTest, NoSavedLevelAtAllPlaysLevel1WithoutWriting) {
  OpenGameScene();
  EXPECT_EQ(Played(), 1);
  EXPECT_FALSE(app.prefs().HasKey(KeySave::CurrentLevel));
  EXPECT_FALSE(app.prefs().HasKey(KeySave::CurrentLevelUnlocked));
}

struct Progress {
  const char* name;
  std::optional<int> current, unlocked;  // stored before the scene opens; none = absent
  int played;
  int currentAfter, unlockedAfter;
};

void PrintTo(const Progress& p, std::ostream* os) { *os << p.name; }

class Opening : public GameSceneTest, public testing::WithParamInterface<Progress> {};

TEST_P(Opening, PlaysAndStores) {
  const Progress& p = GetParam();
  // An empty optional leaves the key unwritten, which differs from storing 0: the last row has a
  // current level but no unlocked key.
  if (p.current) app.prefs().SetInt(KeySave::CurrentLevel, *p.current);
  if (p.unlocked) app.prefs().SetInt(KeySave::CurrentLevelUnlocked, *p.unlocked);
  app.prefs().Flush();
  OpenGameScene();
  EXPECT_EQ(Played(), p.played);
  EXPECT_EQ(Key(KeySave::CurrentLevel), p.currentAfter);
  EXPECT_EQ(Key(KeySave::CurrentLevelUnlocked), p.unlockedAfter);
  EXPECT_FALSE(app.prefs().dirty()) << "every write is flushed";
}

// Columns are name, stored current, stored unlocked, level played, then both keys afterwards. A
// request for level 4 finds no template, so level 1 is played and 4 - 1 = 3 stays unlocked. A
// request for 7 leaves 6 in the same way: the figure comes from the request, not from the number
// of templates.
const Progress kOpenings[] = {
    {"SavedLevel", 2, 3, 2, 2, 3},
    {"LastLevel", 3, 3, 3, 3, 3},
    {"PastLastWrapsKeepingEveryLevelUnlocked", 4, 4, 1, 1, 3},
    {"FarPastLastUnlocksUpToTheRequestedLevel", 7, 7, 1, 1, 6},
    // A damaged store: level 1 is played and the player keeps what was unlocked.
    {"StoredZeroKeepsUnlocked", 0, 3, 1, 1, 3},
    {"StoredNegativeKeepsUnlocked", -5, 2, 1, 1, 2},
    {"StoredZeroRaisesUnlockedTo1", 0, 0, 1, 1, 1},
    {"StoredZeroWithNoUnlockedKey", 0, std::nullopt, 1, 1, 1},
};

INSTANTIATE_TEST_SUITE_P(Progression, Opening, testing::ValuesIn(kOpenings),
                         [](const testing::TestParamInfo<Progress>& i) { return std::string(i.param.name); });

TEST_F(GameSceneTest, GoNextLevelStoresProgressAndReopensTheScene) {
  Store(1, 1);
  OpenGameScene();
  ASSERT_EQ(Played(), 1);
  // A Ref turns false once its object is destroyed, which is how the test sees that reopening the
  // scene removed the old level.
  engine::Ref<engine::GameObject> firstLevel = GamePlayManager::instance->g;
  GamePlayManager::instance->AddCoinFromLevel(5);
  GamePlayManager::instance->AddCoinFromLevel(5);
  EXPECT_EQ(GamePlayManager::instance->coinGetFromLevel, 10);

  WinAndGoNext();
  EXPECT_FALSE(firstLevel);
  EXPECT_EQ(Played(), 2);
  EXPECT_EQ(Key(KeySave::CurrentLevel), 2);
  EXPECT_EQ(Key(KeySave::CurrentLevelUnlocked), 2);
  EXPECT_FALSE(app.prefs().dirty());
  EXPECT_EQ(app.activeScene().name(), kGameScene);
  ASSERT_TRUE(GamePlayManager::instance);
  EXPECT_EQ(GamePlayManager::instance->coinGetFromLevel, 0) << "a new fight counts from 0";
}

TEST_F(GameSceneTest, WinningTheLastLevelWrapsToLevel1) {
  Store(3, 3);
  OpenGameScene();
  ASSERT_EQ(Played(), 3);
  EventDispatcherExtension::PostEvent<EventID::GoNextLevel>(*GamePlayManager::instance);
  // Read before any frame runs: the win itself stores 3 + 1 = 4 at once. The wrap to level 1 and
  // the step back to 3 unlocked happen when the scene reopens.
  EXPECT_EQ(Key(KeySave::CurrentLevel), 4);
  EXPECT_EQ(Key(KeySave::CurrentLevelUnlocked), 4);
  app.RunFrame(kFrame);
  app.RunFrame(kFrame);
  EXPECT_EQ(Played(), 1);
  EXPECT_EQ(Key(KeySave::CurrentLevel), 1);
  EXPECT_EQ(Key(KeySave::CurrentLevelUnlocked), 3);
}

TEST_F(GameSceneTest, ReplayingALowerLevelKeepsTheUnlockedLevel) {
  Store(1, 3);
  OpenGameScene();
  WinAndGoNext();
  EXPECT_EQ(Played(), 2);
  EXPECT_EQ(Key(KeySave::CurrentLevel), 2);
  EXPECT_EQ(Key(KeySave::CurrentLevelUnlocked), 3);
}

TEST_F(GameSceneTest, AWinAfterTheMendedZeroGoesOnToLevel2) {
  Store(0, 3);
  OpenGameScene();
  // Opening has already turned the stored 0 into 1, so the win counts on from 1 and reaches 2.
  WinAndGoNext();
  EXPECT_EQ(Played(), 2);
  EXPECT_EQ(Key(KeySave::CurrentLevelUnlocked), 3);
}

TEST_F(GameSceneTest, AWinOnTheLargestStoredLevelNeverOverflows) {
  constexpr int kMax = std::numeric_limits<int>::max();
  Store(kMax, 3);  // a damaged store; level 1 is played by the authoring override
  overrideLevel = 1;
  OpenGameScene();
  WinAndGoNext();
  // The win writes max - 1 instead of adding 1 to max, and raises unlocked from 3 to match. The
  // override is still 1 on reopening, so these values are not wrapped before they are read.
  EXPECT_EQ(Key(KeySave::CurrentLevel), kMax - 1);
  EXPECT_EQ(Key(KeySave::CurrentLevelUnlocked), kMax - 1);
}

TEST_F(GameSceneTest, ADoubleTapOnNextDoesNotSkipALevel) {
  Store(1, 1);
  OpenGameScene();
  EventDispatcherExtension::PostEvent<EventID::GoNextLevel>(*GamePlayManager::instance);
  // Posted before a frame could reopen the scene, so the same manager gets both events; the second
  // must not move the stored 2 on to 3.
  EventDispatcherExtension::PostEvent<EventID::GoNextLevel>(*GamePlayManager::instance);
  app.RunFrame(kFrame);
  app.RunFrame(kFrame);
  EXPECT_EQ(Played(), 2);
  EXPECT_EQ(Key(KeySave::CurrentLevel), 2);
}

TEST_F(GameSceneTest, ASecondManagerRemovesItself) {
  managersPerScene = 2;
  Store(2, 2);
  OpenGameScene();
  app.RunFrame(kFrame);
  EXPECT_EQ(app.FindObjectsOfType<GamePlayManager>().size(), 1u);
  EXPECT_EQ(Played(), 2) << "only one level is instantiated";
}

TEST_F(GameSceneTest, OpeningReloadsTheCoinBalance) {
  app.prefs().SetInt(KeySave::Coin, 250);
  CoinManager::SetCoin(3);
  OpenGameScene();
  EXPECT_EQ(CoinManager::Coin(), 250);
}

TEST_F(GameSceneTest, LoadLevelOverrideIsPlayedWithoutTouchingProgress) {
  overrideLevel = 3;
  Store(1, 2);
  OpenGameScene();
  EXPECT_EQ(Played(), 3);
  EXPECT_EQ(Key(KeySave::CurrentLevel), 1);
  EXPECT_EQ(Key(KeySave::CurrentLevelUnlocked), 2);
}

TEST_F(GameSceneTest, OverrideWithoutATemplatePlaysTheSavedLevel) {
  // 9 has no template and -1 cannot be a level number; both must warn and fall back to the saved
  // level 2 without changing progress or quitting.
  for (int bad : {9, -1}) {
    overrideLevel = bad;
    Store(2, 2);
    engine::LogCapture log;
    OpenGameScene();
    EXPECT_EQ(Played(), 2) << bad;
    EXPECT_EQ(Key(KeySave::CurrentLevel), 2) << bad;
    EXPECT_EQ(Key(KeySave::CurrentLevelUnlocked), 2) << bad;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "No level " + std::to_string(bad))) << bad;
    EXPECT_FALSE(app.quitRequested());
  }
}

TEST_F(GameSceneTest, DestroyLevelRemovesTheLevelObject) {
  Store(1, 1);
  OpenGameScene();
  engine::Ref<engine::GameObject> level = GamePlayManager::instance->g;
  ASSERT_TRUE(level);
  GamePlayManager::instance->DestroyLevel();
  app.RunFrame(kFrame);
  EXPECT_FALSE(level);
  EXPECT_EQ(app.activeScene().name(), kGameScene) << "destroying the level alone reopens nothing";
}

// ---- level files served by a loader: missing versus damaged ----

class LevelLoaderTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.prefs().Open((scratch / "prefs.db").string()));
    // Levels 1 and 3 load, 2 is damaged (or fails some other way), 4 and on do not exist.
    app.resources().RegisterLoader("level/Level", [this](std::string_view rest) -> engine::TemplatePtr {
      ++loads;
      if (rest == "2") {
        // The plain runtime_error shows that stopping the game is not tied to the LevelFileError
        // type.
        if (plainFailure) throw std::runtime_error("levels/Level2.json: unreadable");
        throw LevelFileError("levels/Level2.json: stages[1].plan[0].Num: must be at least 1");
      }
      if (rest != "1" && rest != "3") return nullptr;
      int n = rest == "1" ? 1 : 3;
      return std::make_shared<engine::Template>(
          engine::Template{"level/Level" + std::string(rest),
                           [n](engine::GameObject& root) { root.AddComponent<LevelMarker>()->level = n; }});
    });
    app.RegisterScene(kGameScene,
                      [](engine::App& a) { a.CreateObject("GamePlayManager")->AddComponent<GamePlayManager>(); });
  }

  test::ScratchDir scratch{"inkblade-level"};  // outlives the App's closing flush
  engine::App app;
  bool plainFailure = false;
  int loads = 0;
};

TEST_F(LevelLoaderTest, DamagedLevelStopsTheGameAndKeepsProgress) {
  // The keys are stored and flushed afresh in each round, so dirty() shows whether the manager
  // wrote anything.
  for (bool plain : {false, true}) {
    plainFailure = plain;
    app.prefs().SetInt(KeySave::CurrentLevel, 2);
    app.prefs().SetInt(KeySave::CurrentLevelUnlocked, 3);
    app.prefs().Flush();
    engine::LogCapture log;
    app.LoadSceneNow(kGameScene);
    EXPECT_TRUE(app.quitRequested()) << plain;
    EXPECT_EQ(app.exitCode(), 1) << plain;
    EXPECT_TRUE(app.FindObjectsOfType<LevelMarker>().empty()) << plain;
    EXPECT_TRUE(GamePlayManager::instance->levelFileDamaged());
    if (!plain) {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "levels/Level2.json"));
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "stages[1].plan[0].Num"));
    } else {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "levels/Level2.json: unreadable"));
    }
    EXPECT_EQ(app.prefs().GetInt(KeySave::CurrentLevel), 2) << "a damaged file is not the end of the levels";
    EXPECT_EQ(app.prefs().GetInt(KeySave::CurrentLevelUnlocked), 3);
    EXPECT_FALSE(app.prefs().dirty()) << "nothing was written";
  }
}

TEST_F(LevelLoaderTest, MissingLevelFromTheLoaderWraps) {
  app.prefs().SetInt(KeySave::CurrentLevel, 4);
  app.prefs().SetInt(KeySave::CurrentLevelUnlocked, 4);
  // The loader returns nullptr for 4, so this is the end of the levels: level 1 is played and
  // unlocked drops from 4 to 3.
  app.LoadSceneNow(kGameScene);
  EXPECT_FALSE(app.quitRequested());
  auto markers = app.FindObjectsOfType<LevelMarker>();
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0]->level, 1);
  EXPECT_EQ(app.prefs().GetInt(KeySave::CurrentLevelUnlocked), 3);
}

TEST(GamePlayManagerNoLevels, MissingLevel1StopsInsteadOfLooping) {
  engine::App app;
  app.RegisterScene(kGameScene,
                    [](engine::App& a) { a.CreateObject("GamePlayManager")->AddComponent<GamePlayManager>(); });
  app.prefs().SetInt(KeySave::CurrentLevel, 2);
  app.prefs().SetInt(KeySave::CurrentLevelUnlocked, 2);
  engine::LogCapture log;
  // Level 2 is missing, so the manager falls back to level 1, which is missing too. Wrapping again
  // would ask for level 1 for ever, so it must log the path and quit with code 1.
  app.LoadSceneNow(kGameScene);
  EXPECT_TRUE(app.quitRequested());
  EXPECT_EQ(app.exitCode(), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "level/Level1"));
}

TEST(GamePlayManagerClamp, StoredUnlockedLevelStaysInsideTheLevelList) {
  // Rows are stored value, number of levels, expected result. 6 of 3 gives 3 and -7 gives 1; with
  // no levels at all 5 gives 1, so the lower limit wins over the upper.
  const int cases[][3] = {{-7, 3, 1}, {0, 3, 1}, {1, 3, 1}, {2, 3, 2}, {3, 3, 3}, {6, 3, 3}, {5, 0, 1}};
  for (auto& c : cases) EXPECT_EQ(GamePlayManager::ClampLevelUnlocked(c[0], c[1]), c[2]) << c[0] << " of " << c[1];
}

}  // namespace
}  // namespace inkblade
