/*
 * Checks how the mediation configuration is read, applied and logged. One test starts the game on
 * the shipped file, compares the resulting unit identifiers and then searches a long session's log
 * for the SDK key. Another writes a damaged file into a scratch assets directory, points the app
 * at it before start-up and expects a game that runs without adverts. The last calls
 * ParseMediationConfig directly, without a game, to look at defaults and at the shipped file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include "game/ads/AppOpenAdManager.h"
#include "game/ads/KMediation_AdaptSwitcher.h"
#include "game/ads/KvManager.h"
#include "game/ads/MediationConfig.h"
#include "support/AdRig.h"

namespace inkblade {
namespace {

using test::AdRig;

// The directory is fixed when the tests are built, so the shipped file is found whatever the
// working directory is.
std::filesystem::path ShippedConfig() {
  return std::filesystem::path(INKBLADE_SOURCE_ASSETS) / "resources/korvel_mediation_config.json";
}

// nlohmann's parse throws on malformed text, so a broken shipped file stops the test that reads
// it.
nlohmann::json Shipped() { return nlohmann::json::parse(test::ReadFile(ShippedConfig())); }

// Returned by value, as the parsed document is a temporary that is gone once the statement ends.
std::string ShippedKey() { return Shipped()["max"]["MaxSdkKey"].get<std::string>(); }

// Every log line so far that holds `text`.
std::vector<std::string> LinesWith(const AdRig& rig, const std::string& text) {
  std::vector<std::string> out;
  for (const engine::LogRecord& r : rig.logs.records())
    if (r.message.find(text) != std::string::npos) out.push_back(r.message);
  return out;
}

// The set-up line names every unit after its label, the built-in ones for the three units
// the game serves and the configuration's for the other two, and never the SDK key, which
// the SDK does get.
TEST(MediationSetup, LogsEveryUnitAndNeverTheSdkKey) {
  const std::string key = ShippedKey();
  // The searches below mean something only with a real key: an empty string is found at position 0
  // of any line, and a very short one could turn up by chance.
  ASSERT_GE(key.size(), 16u);
  AdRig rig;
  rig.Start();
  EXPECT_EQ(KMediation_AdaptSwitcher::MaxSdkKey, key);
  EXPECT_TRUE(rig.mediation().IsInitialized());

  // regex_match has to cover the whole string, so an identifier with more than 16 digits fails as
  // well as a shorter one.
  const std::regex hex16("[0-9a-fA-F]{16}");
  for (const std::string* unit :
       {&KMediation_AdaptSwitcher::InterstitialAdUnitId, &KMediation_AdaptSwitcher::RewardedAdUnitId,
        &KMediation_AdaptSwitcher::BannerAdUnitId})
    EXPECT_TRUE(std::regex_match(*unit, hex16)) << *unit;
  EXPECT_EQ(KMediation_AdaptSwitcher::RewardedInterstitialAdUnitId,
            Shipped()["max"]["RewardedInterstitialAdUnitId"].get<std::string>());
  EXPECT_EQ(KMediation_AdaptSwitcher::MRecAdUnitId, Shipped()["max"]["MRecAdUnitId"].get<std::string>());
  EXPECT_TRUE(std::regex_match(AppOpenAdManager::AD_UNIT_ID, std::regex(R"(inkads-app-pub-\d{16}/\d{10})")));

  const auto setup = LinesWith(rig, "[MAX setup]");
  ASSERT_EQ(setup.size(), 1u);
  // The text must open the line; LinesWith would accept it anywhere.
  EXPECT_EQ(setup[0].rfind("[MAX setup]", 0), 0u);
  EXPECT_TRUE(rig.logs.Contains(engine::LogLevel::Info, "[MAX setup]"));
  // The leading space in the labels matters: without it, InterstitialAdUnitId would also be found
  // inside RewardedInterstitialAdUnitId. Label and unit are searched as one string, so a unit
  // printed after the wrong label fails.
  for (const auto& [label, unit] :
       {std::pair{" InterstitialAdUnitId ", KMediation_AdaptSwitcher::InterstitialAdUnitId},
        {" RewardedAdUnitId ", KMediation_AdaptSwitcher::RewardedAdUnitId},
        {" RewardedInterstitialAdUnitId ", KMediation_AdaptSwitcher::RewardedInterstitialAdUnitId},
        {" BannerAdUnitId ", KMediation_AdaptSwitcher::BannerAdUnitId},
        {" MRecAdUnitId ", KMediation_AdaptSwitcher::MRecAdUnitId}})
    EXPECT_NE(setup[0].find(label + unit), std::string::npos) << label;

  // A busy session: every advert kind shown, closed, failed and reloaded.
  ASSERT_TRUE(rig.WaitInterstitial());
  // Both adverts must be ready first, or the shows below would be refused and the session would
  // leave much less in the log.
  ASSERT_TRUE(rig.WaitRewarded());
  rig.ads().ShowBanner();
  rig.ads().ShowInterstitial(nullptr, nullptr);
  rig.frames.RunReal(1);
  rig.mediation().Close();
  rig.frames.RunReal(3.1);
  rig.ads().ShowRewardedVideo(nullptr, nullptr);
  rig.frames.RunReal(6);
  rig.mediation().Close();
  // Waits out the quiet time after the video; a return within three seconds of a show would bring
  // no app-open advert.
  rig.frames.RunReal(3.1);
  rig.app.SetApplicationPaused(true);
  rig.app.SetApplicationPaused(false);
  rig.frames.Frames(2);
  rig.host->appOpen().Dismiss();
  rig.frames.RunReal(1);
  // Guards the search below against passing on a nearly empty log, and the next check confirms
  // that the app-open advert really appeared.
  EXPECT_GT(rig.logs.Count(), 20);
  EXPECT_EQ(rig.LogCount("Displayed app open ad"), 1);
  for (const engine::LogRecord& r : rig.logs.records()) EXPECT_EQ(r.message.find(key), std::string::npos) << r.message;
}

// Without a usable configuration the game plays on without adverts: one clear error line,
// every show failing at once, and the SDK key, where the damaged text holds it, still kept
// out of the log.
TEST(MediationSetup, AMissingOrDamagedConfigurationLeavesTheGameWithoutAdverts) {
  const std::string key = "Sk9-do-not-log-this-key-7f3a";
  struct Case {
    const char* what;
    // An absent value means that no file is written, which is a different case from a file with
    // nothing in it.
    std::optional<std::string> text;  // none: no file at all
  } const cases[] = {
      {"no file", std::nullopt},
      {"an empty file", ""},
      {"cut short", R"({"max": {"MaxSdkKey": ")" + key + R"(", "MRecAdUnitId": )"},
      {"a stray comma", R"({"max": {"MaxSdkKey": ")" + key + R"(",, "MRecAdUnitId": "e81f25c0b94d3a76"}})"},
      {"not an object", R"(["max", ")" + key + R"("])"},
      {"the units not an object", R"({"max": ")" + key + R"("})"},
      {"a key of the wrong type", R"({"max": {"MaxSdkKey": ")" + key + R"(", "MRecAdUnitId": 12}})"},
      {"no SDK key", R"({"max": {"RewardedInterstitialAdUnitId": "7d3e90a1c62b4f58"}})"},
      {"an empty SDK key", R"({"max": {"MaxSdkKey": "", "MRecAdUnitId": "e81f25c0b94d3a76"}})"},
      {"a flag of the wrong type", R"({"enableLogData4Game": "yes", "max": {"MaxSdkKey": ")" + key + R"("}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdRig rig;
    test::ScratchDir assets("inkblade-ads-assets");
    std::filesystem::create_directories(assets / "resources");
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before Start reads it.
    if (c.text) std::ofstream(assets / "resources/korvel_mediation_config.json") << *c.text;
    // Has to come before Start, which is when the configuration is read.
    rig.app.SetAssetsDir(assets.string());
    rig.Start();

    const auto errors = LinesWith(rig, "No advert mediation configuration");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(rig.logs.Contains(engine::LogLevel::Error, "korvel_mediation_config")) << errors[0];
    // Without a configuration the adapter object is not created at all, so the calls below meet a
    // facade with nothing behind it.
    EXPECT_EQ(rig.app.Find("[KMediation] MAX"), nullptr);

    rig.frames.RunReal(2);
    EXPECT_FALSE(rig.ads().IsInterstitialReady());
    EXPECT_FALSE(rig.ads().IsRewardedVideo());
    int complete = 0, failed = 0;
    rig.ads().ShowInterstitial([&] { ++complete; }, [&] { ++failed; });
    // Checked with no frame in between: the failure has to arrive inside the call, so a caller is
    // not left waiting.
    EXPECT_EQ(failed, 1);
    rig.ads().ShowRewardedVideo([&] { ++complete; }, [&] { ++failed; });
    EXPECT_EQ(failed, 2);
    // These four have no outcome to report; they must simply return and leave nothing on screen.
    rig.ads().ShowBanner();
    rig.ads().HideBanner();
    rig.ads().LoadInterstitial();
    rig.ads().LoadRewardedVideo();
    EXPECT_EQ(rig.showing(), nullptr);

    const double before = rig.app.time().time;
    rig.frames.RunReal(5);
    EXPECT_NEAR(rig.app.time().time - before, 5, 0.05) << "the game plays on";
    EXPECT_FALSE(rig.app.suspended());
    EXPECT_EQ(complete, 0);
    // Still two after five more seconds, so the failures are not reported again later.
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(rig.Events("app_open").size(), 1u) << "analytics does not need the advert configuration";
    for (const engine::LogRecord& r : rig.logs.records())
      EXPECT_EQ(r.message.find(key), std::string::npos) << r.message;
  }
}

TEST(MediationSetup, TheConfigurationRecordKeepsItsDefaultsForAbsentKeys) {
  KMediation_Config config;
  // No value returned means success; otherwise the result describes the error.
  ASSERT_EQ(ParseMediationConfig(R"({"max": {"MaxSdkKey": "k", "MRecAdUnitId": "m"}})", config), std::nullopt);
  EXPECT_EQ(config.kmediationVersion, "v2.1");
  EXPECT_FALSE(config.enableLogData4Game);
  EXPECT_EQ(config.max.MaxSdkKey, "k");
  EXPECT_EQ(config.max.MRecAdUnitId, "m");
  EXPECT_EQ(config.max.RewardedInterstitialAdUnitId, "");
  EXPECT_EQ(config.ironsource.ironsource_key_android, "");
  // The shipped file is complete and valid.
  ASSERT_EQ(ParseMediationConfig(test::ReadFile(ShippedConfig()), config), std::nullopt);
  EXPECT_EQ(config.max.MaxSdkKey, ShippedKey());
}

}  // namespace
}  // namespace inkblade
