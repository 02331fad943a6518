/*
 * Follows a link from Platform::OpenURL to a child process. A callback set as the launcher first
 * stands in for the process, so the tests can see the argument list and choose the result; then
 * SpawnDetached starts real children. One table of links full of shell metacharacters feeds both
 * halves, which holds each to one unaltered argument per link. The last test runs App frames until
 * the count of running openers falls back to zero.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Process.h"
#include "support/ScratchDir.h"

namespace engine {
namespace {

const char* kHostileLinks[] = {
    "market://details?id=com.inkblade.game",
    "https://example.com/a page with spaces",
    "https://x.test/\"; rm -rf ~; echo '",
    "$(reboot)`id`",
    "a|b&c>d<e;f",
    "*?[glob]~",
};

TEST(OpenURL, PassesTheLinkAsExactlyOneArgumentToTheOpener) {
  Platform platform;
  std::vector<std::vector<std::string>> launched;
  platform.SetLinkLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  for (const char* url : kHostileLinks) {
    launched.clear();
    EXPECT_TRUE(platform.OpenURL(url));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
  }
}

TEST(OpenURL, RefusesLinksTheOpenerWouldMisreadAndReportsLauncherFailure) {
  Platform platform;
  int calls = 0;
  bool succeed = true;
  // The comma counts the call first and then yields succeed, which is captured by reference, so
  // the assignment further down changes what the launcher reports.
  platform.SetLinkLauncher([&](const std::vector<std::string>&) { return ++calls, succeed; });
  LogCapture log;
  for (const char* url : {"", "-h", "--version", "https://x.test/\nsecond line", "tab\there"})
    EXPECT_FALSE(platform.OpenURL(url)) << url;
  // The launcher would still have returned true here, so the refusals above must come from OpenURL
  // itself, before any launch.
  EXPECT_EQ(calls, 0);
  succeed = false;
  EXPECT_FALSE(platform.OpenURL("https://example.com"));
  EXPECT_EQ(calls, 1);
}

// The real spawn path: a child receives each argument untouched, shell metacharacters and all.
TEST(SpawnDetached, ChildGetsEachArgumentVerbatim) {
  inkblade::test::ScratchDir scratch("inkblade-argv");
  auto out = scratch / "argv.txt";
  for (const char* url : kHostileLinks) {
    // sh only runs the fixed script; the link arrives as $1 and is never parsed.
    int pid = SpawnDetached({"sh", "-c", "printf '%s|%s' \"$#\" \"$1\" > \"$2\"", "sh", url, out.string()});
    ASSERT_GT(pid, 0);
    int status = 0;
    // The child must have exited before its output file is read, or the text could be missing or
    // cut short.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The sh after the script fills $0, the link is $1 and the path $2, so $# is 2 and the file
    // starts with "2|".
    EXPECT_EQ(inkblade::test::ReadFile(out), std::string("2|") + url);
  }
}

TEST(SpawnDetached, MissingProgramFails) {
  LogCapture log;
  EXPECT_EQ(SpawnDetached({"inkblade-no-such-opener"}), -1);
  EXPECT_EQ(SpawnDetached({}), -1);
}

TEST(OpenURL, StartsTheOpenerWithoutWaitingAndCollectsItLater) {
  App app;
  Platform& platform = app.AddSubsystem<Platform>();
  LogCapture log;
  platform.SetLinkOpener("inkblade-no-such-opener");
  EXPECT_FALSE(platform.OpenURL("https://example.com"));
  // A launch that failed must not be counted as running.
  EXPECT_EQ(platform.openersRunning(), 0);

  platform.SetLinkOpener("true");
  EXPECT_TRUE(platform.OpenURL("https://example.com"));
  EXPECT_EQ(platform.openersRunning(), 1);
  // Allows 200 rounds of 10 ms, about two seconds, for the opener to exit and be collected.
  for (int i = 0; i < 200 && platform.openersRunning() > 0; ++i) {
    app.RunFrame(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(platform.openersRunning(), 0) << "the exited opener is reaped, not left a zombie";
}

}  // namespace
}  // namespace engine
