// The player is told once, in whatever scene is up, that progress cannot be saved.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/core/App.h"
#include "engine/ui/Text.h"
#include "game/core/KeySave.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainMenuScene.h"
#include "game/ui/SaveNotice.h"
#include "support/FrameDriver.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace inkblade {
namespace {

using test::kFrame;
// What another program could do to the store under a running game.
constexpr const char* kBlockSaves =
    "CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'saves are blocked'); END;"
    "CREATE TRIGGER no_update BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'saves are blocked'); END;";

struct SaveNoticeTest : ::testing::Test {
  test::ScratchDir scratch{"save-notice"};
  fs::path dir = scratch / "store";  // left for the store to make
  engine::App app;

  void SetUp() override {
    ASSERT_TRUE(app.prefs().Open((dir / "prefs.db").string()));
    RegisterScenes(app);
  }

  void BlockSaves() {
    sqlite3* db = nullptr;
    sqlite3_open((dir / "prefs.db").c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db, kBlockSaves, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  void Run(float seconds) { test::FrameDriver{app, kFrame}.Run(seconds); }
  bool RunUntilMenu() {
    return test::FrameDriver{app, kFrame}.RunRealUntil([this] { return app.activeScene().name() == kMainMenuScene; },
                                                       10);
  }
  SaveNotice* Notice() {
    auto all = app.FindObjectsOfType<SaveNotice>();
    EXPECT_EQ(all.size(), 1u) << "one notice for the whole game";
    return all.empty() ? nullptr : all.front();
  }
};

TEST_F(SaveNoticeTest, AFailingStoreShowsTheNoticeOnceAcrossScenes) {
  BlockSaves();
  app.LoadSceneNow(kFirstScene);
  Run(0.1f);  // the first launch's defaults are written, and refused
  SaveNotice* notice = Notice();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->showing());
  ASSERT_TRUE(notice->txtReason);
  EXPECT_EQ(notice->txtReason->text, "Saves are blocked");

  SaveNotice* during = notice;
  // The loading screen makes way for the menu once its bar is full and its wait for an
  // advert is over (there is no advert network here).
  ASSERT_TRUE(RunUntilMenu());
  notice = Notice();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice, during) << "the notice carries on across scenes";

  Run(SaveNotice::kShowSeconds);
  EXPECT_FALSE(notice->showing());
  app.prefs().SetInt(KeySave::CurrentLevel, 2);
  EXPECT_FALSE(app.prefs().Flush());
  app.LoadSceneNow(kMainMenuScene);
  Run(1);
  notice = Notice();
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->showing()) << "told once";
}

TEST_F(SaveNoticeTest, AStoreThatSavesShowsNothing) {
  app.LoadSceneNow(kFirstScene);
  ASSERT_TRUE(RunUntilMenu());
  app.prefs().SetInt(KeySave::CurrentLevel, 2);
  EXPECT_TRUE(app.prefs().Flush());
  Run(1);
  SaveNotice* notice = Notice();
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->showing());
}

}  // namespace
}  // namespace inkblade
