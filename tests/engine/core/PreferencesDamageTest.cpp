// Stores the game did not write itself: damaged rows, foreign layouts, read-only files, odd
// paths. Built with SQLite directly, as another program (or a bad disk) would leave them.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "support/ReadOnlyFile.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;
using Values = std::map<std::string, engine::Preferences::Value>;

namespace {

constexpr const char* kOurTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
constexpr const char* kGoodRows = "INSERT INTO prefs VALUES('Coin', 0, 42), ('Volume', 1, 0.5), ('Name', 2, 'ink');";
const Values kGood = {{"Coin", 42}, {"Volume", 0.5f}, {"Name", std::string("ink")}};

// Runs `sql` on the store file through a connection of its own; returns SQLite's error, if any.
std::string Sql(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  char* err = nullptr;
  std::string msg;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) msg = err ? err : "error";
  sqlite3_free(err);
  sqlite3_close(db);
  return msg;
}

struct PreferencesDamageTest : ::testing::Test {
  inkblade::test::ScratchDir dir{"prefs-damage"};
  std::string file = (dir / "prefs.db").string();
  void TearDown() override { inkblade::test::MakeWritable(file); }
  void Make(const std::string& sql) {
    fs::remove(file);
    ASSERT_EQ(Sql(file, sql), "");
  }
  int MovedAside() const {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().rfind("prefs.db.damaged-", 0) == 0 &&
          e.path().filename().string().find("-journal") == std::string::npos)
        ++n;
    return n;
  }
};

// One unreadable row costs that row only, whatever is wrong with it; the game starts, reads the
// rest and keeps saving.
TEST_F(PreferencesDamageTest, UnreadableRowsAreSkippedAndTheRestRead) {
  const std::string longText = "replace(hex(zeroblob(1048577)), '00', 'x')";  // one byte past the limit
  struct Case {
    const char* what;
    std::string schema, badRow;
  };
  const Case cases[] = {
      {"a NULL key", "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);", "(NULL, 0, 5)"},
      {"a key that is a blob", kOurTable, "(X'426164', 0, 1)"},
      {"a key far too long", kOurTable, "(replace(hex(zeroblob(2000)), '00', 'k'), 0, 1)"},
      {"an unknown kind", kOurTable, "('Bad', 7, 'x')"},
      {"a kind that is text", kOurTable, "('Bad', 'int', 1)"},
      {"an int that is text", kOurTable, "('Bad', 0, 'abc')"},
      {"an int that is a fraction", kOurTable, "('Bad', 0, 2.5)"},
      {"an int beyond 32 bits", kOurTable, "('Bad', 0, 4294967296)"},
      {"a float that is text", kOurTable, "('Bad', 1, 'abc')"},
      {"a float beyond float range", kOurTable, "('Bad', 1, 1e300)"},
      {"a string that is a number", kOurTable, "('Bad', 2, 5)"},
      {"a string that is NULL", kOurTable, "('Bad', 2, NULL)"},
      {"a string far too long", kOurTable, "('Bad', 2, " + longText + ")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Make(c.schema + kGoodRows + "INSERT INTO prefs VALUES" + c.badRow + ";");
    {
      engine::LogCapture log;
      engine::Preferences p;
      ASSERT_TRUE(p.Open(file));
      EXPECT_EQ(p.values(), kGood);
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "skipped a row"));
      p.SetInt("Level", 3);
      EXPECT_TRUE(p.Flush());
    }
    engine::Preferences again;
    ASSERT_TRUE(again.Open(file));
    Values expected = kGood;
    expected["Level"] = 3;
    EXPECT_EQ(again.values(), expected);
  }
}

// A layout that would make saves fail (or go astray) is moved aside at open; what it held is
// carried over into a fresh store, so neither progress nor later saves are lost.
TEST_F(PreferencesDamageTest, AStoreLaidOutUnlikeOursIsReplacedKeepingItsRows) {
  struct Case {
    const char* what;
    std::string sql;
  };
  const Case cases[] = {
      {"a table without the key constraint",
       std::string("CREATE TABLE prefs(key TEXT, kind INTEGER, value);") + kGoodRows},
      {"a view in place of the table",
       "CREATE TABLE other(k, t, v); INSERT INTO other VALUES('Coin', 0, 42), ('Volume', 1, 0.5), ('Name', 2, 'ink');"
       "CREATE VIEW prefs AS SELECT k AS key, t AS kind, v AS value FROM other;"},
      {"a trigger that blocks writes",
       std::string(kOurTable) + kGoodRows +
           "CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'saves are blocked'); END;"
           "CREATE TRIGGER no_update BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'saves are blocked'); END;"},
      {"an extra column that must be filled",
       std::string("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value, owner NOT NULL);") +
           "INSERT INTO prefs VALUES('Coin', 0, 42, 1), ('Volume', 1, 0.5, 1), ('Name', 2, 'ink', 1);"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    Make(c.sql);
    {
      engine::LogCapture log;
      engine::Preferences p;
      ASSERT_TRUE(p.Open(file));
      EXPECT_EQ(p.values(), kGood);
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "kept as"));
      EXPECT_EQ(MovedAside(), 1);
      p.SetInt("Coin", 50);
      EXPECT_TRUE(p.Flush());
    }
    engine::LogCapture log;
    engine::Preferences again;
    ASSERT_TRUE(again.Open(file));
    Values expected = kGood;
    expected["Coin"] = 50;
    EXPECT_EQ(again.values(), expected);
    EXPECT_EQ(log.Count(), 0) << "the fresh store opens cleanly";
    EXPECT_EQ(MovedAside(), 1);
  }
}

// The store can go bad under a running game (another program changes it). The log must carry
// SQLite's own reason, read before the rollback clears it, and the changes stay pending.
TEST_F(PreferencesDamageTest, AFailedFlushLogsSQLitesReasonAndKeepsTheChanges) {
  Make(std::string(kOurTable) + kGoodRows);
  engine::Preferences p;
  ASSERT_TRUE(p.Open(file));
  ASSERT_EQ(
      Sql(file, "CREATE TRIGGER no_update BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'saves are blocked'); END;"),
      "");
  p.SetInt("Coin", 7);
  {
    engine::LogCapture log;
    EXPECT_FALSE(p.Flush());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "saves are blocked"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "not an error"));
  }
  EXPECT_TRUE(p.dirty());
  ASSERT_EQ(Sql(file, "DROP TRIGGER no_update;"), "");
  EXPECT_TRUE(p.Flush());
  engine::Preferences again;
  ASSERT_TRUE(again.Open(file));
  EXPECT_EQ(again.GetInt("Coin"), 7);
}

// The game asks whether saving works to tell the player, once; a later good flush heals it.
TEST_F(PreferencesDamageTest, AStoreThatCannotSaveSaysWhyOnce) {
  Make(std::string(kOurTable) + kGoodRows);
  engine::Preferences p;
  ASSERT_TRUE(p.Open(file));
  EXPECT_TRUE(p.healthy());
  EXPECT_EQ(p.TakeSaveProblem(), std::nullopt);
  ASSERT_EQ(
      Sql(file, "CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'saves are blocked'); END;"),
      "");
  p.SetInt("Level", 2);
  EXPECT_FALSE(p.Flush());
  EXPECT_FALSE(p.healthy());
  EXPECT_NE(p.lastError().find("saves are blocked"), std::string::npos) << p.lastError();
  EXPECT_NE(p.lastError().find(file), std::string::npos) << p.lastError();
  EXPECT_EQ(p.TakeSaveProblem(), "saves are blocked");
  EXPECT_FALSE(p.Flush());
  EXPECT_EQ(p.TakeSaveProblem(), std::nullopt) << "told once";
  ASSERT_EQ(Sql(file, "DROP TRIGGER no_insert;"), "");
  EXPECT_TRUE(p.Flush());
  EXPECT_TRUE(p.healthy());
}

// A read-only file is still the player's progress: it is read, not moved aside, and the store
// says at once that it cannot save; a save then fails with SQLite's reason.
TEST_F(PreferencesDamageTest, AReadOnlyStoreIsReadButSaysItCannotSave) {
  Make(std::string(kOurTable) + kGoodRows);
  if (!inkblade::test::MakeReadOnly(file)) GTEST_SKIP() << "cannot make a read-only file here";
  engine::LogCapture log;
  engine::Preferences p;
  ASSERT_TRUE(p.Open(file));
  EXPECT_EQ(p.values(), kGood);
  EXPECT_EQ(MovedAside(), 0);
  EXPECT_FALSE(p.healthy());
  auto problem = p.TakeSaveProblem();
  ASSERT_TRUE(problem.has_value());
  EXPECT_NE(problem->find("read-only"), std::string::npos) << *problem;
  p.SetInt("Coin", 1);
  EXPECT_FALSE(p.Flush());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "readonly database"));
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "not an error"));
}

// "file:" starts a URI for Debian's SQLite; a store path is only ever a file name.
TEST_F(PreferencesDamageTest, APathStartingWithFileIsAPlainFileName) {
  const fs::path cwd = fs::current_path();
  fs::current_path(dir);
  for (const char* path : {"file:prefs.db?mode=memory", "file:data/prefs.db", "file:prefs.db?vfs=none"}) {
    SCOPED_TRACE(path);
    {
      engine::Preferences p;
      ASSERT_TRUE(p.Open(path));
      p.SetInt("Coin", 9);
      EXPECT_TRUE(p.Flush());
    }
    EXPECT_TRUE(fs::is_regular_file(dir / path));
    engine::Preferences again;
    ASSERT_TRUE(again.Open(path));
    EXPECT_EQ(again.GetInt("Coin"), 9);
  }
  fs::current_path(cwd);
}

// Nowhere to keep a store: Open says so naming the path, and saving keeps failing loudly.
TEST_F(PreferencesDamageTest, NoUsableStoreIsAFailureNamingThePath) {
  { std::ofstream(dir / "blocker") << "a file where a folder should be"; }
  const std::string path = (dir / "blocker" / "prefs.db").string();
  engine::Preferences p;
  EXPECT_FALSE(p.Open(path));
  EXPECT_FALSE(p.healthy());
  EXPECT_NE(p.lastError().find(path), std::string::npos) << p.lastError();
  EXPECT_TRUE(fs::is_regular_file(dir / "blocker")) << "nothing is moved aside";
  p.SetInt("Coin", 1);
  EXPECT_FALSE(p.Flush());
  EXPECT_TRUE(p.TakeSaveProblem().has_value());
}

}  // namespace
