#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Preferences.h"

namespace fs = std::filesystem;

namespace {

int RunGame(const std::string& args) {
  std::string cmd = std::string("'") + INKBLADE_BINARY + "' " + args + " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct CommandLineTest : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("inkblade-cli-" + std::to_string(getpid()));
  void SetUp() override { fs::remove_all(dir); }
  void TearDown() override { fs::remove_all(dir); }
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
    p.SetInt("CurrentLevel", 5);
    p.SetString("SkinsOwn", "AQAAAAADAAAA");
    ASSERT_TRUE(p.Flush());
  }
  ASSERT_EQ(RunGame(args), 0);
  engine::Preferences p;
  ASSERT_TRUE(p.Open((dir / "prefs.db").string()));
  EXPECT_EQ(p.GetInt("CurrentLevel"), 5);
  EXPECT_EQ(p.GetString("SkinsOwn"), "AQAAAAADAAAA");
}

TEST_F(CommandLineTest, OptionsAreCheckedAndBadOnesExitWithTwo) {
  struct Case { const char* args; int code; };
  const Case cases[] = {
      {"--version", 0},
      {"--help", 0},
      {"--no-such-option", 2},
      {"--headless --frames -3", 2},
      {"--headless --log-level loud", 2},
      {"--headless --seconds soon", 2},
      {"--headless --scene NoSuchScene --frames 1", 2},
  };
  for (auto& c : cases) EXPECT_EQ(RunGame(std::string(c.args) + " --data-dir '" + dir.string() + "'"), c.code) << c.args;
}

TEST_F(CommandLineTest, SecondsCountTheRunsOwnClock) {
  EXPECT_EQ(RunGame("--headless --seconds 2 --data-dir '" + dir.string() + "'"), 0);
}

}  // namespace
