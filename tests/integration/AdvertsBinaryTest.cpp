// The whole game with its simulated advert networks and analytics, as the binary runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameBinary.h"
#include "support/ScratchDir.h"

namespace inkblade {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;  // parameters keep the order they were sent in

// What one run of the game leaves behind. The code stays -1 until the process has returned, the
// summary stays null if none was written, and the events keep the order of their lines in the log.
struct BotRun {
  int code = -1;
  Json summary;
  std::vector<Json> events;
};

// Runs the game to its end with a fixed seed and collects its exit code, summary and analytics
// log. Each call needs a directory of its own, or events from an earlier run could be read as
// well. The extra flags go in unquoted, so one string can carry several.
BotRun RunBot(const fs::path& dir, const std::string& extra) {
  fs::create_directories(dir / "data");
  std::ostringstream args;
  args << "--headless --bot --scene GameScene --level 1 --seconds 600 --seed 7 --assets '" << INKBLADE_SOURCE_ASSETS
       << "' --data-dir '" << (dir / "data").string() << "' --summary '" << (dir / "s.json").string() << "' " << extra;
  BotRun run;
  run.code = test::RunGame(args.str());
  const std::string summary = test::ReadFile(dir / "s.json");
  // Parsing an empty string would throw; skipping it lets the caller's check of the exit code
  // report the failed run instead.
  if (!summary.empty()) run.summary = Json::parse(summary);
  std::ifstream lines(dir / "data" / "analytics.jsonl");
  // The log holds one JSON object per line, and a missing file simply gives no events.
  for (std::string line; std::getline(lines, line);) run.events.push_back(Json::parse(line));
  return run;
}

// The pointers refer into run.events, so the run must outlive the result and stay unchanged. Each
// event needs a "name", since looking up an absent key in a const object is not allowed.
std::vector<const Json*> Named(const BotRun& run, const std::string& name) {
  std::vector<const Json*> out;
  for (const Json& e : run.events)
    if (e["name"] == name) out.push_back(&e);
  return out;
}

// Checks the analytics log against the run's own summary, so the expected levels come from what
// the bot won and not from a fixed list.
TEST(AdvertsBinary, ABotRunReportsLevelsClicksAndPaidImpressions) {
  const test::ScratchDir dir("inkblade-adverts");
  const BotRun run = RunBot(dir / "online", "");
  ASSERT_EQ(run.code, 0);
  ASSERT_FALSE(run.events.empty());
  EXPECT_EQ(run.events.front()["name"], "app_open") << "the application start comes first, once";
  EXPECT_EQ(Named(run, "app_open").size(), 1u);
  for (const Json& e : run.events) EXPECT_TRUE(e["time"].is_number()) << e.dump();

  // One "level_pass" per level won, in order, as numbers.
  const auto& won = run.summary["levels_won"];
  ASSERT_GE(won.size(), 3u) << run.summary.dump();
  std::vector<int> passed;
  for (const Json* e : Named(run, "level"))
    if (e->at("parameters").contains("level_pass")) {
      // The value must be written as a floating point number, 1.0 rather than 1; it becomes an int
      // only for the comparison with the summary.
      ASSERT_TRUE(e->at("parameters")["level_pass"].is_number_float()) << e->dump();
      passed.push_back(e->at("parameters")["level_pass"].get<int>());
    }
  EXPECT_EQ(passed, won.get<std::vector<int>>());

  std::vector<std::string> buttons;
  for (const Json* e : Named(run, "click"))
    if (e->at("parameters").contains("button")) buttons.push_back(e->at("parameters")["button"]);
  EXPECT_NE(std::find(buttons.begin(), buttons.end(), "next_level"), buttons.end());

  const auto impressions = Named(run, "ad_impression");
  ASSERT_FALSE(impressions.empty()) << "interstitials between levels, and the banner, are paid for";
  // The key order is compared too, which works only because ordered_json keeps insertion order;
  // the plain json type would sort the keys and put "ad_format" first.
  const std::vector<std::string> order = {"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"};
  for (const Json* e : impressions) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : e->at("parameters").items()) keys.push_back(key);
    EXPECT_EQ(keys, order) << e->dump();
    EXPECT_EQ(e->at("parameters")["ad_platform"], "AppLovin");
    EXPECT_EQ(e->at("parameters")["currency"], "USD");
    EXPECT_GT(e->at("parameters")["value"].get<double>(), 0);
  }
}

// One way of running with part of the services gone, and which reports should survive it.
struct Degraded {
  const char* name;
  const char* flags;
  bool impressions;  // paid impressions still reported
  bool levelEvents;  // level and click events still reported
};

// GoogleTest finds this by argument-dependent lookup and prints the flags in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const Degraded& d, std::ostream* os) { *os << d.flags; }

class AdvertsDegraded : public testing::TestWithParam<Degraded> {};

TEST_P(AdvertsDegraded, TheGamePlaysThrough) {
  const Degraded& c = GetParam();
  const test::ScratchDir dir("inkblade-adverts-degraded");
  const BotRun run = RunBot(dir / c.name, c.flags);
  ASSERT_EQ(run.code, 0);
  EXPECT_GE(run.summary["levels_won"].size(), 3u) << run.summary.dump();
  EXPECT_EQ(Named(run, "app_open").size(), 1u);
  // Comparing presence with the expected flag also fails the test when events turn up that should
  // be absent.
  EXPECT_EQ(!Named(run, "ad_impression").empty(), c.impressions);
  EXPECT_EQ(!Named(run, "level").empty(), c.levelEvents);
  EXPECT_EQ(!Named(run, "click").empty(), c.levelEvents);
}

// The two cases mirror each other: without fill the level and click events remain but no
// impression is paid, while offline the impressions remain and the level and click events are
// gone. The name serves as both test suffix and directory, so it keeps to letters and underscores.
INSTANTIATE_TEST_SUITE_P(Runs, AdvertsDegraded,
                         testing::Values(Degraded{"no_fill", "--ad-fill 0", false, true},
                                         Degraded{"offline", "--offline", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Walking through a pick-up shows its video. With a sword in hand the crossbow is a step down
// (one enemy a bolt, for less than the sweep that strikes all within reach): the bot closes that
// video before it pays, and keeps the sword. Without a sword it watches it and takes the bow.
struct PickupCase {
  const char* name;
  std::vector<std::pair<std::string, float>> pickups;  // kind, x
  bool skipsTheBow;
};

class BotPickups : public testing::TestWithParam<PickupCase> {};

TEST_P(BotPickups, AVideoForACrossbowIsSkippedOnlyWithASwordInHand) {
  const test::ScratchDir dir("inkblade-pickups");
  // The level is edited below, so the run gets its own copy of the assets and the source tree
  // stays as it was.
  fs::copy(INKBLADE_SOURCE_ASSETS, dir / "assets", fs::copy_options::recursive);
  const fs::path levelFile = dir / "assets/levels/Level4.json";
  Json level = Json::parse(test::ReadFile(levelFile));
  // Drops the level's own pick-ups, so the counts below depend on this case's alone.
  level["pickups"] = Json::array();
  // The position becomes an array such as [13, 0.5], because its first element is not a string;
  // the pairs that start with a string become object members.
  for (const auto& [kind, x] : GetParam().pickups) level["pickups"].push_back({{"kind", kind}, {"position", {x, 0.5}}});
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // game starts.
  std::ofstream(levelFile) << level.dump(2);
  fs::create_directories(dir / "data");

  // Full fill and no latency keep the videos from depending on chance or timing, and the debug
  // level is there because the checks below count phrases in the output.
  const auto [out, code] = test::RunGameOutput(
      "--headless --bot --scene GameScene --level 4 --seconds 30 --seed 3 --ad-fill 1 --ad-latency 0 --log-level debug "
      "--assets '" +
      (dir / "assets").string() + "' --data-dir '" + (dir / "data").string() + "'");
  ASSERT_EQ(code, 0) << out;
  // The init capture is needed because a structured binding cannot be captured portably by name.
  auto count = [&out = out](const std::string& what) {
    size_t n = 0;
    for (size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + 1)) ++n;
    return n;
  };
  // A bow left lying is walked through; one the video paid for is gone.
  EXPECT_EQ(count("walked through the CrossBow pick-up"), GetParam().skipsTheBow ? 1u : 0u) << out;
  // Only presence matters here, as the bot may log the skip more than once.
  EXPECT_EQ(count("skipping its video") > 0, GetParam().skipsTheBow) << out;
  EXPECT_EQ(count("Rewarded ad received reward"), 1u) << "the sword's video, or else the bow's\n" << out;
}

INSTANTIATE_TEST_SUITE_P(Pickups, BotPickups,
                         testing::Values(PickupCase{"SwordThenCrossbow", {{"Sword", 13}, {"CrossBow", 19}}, true},
                                         PickupCase{"CrossbowAlone", {{"CrossBow", 19}}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace inkblade
