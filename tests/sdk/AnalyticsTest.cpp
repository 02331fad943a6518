/*
 * Checks the event log that the analytics SDK keeps as one JSON object per line in
 * analytics.jsonl. Events go in through LogEvent, and the tests read the file back from disk while
 * the SDK object is still alive, so each event has to be written out by the time the call returns.
 * Time comes from a clock function passed to the constructor, which makes the stamps predictable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "sdk/Analytics.h"
#include "support/ScratchDir.h"

namespace {

using Json = nlohmann::ordered_json;
using inkblade::test::ReadFile;
using inkblade::test::ScratchDir;

// A newline at the end of the file adds no empty entry, so the size of the result is the number of
// events.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::istringstream in(ReadFile(file));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A data folder and an SDK whose clock reads 100, 101, 102, ...
class AnalyticsTest : public ::testing::Test {
 protected:
  // The order of these members matters: the SDK is built from the folder and its clock reads now_,
  // so both must be built before it and destroyed after it.
  ScratchDir dir_{"analytics"};
  double now_ = 100;
  sdk::AnalyticsSdk analytics_{dir_.path(), [this] { return now_++; }};
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineInOrder) {
  analytics_.LogEvent(sdk::AnalyticsSdk::kEventAppOpen);
  analytics_.LogEvent("level", {{"level_pass", 3.0}});
  analytics_.LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                        {"ad_source", std::string("HouseAds")},
                                        {"value", 0.0125},
                                        {"currency", std::string("USD")}});
  const std::vector<std::string> lines = Lines(dir_ / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  const Json open = Json::parse(lines[0]);
  // An event without parameters still carries an empty object, so readers can rely on the key.
  EXPECT_EQ(open, Json::parse(R"({"time": 100.0, "name": "app_open", "parameters": {}})"));
  const Json level = Json::parse(lines[1]);
  EXPECT_EQ(level["name"], "level");
  // The clock moves on once for each event: the first was stamped 100, so the second is 101.
  EXPECT_DOUBLE_EQ(level["time"].get<double>(), 101);
  ASSERT_TRUE(level["parameters"]["level_pass"].is_number()) << "a number stays a number";
  EXPECT_DOUBLE_EQ(level["parameters"]["level_pass"].get<double>(), 3);
  const Json ad = Json::parse(lines[2]);
  std::vector<std::string> order;
  // ordered_json keeps the order of the file. The default json type sorts its keys and would put
  // currency before value, hiding a change of order.
  for (const auto& [key, value] : ad["parameters"].items()) order.push_back(key);
  EXPECT_EQ(order, (std::vector<std::string>{"ad_platform", "ad_source", "value", "currency"}));
  EXPECT_TRUE(ad["parameters"]["currency"].is_string());
  EXPECT_DOUBLE_EQ(ad["parameters"]["value"].get<double>(), 0.0125);
}

TEST_F(AnalyticsTest, NothingIsWrittenWhileCollectionIsOff) {
  analytics_.SetCollectionEnabled(false);
  analytics_.LogEvent("click", {{"button", std::string("pause")}});
  analytics_.LogEvent(sdk::AnalyticsSdk::kEventAppOpen);
  // With collection off the file is not even created.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "analytics.jsonl"));
  analytics_.SetCollectionEnabled(true);
  analytics_.LogEvent("click", {{"button", std::string("retry")}});
  const std::vector<std::string> lines = Lines(dir_ / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 1u) << "dropped events are not queued";
  EXPECT_EQ(Json::parse(lines[0])["parameters"]["button"], "retry");
}

TEST_F(AnalyticsTest, AppendsToAnEarlierRunsFile) {
  analytics_.LogEvent("first");
  // A second SDK on the same folder stands for a later run. It must add to the file and not
  // truncate it.
  sdk::AnalyticsSdk second(dir_.path(), [] { return 5.0; });
  second.LogEvent("second");
  const std::vector<std::string> lines = Lines(dir_ / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Json::parse(lines[1])["name"], "second");
}

TEST_F(AnalyticsTest, TextThatIsNotUtf8StillMakesAJsonLine) {
  // The byte 0xff never occurs in valid UTF-8, and the JSON library's dump throws on such text by
  // default. The test asks only for a line that parses and keeps its name, not for a particular
  // replacement.
  analytics_.LogEvent("click", {{"button", std::string("skin\xff")}});
  const std::vector<std::string> lines = Lines(dir_ / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_TRUE(Json::accept(lines[0])) << lines[0];
  EXPECT_EQ(Json::parse(lines[0])["name"], "click");
}

// The folder is missing at first: those events are lost with one warning, later ones are kept.
TEST(Analytics, WriteFailureWarnsOnceAndLaterEventsAreKept) {
  ScratchDir dir("analytics");
  // Only named here, not created, so the first two writes have nowhere to go.
  const std::filesystem::path folder = dir / "later";
  sdk::AnalyticsSdk analytics(folder, [] { return 1.0; });
  engine::LogCapture log;
  analytics.LogEvent("lost1");
  analytics.LogEvent("lost2");
  int warnings = 0;
  // The comparison adds 1 for a warning and 0 for any other level.
  for (const engine::LogRecord& r : log.records()) warnings += r.level == engine::LogLevel::Warn;
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "analytics.jsonl"));
  // The same SDK object goes on after the folder appears, so one failed write must not switch
  // logging off for good.
  std::filesystem::create_directories(folder);
  analytics.LogEvent("kept");
  const std::vector<std::string> lines = Lines(folder / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(Json::parse(lines[0])["name"], "kept");
}

}  // namespace
