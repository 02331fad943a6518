/*
 * Checks which analytics events come out of play and adverts, in what order and with what
 * parameters. The tests start an AdRig, drive the game through FirebaseInit, LogClick and the
 * advert facade, then read the recorded events back as JSON. Starting the rig itself records
 * app_open, so that event comes first in the unfiltered lists. An impression appears after a show
 * has had some frames to run, which is why shows and closes are followed by frames before the
 * events are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/FirebaseInit.h"
#include "game/ads/KMediation_AdaptSwitcher.h"
#include "game/ads/KeyEvent.h"
#include "support/AdRig.h"

namespace inkblade {
namespace {

using test::AdRig;
using test::QuickAds;

// Keeps the order in which the events were recorded, so comparing the result with a list checks
// order and repeats as well as presence.
std::vector<std::string> Names(const std::vector<nlohmann::ordered_json>& events) {
  std::vector<std::string> out;
  for (const auto& e : events) out.push_back(e["name"].get<std::string>());
  return out;
}

// ordered_json keeps keys in insertion order, where plain nlohmann::json would sort them. The
// check on parameter order depends on that.
std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
  std::vector<std::string> out;
  for (const auto& item : object.items()) out.push_back(item.key());
  return out;
}

// Level and button events need the network; the application start, a custom event and the
// advert revenue are sent whatever it is.
TEST(AnalyticsFacade, LevelAndClickEventsNeedTheNetworkRevenueAndTheStartDoNot) {
  using test::Network;
  // The two lists differ by level and click alone. Both follow the order of the calls in the loop
  // below.
  const std::vector<std::string> sent = {"app_open", "level", "click", "custom", "ad_impression"};
  const std::vector<std::string> dropped = {"app_open", "custom", "ad_impression"};
  struct Case {
    const char* what;
    Network network;
    bool offlineSwitch;  // --offline
    engine::NetworkReachability reachability;
    std::vector<std::string> names;
  } const cases[] = {
      {"on a cable", Network::Cable, false, engine::NetworkReachability::ReachableViaLocalAreaNetwork, sent},
      {"on carrier data", Network::Cellular, false, engine::NetworkReachability::ReachableViaCarrierDataNetwork, sent},
      {"with no default route", Network::None, false, engine::NetworkReachability::NotReachable, dropped},
      {"on a cable, run offline", Network::Cable, true, engine::NetworkReachability::NotReachable, dropped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdRig rig;
    // The network state and the offline switch are set before Start, because app_open is recorded
    // during start-up and must already meet the conditions of the case.
    test::WriteSystem(rig.system.path(), c.network);
    rig.platform.SetOfflineOverride(c.offlineSwitch);
    // Confirms the set-up before anything is judged by it. In the last case the switch wins over
    // the cable and the platform reports NotReachable.
    ASSERT_EQ(rig.platform.internetReachability(), c.reachability);
    rig.Start();
    // Asserted in the unreachable cases too: the simulated advert loads there as well, so the
    // revenue event can be expected in both lists.
    ASSERT_TRUE(rig.WaitInterstitial());
    FirebaseInit::instance->LogEventParams(KeyEvent::level, KeyParam::level_pass, 3.0);
    LogClick("pause");
    FirebaseInit::instance->PostEventCustom("custom");
    rig.ads().ShowInterstitial(nullptr, nullptr);
    rig.frames.Frames(2);
    rig.mediation().Close();
    rig.frames.Frames(2);
    EXPECT_EQ(Names(rig.Events()), c.names);
  }
}

TEST(AnalyticsFacade, EventsCarryTheirParameterAsTextOrNumber) {
  AdRig rig;
  rig.Start();
  FirebaseInit::instance->LogEventParams(KeyEvent::level, KeyParam::level_pass, 3.0);
  FirebaseInit::instance->LogEventParams(KeyEvent::click, KeyParam::x2RW, 1.0);
  LogClick("skinNum_0");
  // Index 0 is the app_open from Start; the three calls above follow it in order.
  const auto events = rig.Events();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0]["parameters"], nlohmann::ordered_json::object()) << "the start has no parameters";
  // Comparing the dumped text pins down the type too: 3.0 is a floating-point number, while an
  // integer would read 3 and text would stand in quotes.
  EXPECT_EQ(events[1]["parameters"].dump(), R"({"level_pass":3.0})");
  EXPECT_EQ(events[2]["parameters"].dump(), R"({"x2RW":1.0})");
  EXPECT_EQ(events[3]["parameters"].dump(), R"({"button":"skinNum_0"})");
}

// Every paid impression: six parameters in a fixed order, the revenue as a number.
TEST(AnalyticsFacade, EachPaidImpressionIsReportedWithSixParametersInOrder) {
  AdRig rig;
  sdk::SimulationConfig config = QuickAds();
  // Two different revenues, so an impression credited to the wrong format would show up in the
  // value check.
  config.revenueUsd.interstitial = 0.0125;
  config.revenueUsd.rewarded = 0.03;
  rig.Start(config);
  ASSERT_TRUE(rig.WaitInterstitial());
  ASSERT_TRUE(rig.WaitRewarded());
  rig.ads().ShowInterstitial(nullptr, nullptr);
  rig.frames.Frames(2);
  rig.mediation().Close();
  // Lets the three-second quiet time that follows the interstitial run out before the video is
  // shown.
  rig.frames.RunReal(3.1);
  rig.ads().ShowRewardedVideo(nullptr, nullptr);
  rig.frames.Frames(2);
  rig.mediation().Close();
  rig.frames.Frames(2);

  struct Expected {
    std::string unit, format;
    double value;
  } const expected[] = {
      {KMediation_AdaptSwitcher::InterstitialAdUnitId, "INTER", 0.0125},
      {KMediation_AdaptSwitcher::RewardedAdUnitId, "REWARDED", 0.03},
  };
  const auto impressions = rig.Events("ad_impression");
  ASSERT_EQ(impressions.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const auto& p = impressions[i]["parameters"];
    EXPECT_EQ(Keys(p),
              (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    EXPECT_EQ(p["ad_platform"], "AppLovin");
    EXPECT_EQ(p["ad_source"], "TestNetwork");
    EXPECT_EQ(p["ad_unit_name"], expected[i].unit);
    EXPECT_EQ(p["ad_format"], expected[i].format);
    EXPECT_TRUE(p["value"].is_number());
    EXPECT_DOUBLE_EQ(p["value"].get<double>(), expected[i].value);
    EXPECT_EQ(p["currency"], "USD");
  }
}

TEST(AnalyticsFacade, ASecondScenesCopyStaysSilentAndGoes) {
  AdRig rig;
  rig.Start();
  // Remembered so that the later comparison proves it is the same object, not a replacement that
  // took over the instance.
  FirebaseInit* first = FirebaseInit::instance.Get();
  ASSERT_NE(first, nullptr);
  rig.app.LoadSceneNow("Next");
  // The copy brought by the new scene needs a frame to go before the objects are counted.
  rig.frames.Frames(1);
  rig.app.LoadSceneNow("Next");
  rig.frames.Frames(1);
  EXPECT_EQ(rig.Events("app_open").size(), 1u);
  EXPECT_EQ(FirebaseInit::instance.Get(), first);
  EXPECT_EQ(rig.app.FindObjectsOfType<FirebaseInit>().size(), 1u);
  // The facade, made once, is not made again by a later scene either.
  EXPECT_EQ(rig.app.FindObjectsOfType<KvManager>().size(), 1u);
  // The set-up line is logged when the advert layer starts, so a single one means the two scene
  // loads did not set it up again.
  EXPECT_EQ(rig.LogCount("[MAX setup]"), 1);
  // A click after the scene changes still gets through, and is recorded once.
  LogClick("fight");
  EXPECT_EQ(rig.Events("click").size(), 1u);
}

}  // namespace
}  // namespace inkblade
