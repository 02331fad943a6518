/*
 * Tests the player, enemy, boss and skin tables, from parsing text in memory up to a whole load by
 * the game. The first tests feed strings to a single table and check rows, clamping and error
 * positions. The later ones load the asset folder through LoadGameData, either as shipped, to
 * check the balance of the numbers, or as a scratch copy with one file damaged. Errors carry a
 * file, line and column, and a failed load is expected to install no GameData at all.
 */
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/App.h"
#include "engine/platform/QuitSignals.h"
#include "game/data/DataFile.h"
#include "game/data/GameData.h"
#include "support/GameBinary.h"
#include "support/ScratchDir.h"

namespace inkblade {
namespace {

namespace fs = std::filesystem;

TEST(DataPlayer, LoadsRowsInOrder) {
  DataPlayer d;
  // The lines end in \r\n, so the last cell of a row also shows that the \r is not taken as part
  // of the number.
  auto err = d.LoadDataPlayer(CSVReader::Read("Level,Atk,Hp,CoinUpgrade\r\n1,10,100,0\r\n2,12.5,120,40\r\n"));
  ASSERT_FALSE(err) << err->ToString();
  ASSERT_EQ(d.Count(), 2);
  EXPECT_EQ(d.listdataPlayer[1].Level, 2);
  EXPECT_FLOAT_EQ(d.listdataPlayer[1].Atk, 12.5f);
  EXPECT_FLOAT_EQ(d.listdataPlayer[1].Hp, 120.f);
  EXPECT_FLOAT_EQ(d.listdataPlayer[1].CoinUpgrade, 40.f);
}

struct BadTable {
  const char* name;
  const char* text;
  int line;
  int column;
  int rowsKept;
};

TEST(DataPlayer, BadRowStopsTheLoadKeepingEarlierRows) {
  const BadTable cases[] = {
      {"not a number", "Level,Atk,Hp,CoinUpgrade\n1,10,100,0\n2,12,lots,40\n3,14,140,50", 3, 3, 1},
      {"short line", "Level,Atk,Hp,CoinUpgrade\n1,10,100,0\n2,12,120\n", 3, 4, 1},
      {"misspelt header", "Level,Attack,Hp,CoinUpgrade\n1,10,100,0\n", 1, 0, 0},
      {"level not whole", "Level,Atk,Hp,CoinUpgrade\n1.5,10,100,0\n", 2, 1, 0},
      {"no health", "Level,Atk,Hp,CoinUpgrade\n1,10,100,0\n2,10,0,5\n", 3, 3, 1},
      {"negative price", "Level,Atk,Hp,CoinUpgrade\n1,10,100,-5\n", 2, 4, 0},
  };
  for (const BadTable& c : cases) {
    DataPlayer d;
    // With seven rows present beforehand, a load that appended would end with more than rowsKept.
    d.listdataPlayer.resize(7);  // whatever was there before is replaced
    auto err = d.LoadDataPlayer(CSVReader::Read(c.text));
    ASSERT_TRUE(err) << c.name;
    EXPECT_EQ(err->line, c.line) << c.name << ": " << err->ToString();
    EXPECT_EQ(err->column, c.column) << c.name << ": " << err->ToString();
    EXPECT_EQ(d.Count(), c.rowsKept) << c.name;
  }
}

TEST(DataEnemiesAndBoss, LoadColumnsByName) {
  DataEnemies e;
  // RewardGold stands before Atk here, so reading by fixed position would swap 12 and 8.5.
  ASSERT_FALSE(e.LoadDataEnemies(CSVReader::Read("IdEnemy,Level,RewardGold,Atk\nZombie,3,12,8.5\n")));
  ASSERT_EQ(e.listdataEnemies.size(), 1u);
  EXPECT_EQ(e.listdataEnemies[0].IdEnemy, "Zombie");
  EXPECT_EQ(e.listdataEnemies[0].Level, 3);
  EXPECT_FLOAT_EQ(e.listdataEnemies[0].Atk, 8.5f);
  EXPECT_FLOAT_EQ(e.listdataEnemies[0].RewardGold, 12.f);

  DataBoss b;
  auto err = b.LoadDataBoss(CSVReader::Read("Level,IdEnemy,Atk,Hp,RewardGold\n3,TitanBoss,18,600,85\n6,,20,700,90\n"));
  ASSERT_TRUE(err);
  EXPECT_EQ(err->line, 3);
  EXPECT_EQ(err->column, 2);
  ASSERT_EQ(b.listdataBoss.size(), 1u);
  EXPECT_FLOAT_EQ(b.listdataBoss[0].Hp, 600.f);
}

// Builds levels 1 to 10 in order without going through the CSV reader, so the level tests below
// depend on the lookups alone.
DataPlayer TenLevels() {
  DataPlayer d;
  for (int i = 1; i <= 10; ++i) d.listdataPlayer.emplace_back(i, 10.f * i, 100.f * i, 5.f * i);
  return d;
}

TEST(DataPlayer, StoredLevelIsClampedIntoTheTable) {
  const DataPlayer d = TenLevels();
  // The two extreme values catch a clamp that first adds or subtracts one, which would overflow an
  // int.
  const std::pair<int, int> cases[] = {{INT_MIN, 1}, {-4, 1},  {0, 1},   {1, 1},
                                       {7, 7},       {10, 10}, {11, 10}, {INT_MAX, 10}};
  for (auto [stored, row] : cases) {
    EXPECT_EQ(d.ClampLevel(stored), row) << stored;
    EXPECT_EQ(d.RowForLevel(stored).Level, row) << stored;
  }
}

TEST(DataPlayer, MaximumLevelHasNoNextRow) {
  const DataPlayer d = TenLevels();
  EXPECT_TRUE(d.IsMaxLevel(10));
  // Null is the answer at the top level, so a caller has to test for it before reading the next
  // row.
  EXPECT_EQ(d.NextRow(10), nullptr);
  EXPECT_TRUE(d.IsMaxLevel(25));  // a damaged store past the table is at the top, not past it
  ASSERT_FALSE(d.IsMaxLevel(9));
  ASSERT_NE(d.NextRow(9), nullptr);
  EXPECT_EQ(d.NextRow(9)->Level, 10);
  // The stored level is clamped first: 0 counts as level 1, whose next row is level 2.
  EXPECT_EQ(d.NextRow(0)->Level, 2);
}

TEST(DataSkins, ReadsNamesSkippingCommentsAndBlanks) {
  DataSkins s;
  // Mixes a comment, a blank line, spaces round a name and a last line without a line end, none of
  // which may show in the names.
  auto err = s.LoadSkins("# worn first\r\nClassic\r\n\r\n  Ninja  \r\nKnight");
  ASSERT_FALSE(err) << err->ToString();
  EXPECT_EQ(s.valuesSkins, (std::vector<std::string>{"Classic", "Ninja", "Knight"}));
  // The stored value is an index from 0 into the three names, and one outside 0 to 2 gives the
  // nearest end of the list.
  const std::pair<int, const char*> cases[] = {
      {-1, "Classic"}, {0, "Classic"}, {2, "Knight"}, {3, "Knight"}, {INT_MAX, "Knight"}};
  for (auto [stored, name] : cases) EXPECT_EQ(s.SkinName(stored), name) << stored;
}

TEST(DataSkins, RejectsDuplicatesAndEmptyLists) {
  DataSkins s;
  // Names are compared after trimming, so " Classic" repeats the first one. The column counts
  // characters here: the name begins at column 2, behind the space.
  auto dup = s.LoadSkins("Classic\nNinja\n Classic\n");
  ASSERT_TRUE(dup);
  EXPECT_EQ(dup->line, 3);
  EXPECT_EQ(dup->column, 2);
  // A list of only comments and blanks is an error, so a successful load has at least one skin.
  auto none = s.LoadSkins("# nothing yet\n\n");
  ASSERT_TRUE(none);
  EXPECT_NE(none->message.find("no skin"), std::string::npos);
}

TEST(DataSkins, AListLongerThanTheLimitIsRefusedAtTheFirstNameTooMany) {
  std::string names;
  for (size_t i = 0; i < DataLimits::kSkins; ++i) names += "Skin" + std::to_string(i) + "\n";
  DataSkins s;
  ASSERT_FALSE(s.LoadSkins(names));
  EXPECT_EQ(s.Count(), static_cast<int>(DataLimits::kSkins));
  auto err = s.LoadSkins("# one too many\n" + names + "Last\n");
  ASSERT_TRUE(err);
  EXPECT_EQ(err->line, static_cast<int>(DataLimits::kSkins) + 2);
  EXPECT_EQ(err->message, "the skin list names more than 1000 skins");
}

// ---- the shipped files ----

class ShippedData : public testing::Test {
 protected:
  void SetUp() override { app.SetAssetsDir(INKBLADE_SOURCE_ASSETS); }
  engine::App app;
};

TEST_F(ShippedData, EveryTableLoads) {
  auto err = LoadGameData(app);
  ASSERT_FALSE(err) << err->ToString();
  GameData* data = GameData::Find(app);
  ASSERT_NE(data, nullptr);
  // These are lower bounds, so rows can be added to the tables without touching the test.
  EXPECT_GE(data->dataPlayer.Count(), 30);
  EXPECT_FALSE(data->dataEnemies.listdataEnemies.empty());
  EXPECT_FALSE(data->dataBoss.listdataBoss.empty());
  EXPECT_GE(data->dataSkins.Count(), 8);
}

TEST_F(ShippedData, HeroGrowsWithEveryLevelAndPricesRise) {
  ASSERT_FALSE(LoadGameData(app));
  const auto& rows = GameData::Find(app)->dataPlayer.listdataPlayer;
  EXPECT_EQ(rows[0].CoinUpgrade, 0) << "level 1 is where the hero starts";
  for (size_t i = 0; i < rows.size(); ++i) {
    // The row at index i must be level i + 1, so the levels run from 1 without gaps or repeats.
    EXPECT_EQ(rows[i].Level, static_cast<int>(i) + 1);
    if (i == 0) continue;
    EXPECT_GT(rows[i].Atk, rows[i - 1].Atk) << "level " << i + 1;
    EXPECT_GT(rows[i].Hp, rows[i - 1].Hp) << "level " << i + 1;
    EXPECT_GT(rows[i].CoinUpgrade, 0) << "level " << i + 1;
    // Level 2 has level 1's price of 0 before it, and the check above zero already covers that
    // rise. The comparison with the row before starts at level 3.
    if (i >= 2) {
      EXPECT_GT(rows[i].CoinUpgrade, rows[i - 1].CoinUpgrade) << "level " << i + 1;
    }
  }
  // A fight pays about a hundred coins: the first upgrade must come after one fight.
  EXPECT_LE(rows[1].CoinUpgrade, 60);
}

TEST_F(ShippedData, EnemyAndBossKindsAreNamed) {
  ASSERT_FALSE(LoadGameData(app));
  GameData* data = GameData::Find(app);
  // A kind can have a row for several levels; the set reduces those to one entry.
  std::set<std::string> kinds;
  for (const auto& e : data->dataEnemies.listdataEnemies) {
    kinds.insert(e.IdEnemy);
    EXPECT_GT(e.Atk, 0) << e.IdEnemy;
  }
  EXPECT_TRUE(kinds.count("Zombie"));
  for (const auto& b : data->dataBoss.listdataBoss) EXPECT_GT(b.Hp, 0) << b.IdEnemy;
  std::set<std::string> skins(data->dataSkins.valuesSkins.begin(), data->dataSkins.valuesSkins.end());
  // A set drops repeats, so equal sizes mean that no skin is listed twice.
  EXPECT_EQ(skins.size(), data->dataSkins.valuesSkins.size());
}

// A copy of the shipped assets in a scratch folder, to damage one file at a time.
class DamagedData : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "data");
    // Without the recursive option only the files directly inside the folder are copied, not those
    // of subfolders.
    fs::copy(fs::path(INKBLADE_SOURCE_ASSETS) / "data", dir / "data");
    fs::copy(fs::path(INKBLADE_SOURCE_ASSETS) / "looks", dir / "looks");      // the data load reads the looks too
    fs::copy(fs::path(INKBLADE_SOURCE_ASSETS) / "figures", dir / "figures");  // and the figures
    app.SetAssetsDir(dir.string());
  }
  void Write(const std::string& file, const std::string& text) { std::ofstream(dir / file, std::ios::binary) << text; }

  // Declared before the app, so the app is destroyed first.
  test::ScratchDir dir{"inkblade-data"};
  engine::App app;
};

TEST_F(DamagedData, BadCellNamesFileLineAndColumnAndInstallsNothing) {
  Write("data/enemies.csv", "Level,IdEnemy,Atk,RewardGold\n1,Zombie,8,10\n2,Zombie,eight,11\n");
  auto err = LoadGameData(app);
  ASSERT_TRUE(err);
  EXPECT_EQ(err->file, app.AssetPath("data/enemies.csv"));
  EXPECT_EQ(err->line, 3);
  EXPECT_EQ(err->column, 3);
  EXPECT_EQ(GameData::Find(app), nullptr);
}

TEST_F(DamagedData, MissingOrEmptyFilesAreErrors) {
  fs::remove(dir / "data/skins.txt");
  auto missing = LoadGameData(app);
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->file, app.AssetPath("data/skins.txt"));

  // skins.txt is still missing at this point, yet the error expected is about the player table, so
  // that table has to be read before the skin list.
  Write("data/player.csv", "Level,Atk,Hp,CoinUpgrade\n");
  auto empty = LoadGameData(app);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->file, app.AssetPath("data/player.csv"));
  EXPECT_NE(empty->message.find("no rows"), std::string::npos);
}

TEST_F(DamagedData, OversizedFilesAreRefusedNamingTheFile) {
  auto lines = [](const std::string& header, const std::string& row, size_t n) {
    std::string text = header + "\n";
    for (size_t i = 0; i < n; ++i) text += row + "\n";
    return text;
  };
  // Makes a list of exactly `bytes` bytes, cutting the last name if needed. The numbered names
  // keep the list from being one name repeated.
  auto distinctNames = [](size_t bytes) {
    std::string text;
    for (int i = 0; text.size() < bytes; ++i) text += "Skin" + std::to_string(i) + "\n";
    return text.substr(0, bytes);
  };
  struct Case {
    const char* file;
    std::string text;
    std::string message;
  };
  // A row is 10 characters, 100 spaces and a line end, 111 bytes, so 10000 of them pass the limit
  // of 1048576 bytes without passing the limit on rows.
  const std::string bigPlayer = lines("Level,Atk,Hp,CoinUpgrade", "1,10,100,0" + std::string(100, ' '), 10000);
  ASSERT_GT(bigPlayer.size(), DataLimits::kTableBytes);
  // The enemy table is small in bytes, so it is the row limit that refuses it. Its 10001 rows and
  // the header make 10002 lines, and the empty piece after the last line end makes the 10003 in
  // the message.
  const Case cases[] = {
      {"data/skins.txt", distinctNames(DataLimits::kSkinListBytes + 1),
       "the file has 65537 bytes; at most 65536 are allowed"},
      {"data/player.csv", bigPlayer,
       "the file has " + std::to_string(bigPlayer.size()) + " bytes; at most 1048576 are allowed"},
      {"data/enemies.csv", lines("Level,IdEnemy,Atk,RewardGold", "1,Zombie,8,10", 10001),
       "the table has 10003 lines; at most 10000 rows are allowed"},
  };
  for (const Case& c : cases) {
    // Brings back the whole data folder, so the file damaged by the previous case cannot cause
    // this one's error.
    fs::copy(fs::path(INKBLADE_SOURCE_ASSETS) / "data", dir / "data",
             fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    Write(c.file, c.text);
    auto err = LoadGameData(app);
    ASSERT_TRUE(err) << c.file;
    EXPECT_EQ(err->file, app.AssetPath(c.file));
    EXPECT_EQ(err->message, c.message) << c.file;
    EXPECT_EQ(GameData::Find(app), nullptr);
  }
  // At the limits the files still load.
  fs::copy(fs::path(INKBLADE_SOURCE_ASSETS) / "data", dir / "data",
           fs::copy_options::overwrite_existing | fs::copy_options::recursive);
  Write("data/enemies.csv", lines("Level,IdEnemy,Atk,RewardGold", "1,Zombie,8,10", DataLimits::kTableRows));
  auto err = LoadGameData(app);
  EXPECT_FALSE(err) << err->ToString();
}

// The handlers go in before the signal is raised, otherwise SIGTERM would end the child at once.
// The child turns its findings into an exit code: 0 only if the load stopped with the interruption
// message and installed nothing.
TEST_F(DamagedData, AQuitSignalStopsTheLoadBeforeTheNextFile) {
  // The signal cannot be taken back, so the interrupted load runs in a child process.
  EXPECT_EXIT(
      {
        engine::InstallQuitSignals();
        std::raise(SIGTERM);
        auto err = LoadGameData(app);
        const bool stopped = err && err->message == kLoadingInterrupted && GameData::Find(app) == nullptr;
        std::exit(stopped ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(DamagedData, TheGameStopsAtStartWithTheMessageAndCode1) {
  Write("data/bosses.csv", "Level,IdEnemy,Atk,Hp,RewardGold\n3,TitanBoss,18\n");
  auto [text, code] = test::RunGameOutput("--headless --frames 3 --log-level off --assets '" + dir.string() +
                                          "' --data-dir '" + (dir / "save").string() + "'");
  EXPECT_EQ(code, 1);
  EXPECT_NE(text.find("data/bosses.csv:2:4:"), std::string::npos) << text;
}

}  // namespace
}  // namespace inkblade
