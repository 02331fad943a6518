/*
 * Checks that the preference store gives back what was flushed and nothing else, sets aside a file
 * that is no database, and stays whole when its writer is killed. To prove that values come from
 * disk, tests open a second store object on the path the first one used. Base64 text and the
 * seeded random source are tested at the end.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

struct PreferencesTest : ::testing::Test {
  inkblade::test::ScratchDir scratch{"prefs-test"};
  fs::path dir = scratch / "store";  // left for the store to make
  std::string file = (dir / "prefs.db").string();
};

TEST_F(PreferencesTest, ValuesSurviveAFlushAndReopen) {
  {
    // The inner scope closes this store before the second one opens the file.
    engine::Preferences p;
    ASSERT_TRUE(p.Open(file));
    p.SetInt("Coin", 42);
    p.SetFloat("MusicVolume", 0.5f);
    p.SetString("Name", "it's; DROP TABLE prefs; --");  // only ever a bound parameter
    // Flushed once before it is deleted, so the second flush has to remove a row already on disk,
    // not just forget a pending change.
    p.SetInt("Gone", 1);
    EXPECT_TRUE(p.Flush());
    p.DeleteKey("Gone");
    EXPECT_TRUE(p.Flush());
  }
  engine::Preferences p;
  ASSERT_TRUE(p.Open(file));
  EXPECT_EQ(p.GetInt("Coin"), 42);
  EXPECT_FLOAT_EQ(p.GetFloat("MusicVolume"), 0.5f);
  EXPECT_EQ(p.GetString("Name"), "it's; DROP TABLE prefs; --");
  EXPECT_FALSE(p.HasKey("Gone"));
  EXPECT_EQ(p.GetInt("Absent", 7), 7);
  EXPECT_EQ(p.GetInt("MusicVolume", 3), 3);  // another kind reads as the default
}

TEST_F(PreferencesTest, UnflushedChangesAreNotWritten) {
  {
    engine::Preferences p;
    ASSERT_TRUE(p.Open(file));
    p.SetInt("Coin", 1);
    p.Flush();
    // Closing the store does not save this, so the reopened one still reads 1.
    p.SetInt("Coin", 2);
  }
  engine::Preferences p;
  ASSERT_TRUE(p.Open(file));
  EXPECT_EQ(p.GetInt("Coin"), 1);
}

TEST_F(PreferencesTest, ADamagedFileIsMovedAsideNotDeleted) {
  // The store has not run yet, and a file stream does not create missing folders.
  fs::create_directories(dir);
  { std::ofstream(file) << "this is not a database, just some bytes that look nothing like one"; }
  engine::LogCapture log;
  engine::Preferences p;
  EXPECT_TRUE(p.Open(file));
  EXPECT_TRUE(p.values().empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "kept as"));
  int aside = 0;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find("prefs.db.damaged-") == 0) ++aside;
  EXPECT_EQ(aside, 1);
  p.SetInt("Coin", 5);
  EXPECT_TRUE(p.Flush());
}

// A child process writes consistent batches (every key holds the batch number) and is killed
// at a random moment; every reopen must find one whole batch.
TEST_F(PreferencesTest, KillingTheWriterNeverLeavesAnUnreadableStore) {
  engine::Random rng(7);
  for (int round = 0; round < 12; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never returns into the test: it writes until it is killed, or leaves through
    // _exit, which skips the parent's cleanup code.
    if (child == 0) {
      engine::Preferences p;
      if (!p.Open(file)) _exit(3);
      for (int batch = 1;; ++batch) {
        for (int k = 0; k < 20; ++k) p.SetInt("key" + std::to_string(k), batch);
        // The length swings between 0 and 4900 bytes, so batches differ in size as well as in
        // value.
        p.SetString("blob", std::string(static_cast<size_t>(batch % 50) * 100, 'x'));
        p.Flush();
      }
    }
    usleep(static_cast<useconds_t>(rng.Range(2000, 60000)));
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so it cannot write while the store is reopened.
    waitpid(child, &status, 0);
    engine::LogCapture log;
    engine::Preferences p;
    ASSERT_TRUE(p.Open(file));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "kept as")) << "round " << round;
    // The file is kept between rounds, so a child killed before its first flush leaves the
    // previous round's batch. In the first round all keys may be absent and read as the same
    // default.
    int batch = p.GetInt("key0");
    for (int k = 1; k < 20; ++k) EXPECT_EQ(p.GetInt("key" + std::to_string(k)), batch) << "round " << round;
  }
}

TEST(Base64, RoundTripsAndRejectsBadText) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    const char* text;
  };
  // 1, 5 and 9 bytes leave 1, 2 and 0 over after groups of three, which covers two, one and no
  // padding signs.
  const Case cases[] = {
      {{}, ""}, {{1}, "AQ=="}, {{1, 0, 0, 0, 0}, "AQAAAAA="}, {{1, 0, 0, 0, 0, 3, 0, 0, 0}, "AQAAAAADAAAA"}};
  for (auto& c : cases) {
    EXPECT_EQ(engine::Base64Encode(c.bytes), c.text);
    EXPECT_EQ(engine::Base64Decode(c.text), c.bytes);
  }
  for (const char* bad : {"A", "AQ=", "A===", "AQ==AQ==", "AQ*A", "=AAA"})
    EXPECT_FALSE(engine::Base64Decode(bad)) << bad;
}

TEST(RandomTest, SameSeedSameDrawsAndRangesHold) {
  engine::Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    float x = a.Range(-2.0f, 3.0f);
    EXPECT_EQ(x, b.Range(-2.0f, 3.0f));
    EXPECT_GE(x, -2.0f);
    EXPECT_LE(x, 3.0f);
    int n = a.Range(0, 3);
    // The result is not needed, but b has to draw as often as a or their sequences drift apart.
    b.Range(0, 3);
    // The upper end is excluded for integers, while the float check above allows it.
    EXPECT_TRUE(n >= 0 && n < 3);
    differs |= c.Range(-2.0f, 3.0f) != x;
  }
  EXPECT_TRUE(differs);
  // An empty integer range gives back its bound.
  EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
