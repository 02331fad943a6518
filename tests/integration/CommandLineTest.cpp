/*
 * Launches the built game with different command lines and judges each run by its exit code, its
 * printed text and the files it leaves behind. The fixture gives every test its own scratch
 * folder, and the path under it reaches the game through --data-dir. Tests that care about saved
 * progress then open prefs.db from that folder with engine::Preferences, sometimes changing values
 * before launching again. Those Preferences objects sit in their own braces so that they are gone
 * before the next launch uses the same store.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/Preferences.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainMenuScene.h"
#include "support/GameBinary.h"
#include "support/ReadOnlyFile.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

using inkblade::test::RunGame;
using inkblade::test::RunGameOutput;

struct CommandLineTest : ::testing::Test {
  inkblade::test::ScratchDir scratch{"inkblade-cli"};
  // Must stay declared after scratch: members are initialised in declaration order, and this path
  // is built from it.
  fs::path dir = scratch / "data";  // left for the game to make
};

TEST_F(CommandLineTest, AHeadlessRunWritesTheFirstOpenDefaultsOnce) {
  std::string args = "--headless --frames 120 --data-dir '" + dir.string() + "'";
  ASSERT_EQ(RunGame(args), 0);
  {
    engine::Preferences p;
    ASSERT_TRUE(p.Open((dir / "prefs.db").string()));
    EXPECT_EQ(p.GetString("SkinsOwn"), "AQAAAAA=");
    EXPECT_EQ(p.GetInt("FirstPlay"), 1);
    EXPECT_EQ(p.GetInt("CurrentLevel"), 1);
    // Both new values differ from the first-open defaults, so a second launch that wrote the
    // defaults again would show up as CurrentLevel 1 instead of 5.
    p.SetInt("CurrentLevel", 5);
    p.SetString("SkinsOwn", "AQAAAAADAAAA");
    // The next launch is a separate process and can see only what has reached the file.
    ASSERT_TRUE(p.Flush());
  }
  ASSERT_EQ(RunGame(args), 0);
  engine::Preferences p;
  ASSERT_TRUE(p.Open((dir / "prefs.db").string()));
  EXPECT_EQ(p.GetInt("CurrentLevel"), 5);
  EXPECT_EQ(p.GetString("SkinsOwn"), "AQAAAAADAAAA");
}

TEST_F(CommandLineTest, OptionsAreCheckedAndBadOnesExitWithTwo) {
  struct Case {
    const char* args;
    int code;
  };
  // The refused rows mix malformed values with well-formed ones: 100x50 reads as a size yet must
  // give 2, while 1600x900 gives 0. One frame is enough for the accepted runs.
  const Case cases[] = {
      {"--version", 0},
      {"--help", 0},
      {"--no-such-option", 2},
      {"--headless --frames -3", 2},
      {"--headless --log-level loud", 2},
      {"--headless --seconds soon", 2},
      {"--headless --scene NoSuchScene --frames 1", 2},
      {"--headless --renderer fast --frames 1", 2},
      {"--headless --renderer software --frames 1", 0},
      {"--headless --window 100x50 --frames 1", 2},
      {"--headless --window wide --frames 1", 2},
      {"--headless --window 1600x --frames 1", 2},
      {"--headless --window 1600x900 --frames 1", 0},
  };
  for (auto& c : cases)
    EXPECT_EQ(RunGame(std::string(c.args) + " --data-dir '" + dir.string() + "'"), c.code) << c.args;
}

// The width and height a PNG file's header gives.
std::pair<int, int> PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Zero-filled, so a missing or empty file yields 0 by 0 and fails the size comparison instead of
  // reading stray memory.
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  // PNG stores these numbers with the high byte first, width at byte 16 and height at byte 20. A
  // width of 800 arrives as 0, 0, 3, 32, and 3 * 256 + 32 gives 800 back.
  auto be = [&](int at) { return h[at] << 24 | h[at + 1] << 16 | h[at + 2] << 8 | h[at + 3]; };
  return {be(16), be(20)};
}

TEST_F(CommandLineTest, WindowSetsTheSizeOfAHeadlessRunsPicture) {
  const fs::path shot = dir / "menu.png";
  ASSERT_EQ(RunGame("--headless --scene MainMenu --frames 3 --window 800x600 --screenshot '" + shot.string() +
                    "' --data-dir '" + dir.string() + "'"),
            0);
  EXPECT_EQ(PngSize(shot), std::make_pair(800, 600));
  EXPECT_FALSE(fs::exists(dir / "window.json")) << "a headless run has no window to remember";
}

TEST_F(CommandLineTest, HelpAndAnUnknownSceneNameTheScenes) {
  for (const char* args : {"--help", "--headless --scene NoSuchScene --frames 1"}) {
    // The exit code is ignored here; the table in OptionsAreCheckedAndBadOnesExitWithTwo covers it
    // for both command lines.
    auto [out, code] = RunGameOutput(std::string(args) + " --data-dir '" + dir.string() + "'");
    for (const char* scene : {inkblade::kFirstScene, inkblade::kMainMenuScene, inkblade::kGameScene})
      EXPECT_NE(out.find(scene), std::string::npos) << args;
  }
  auto [help, code] = RunGameOutput("--help");
  EXPECT_NE(help.find("level map"), std::string::npos) << "--help says what --level does";
}

// --level N is the level map's choice: saved as the current level, so a win moves on to N+1.
TEST_F(CommandLineTest, LevelIsSavedAsTheCurrentLevel) {
  const std::string data = " --data-dir '" + dir.string() + "'";
  ASSERT_EQ(RunGame("--headless --frames 2 --level 3" + data), 0);
  {
    engine::Preferences p;
    ASSERT_TRUE(p.Open((dir / "prefs.db").string()));
    EXPECT_EQ(p.GetInt("CurrentLevel"), 3) << "a first launch's defaults do not overwrite it";
    EXPECT_EQ(p.GetInt("FirstPlay"), 1);
    EXPECT_EQ(p.GetString("SkinsOwn"), "AQAAAAA=");
    // Level 2, chosen next, lies below both of these numbers, so the run must lower CurrentLevel
    // from 5 to 2 while the unlocked level stays at 7.
    p.SetInt("CurrentLevel", 5);
    p.SetInt("CurrentLevelUnlocked", 7);
    ASSERT_TRUE(p.Flush());
  }
  ASSERT_EQ(RunGame("--headless --frames 2 --scene GameScene --level 2" + data), 0);
  {
    engine::Preferences p;
    ASSERT_TRUE(p.Open((dir / "prefs.db").string()));
    EXPECT_EQ(p.GetInt("CurrentLevel"), 2);
    EXPECT_EQ(p.GetInt("CurrentLevelUnlocked"), 7) << "choosing a level unlocks nothing and locks nothing";
  }
  auto [out, code] = RunGameOutput("--headless --frames 2 --level 999" + data);
  EXPECT_EQ(code, 2);
  EXPECT_NE(out.find("no level 999"), std::string::npos) << out;
  engine::Preferences p;
  ASSERT_TRUE(p.Open((dir / "prefs.db").string()));
  EXPECT_EQ(p.GetInt("CurrentLevel"), 2) << "a level that does not exist changes nothing";
}

// A run that keeps nothing must not end as if all went well.
TEST_F(CommandLineTest, ARunThatCannotKeepProgressExitsNonZeroSayingWhere) {
  fs::create_directories(dir);
  // A regular file cannot hold prefs.db beneath it, so opening the store has to fail.
  const fs::path blocker = dir / "blocker";
  { std::ofstream(blocker) << "a file where the data folder should be"; }
  auto [out, code] = RunGameOutput("--headless --frames 10 --data-dir '" + blocker.string() + "'");
  EXPECT_EQ(code, 1);
  EXPECT_NE(out.find((blocker / "prefs.db").string()), std::string::npos) << out;

  const fs::path data = dir / "data";
  // An ordinary run comes first so that a store exists to be made read-only.
  ASSERT_EQ(RunGame("--headless --frames 2 --data-dir '" + data.string() + "'"), 0);
  const std::string store = (data / "prefs.db").string();
  // Skipping only at this point keeps the blocker checks above in force on machines where this
  // half cannot run.
  if (!inkblade::test::MakeReadOnly(store)) GTEST_SKIP() << "cannot make a read-only file here";
  // Level 2 differs from the default 1 already stored, so this run has a change to write. std::tie
  // assigns to the existing out and code.
  std::tie(out, code) = RunGameOutput("--headless --frames 2 --level 2 --data-dir '" + data.string() + "'");
  // Undone before the checks, so the file does not stay read-only whatever they find.
  inkblade::test::MakeWritable(store);
  EXPECT_EQ(code, 1) << "the chosen level was never saved";
  EXPECT_NE(out.find("not saved"), std::string::npos) << out;
  EXPECT_NE(out.find("readonly database"), std::string::npos) << out;
}

// "file:" would make SQLite read the data folder as a URI; it is a folder name like any other.
TEST_F(CommandLineTest, AFileColonDataDirIsAPlainFolder) {
  fs::create_directories(dir);
  // The shell changes folder first because the option's value must itself begin with "file:",
  // which an absolute path would not. The quotes stop the shell from treating the question mark as
  // a wildcard.
  const std::string cmd = "cd '" + dir.string() + "' && '" + INKBLADE_BINARY +
                          "' --headless --frames 2 --data-dir 'file:data?mode=memory' >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  // WEXITSTATUS means something only for a process that ended normally, not one killed by a
  // signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const fs::path store = dir / "file:data?mode=memory" / "prefs.db";
  ASSERT_TRUE(fs::is_regular_file(store));
  engine::Preferences p;
  ASSERT_TRUE(p.Open(store.string()));
  EXPECT_EQ(p.GetInt("FirstPlay"), 1) << "the first launch was kept in the folder";
}

// The seed a run logged, or empty.
std::string SeedOf(const std::string& out) {
  const std::string mark = "Random seed ";
  size_t at = out.find(mark);
  if (at == std::string::npos) return {};
  at += mark.size();
  // Takes the text up to the next space: in "Random seed 42 x" it starts at 12, finds the space at
  // 14 and returns "42". With no space after the seed, the huge length is cut off at the end of
  // the string.
  return out.substr(at, out.find(' ', at) - at);
}

TEST_F(CommandLineTest, LaunchesDrawDifferentlyUnlessSeeded) {
  const std::string args = "--headless --frames 1 --log-level debug --data-dir '" + dir.string() + "'";
  const std::string a = SeedOf(RunGameOutput(args).first), b = SeedOf(RunGameOutput(args).first);
  // Without this, a first run that logged no seed would still count as different from a second
  // that did.
  ASSERT_FALSE(a.empty());
  EXPECT_NE(a, b);
  EXPECT_EQ(SeedOf(RunGameOutput(args + " --seed 42").first), "42");
}

TEST_F(CommandLineTest, SecondsCountTheRunsOwnClock) {
  // No --frames is given, so the time limit alone has to end the run; only the exit code is
  // checked.
  EXPECT_EQ(RunGame("--headless --seconds 2 --data-dir '" + dir.string() + "'"), 0);
}

}  // namespace
