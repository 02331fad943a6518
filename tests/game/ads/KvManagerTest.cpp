/*
 * Drives the advert facade, KvManager, and the adapter behind it against a simulated SDK. Most
 * tests start an AdRig, wait until an advert is loaded, show it through the facade, let real time
 * pass, close it through the mediation SDK and count which callback came. A refused or unloaded
 * show fails inside the call, while the result of an advert that did appear comes after its close
 * and a frame or more. Configuration and saved preferences are set before the rig starts wherever
 * a test needs them from the first load. The rest covers the banner, retry waits, scene changes
 * and the halt of game time under an advert.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/ads/KMediation_AdaptSwitcher.h"
#include "game/ads/KMediation_AdapterMAX.h"
#include "game/ads/KvManager.h"
#include "game/core/KeySave.h"
#include "support/AdRig.h"

namespace inkblade {
namespace {

using test::AdRig;
using test::QuickAds;

// How often each outcome of one show was heard.
struct Outcome {
  // Counters rather than flags, so a callback that comes twice is noticed.
  int complete = 0, failed = 0;
  KvManager::Callback Complete() {
    // The callback points back at this Outcome, which must stay in place for as long as the show
    // can still report.
    return [this] { ++complete; };
  }
  KvManager::Callback Failed() {
    return [this] { ++failed; };
  }
};

// Counts the frames the game runs for its components.
struct Ticker : engine::Component {
  int updates = 0;
  void OnUpdate() override { ++updates; }
};

TEST(AdFacade, RemoveAdsTurnsInterstitialsAndTheBannerOffButNotRewardedVideos) {
  // Any value other than 0 counts as bought, hence the 7 beside the usual 1.
  for (int removeAds : {0, 1, 7}) {
    SCOPED_TRACE(removeAds);
    // Folds the saved value to 0 or 1 so the expectations can be sums: with 7 saved, off is 1,
    // complete must be 0 and failed 1.
    const int off = removeAds != 0 ? 1 : 0;
    AdRig rig;
    rig.app.prefs().SetInt(KeySave::RemoveAds, removeAds);
    rig.Start();
    // Loading is asserted for the bought cases too, so the refusal below comes from the purchase
    // and not from a missing advert.
    ASSERT_TRUE(rig.WaitInterstitial());
    ASSERT_TRUE(rig.WaitRewarded());

    Outcome inter;
    rig.ads().ShowInterstitial(inter.Complete(), inter.Failed());
    EXPECT_EQ(inter.failed, off);  // at once, before any frame
    // A refused show must leave the flag down; it is raised for a show that goes ahead.
    EXPECT_EQ(rig.ads().isAdsShowComplete, off == 0);
    EXPECT_EQ(rig.showing() != nullptr, off == 0);
    if (rig.showing()) {
      rig.frames.RunReal(1);
      rig.mediation().Close();
    }
    rig.frames.Frames(2);
    EXPECT_EQ(inter.complete, 1 - off);
    EXPECT_EQ(inter.failed, off);

    rig.ads().ShowBanner();
    rig.frames.Frames(2);
    const sdk::BannerState* banner = rig.mediation().Banner(KMediation_AdaptSwitcher::BannerAdUnitId);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->visible, off == 0);
    int bannerImpressions = 0;
    // The comparison yields 0 or 1, so the sum counts the impressions whose format is BANNER.
    for (const auto& e : rig.Events("ad_impression")) bannerImpressions += e["parameters"]["ad_format"] == "BANNER";
    EXPECT_EQ(bannerImpressions, 1 - off);

    // Waits out the quiet time of the interstitial, so the raised flag seen below belongs to the
    // video.
    rig.frames.RunReal(3.1);
    Outcome video;
    rig.ads().ShowRewardedVideo(video.Complete(), video.Failed());
    EXPECT_TRUE(rig.ads().isAdsShowComplete);
    ASSERT_NE(rig.showing(), nullptr);
    EXPECT_EQ(rig.showing()->format, sdk::AdFormat::Rewarded);
    EXPECT_EQ(video.failed, 0);
  }
}

TEST(AdFacade, OneAdvertLayerServesEveryLaterScene) {
  AdRig rig;
  rig.Start();
  KvManager* facade = &rig.ads();
  for (int load = 0; load < 2; ++load) {
    rig.app.LoadScene("Next");
    // LoadScene is given two frames for the new scene to come up and its duplicate objects to go.
    rig.frames.Frames(2);
  }
  EXPECT_EQ(KvManager::instance.Get(), facade);
  EXPECT_EQ(rig.app.FindObjectsOfType<KMediation_AdapterMAX>().size(), 1u);
  ASSERT_NE(rig.app.Find("[KMediation] MAX"), nullptr);
  ASSERT_TRUE(rig.WaitInterstitial());
  Outcome inter;
  // Finding the same object is not enough: the surviving layer must still be able to show an
  // advert and report its close.
  rig.ads().ShowInterstitial(inter.Complete(), inter.Failed());
  ASSERT_NE(rig.showing(), nullptr);
  rig.mediation().Close();
  rig.frames.Frames(2);
  EXPECT_EQ(inter.complete, 1);
}

TEST(AdFacade, TheBannerIsAClearStripAcrossTheTopCentre) {
  AdRig rig;
  rig.Start();
  // The pointer is kept across ShowBanner and HideBanner, so the later checks read the state of
  // the same banner, and no frame is needed between call and effect.
  const sdk::BannerState* banner = rig.mediation().Banner(KMediation_AdaptSwitcher::BannerAdUnitId);
  ASSERT_NE(banner, nullptr) << "made when the SDK is up, before anyone asks for it";
  EXPECT_EQ(banner->position, sdk::BannerPosition::TopCenter);
  EXPECT_FLOAT_EQ(banner->width, 550);
  EXPECT_EQ(banner->extras, (std::map<std::string, std::string>{{"adaptive_banner", "false"}}));
  EXPECT_EQ(banner->background.a, 0);
  EXPECT_FALSE(banner->visible);
  rig.ads().ShowBanner();
  EXPECT_TRUE(banner->visible);
  rig.ads().HideBanner();
  EXPECT_FALSE(banner->visible);
}

TEST(AdFacade, ARewardedVideoPaysOnlyWhenWatchedToTheReward) {
  struct Case {
    const char* what;
    double watchSeconds;  // the video's reward comes at 5
    int complete, failed;
  } const cases[] = {
      {"watched to the reward, then closed", 5.2, 1, 0},
      {"closed just before the reward", 4.8, 0, 1},
      {"closed at once", 0.1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdRig rig;
    rig.Start();
    ASSERT_TRUE(rig.WaitRewarded());
    Outcome video;
    rig.ads().ShowRewardedVideo(video.Complete(), video.Failed());
    // The times sit close to the reward at 5 s: 5.2 pays, 4.8 does not.
    rig.frames.RunReal(c.watchSeconds);
    EXPECT_EQ(video.failed, 0) << "nothing is decided while the video runs";
    rig.mediation().Close();
    // Longer than a whole video, so a late reward or a second outcome would still be counted.
    rig.frames.RunReal(6);  // nothing more arrives later
    EXPECT_EQ(video.complete, c.complete);
    EXPECT_EQ(video.failed, c.failed);
    EXPECT_TRUE(rig.ads().IsRewardedVideo()) << "the next video is loaded after the close";
  }
}

TEST(AdFacade, ARewardedVideoThatIsNotLoadedFailsAtOnce) {
  AdRig rig;
  sdk::SimulationConfig config = QuickAds();
  // With nothing filled, no video is ever ready for the request below.
  config.fillRate = 0;
  rig.Start(config);
  rig.frames.RunReal(1);
  Outcome video;
  rig.ads().ShowRewardedVideo(video.Complete(), video.Failed());
  EXPECT_EQ(video.failed, 1);
  EXPECT_EQ(rig.showing(), nullptr);
  // The failure already came inside the call; another second shows that neither callback follows
  // it.
  rig.frames.RunReal(1);
  EXPECT_EQ(video.complete, 0);
  EXPECT_EQ(video.failed, 1);
}

// A caller may ask for the next video from inside the outcome of the last one (a "try
// again" button, a chain of rewards): the outcome that is running must survive that.
TEST(AdFacade, AnOutcomeMayAskForTheNextVideo) {
  for (bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "from the reward" : "from the failure");
    AdRig rig;
    rig.Start();
    ASSERT_TRUE(rig.WaitRewarded());
    std::string trail;
    // The 64-character capture is too long for the usual in-place string storage, so it sits on
    // the heap. The second read of tag comes after the nested request: if that request had
    // destroyed the running callback, the read would touch freed memory.
    auto next = [&, tag = std::string(64, watched ? 'w' : 'f')] {
      trail += tag.substr(0, 1);
      // The next video has not loaded yet at this point, so this request fails inside the call and
      // its text lands between the two letters.
      rig.ads().ShowRewardedVideo(nullptr, [&] { trail += "-again-failed"; });
      trail += tag.substr(1, 1);
    };
    if (watched)
      rig.ads().ShowRewardedVideo(next, nullptr);
    else
      rig.ads().ShowRewardedVideo(nullptr, next);
    // 5.2 s passes the reward and leads to complete; 1 s does not and leads to failed.
    rig.frames.RunReal(watched ? 5.2 : 1);
    rig.mediation().Close();
    rig.frames.Frames(2);
    const std::string t = watched ? "w" : "f";
    // From the reward the trail reads w, -again-failed, w. The closing letter proves that the
    // outer outcome ran to its end.
    EXPECT_EQ(trail, t + "-again-failed" + t);
  }
}

TEST(AdFacade, AnInterstitialCompletesWhenClosedAndTheNextOneLoads) {
  AdRig rig;
  rig.Start();
  ASSERT_TRUE(rig.WaitInterstitial());
  // Start-up has already logged loads, so the check below compares against this count instead of
  // expecting a fixed number.
  const int loadsBefore = rig.LogCount("[MAXX] Load Interstitial video");
  Outcome inter;
  rig.ads().ShowInterstitial(inter.Complete(), inter.Failed());
  rig.frames.RunReal(2);
  EXPECT_EQ(inter.complete, 0) << "not before it is closed";
  EXPECT_FALSE(rig.ads().IsInterstitialReady()) << "the shown advert is used up";
  rig.mediation().Close();
  rig.frames.Frames(1);
  EXPECT_EQ(inter.complete, 1);
  EXPECT_EQ(rig.LogCount("Interstitial dismissed"), 1);
  EXPECT_EQ(rig.LogCount("[MAXX] Load Interstitial video"), loadsBefore + 1);
  EXPECT_TRUE(rig.WaitInterstitial());
  // Time for a stray second callback, which must not come.
  rig.frames.RunReal(3);
  EXPECT_EQ(inter.complete, 1);
  EXPECT_EQ(inter.failed, 0);
}

// Load failures retry after 2, 4, 8... seconds of game time; a load that fills starts the
// count again. The game runs at half speed, so waits in real time would show as 1, 2, 4.
TEST(AdFacade, FailedLoadsRetryAfterADoublingWaitOfGameTimeAndASuccessStartsAgainAtTwo) {
  struct Case {
    sdk::AdFormat format;
    const char* load;
    const char* failed;
  } const cases[] = {
      {sdk::AdFormat::Interstitial, "[MAXX] Load Interstitial video", "Interstitial failed to load with error code: "},
      {sdk::AdFormat::Rewarded, "[MAXX] Load Reward video", "Rewarded ad failed to load with error code: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.load);
    AdRig rig;
    sdk::SimulationConfig config = QuickAds();
    config.fillRate = 0;
    rig.Start(config);
    // At half speed a wait of 2 s in game time takes 4 s of real time, so a retry timed by the
    // wrong clock would miss the expected values.
    rig.app.time().timeScale = 0.5f;
    std::vector<double> loads, failures;
    size_t seen = rig.logs.records().size();  // the loads at start-up are not retries
    // Runs frame by frame until n failures have been seen since the start, stamping loads and
    // failures with the game time of the frame in which their log line appeared. The count is
    // cumulative, and seen keeps a record from being read twice. The frame limit ends the loop if
    // the retries stop coming.
    auto runUntilFailures = [&](size_t n) {
      for (int frame = 0; frame < 20000 && failures.size() < n; ++frame) {
        rig.frames.Frames(1);
        for (const auto& records = rig.logs.records(); seen < records.size(); ++seen) {
          if (records[seen].message == c.load) loads.push_back(rig.app.time().time);
          // Matched by its beginning, because an error code follows; the load line has no such
          // tail and is compared whole.
          if (records[seen].message.rfind(c.failed, 0) == 0) failures.push_back(rig.app.time().time);
        }
      }
      ASSERT_EQ(failures.size(), n);
    };
    // The wait after each failure: from it to the next load.
    auto waitAfter = [&](size_t failure) {
      for (double at : loads)
        if (at >= failures[failure]) return at - failures[failure];
      // A negative wait cannot match an expected one, so a retry that did not happen fails the
      // check.
      return -1.0;
    };

    // Four failures enclose three complete waits. The fourth wait has begun by now and is checked
    // further down.
    runUntilFailures(4);
    EXPECT_NEAR(waitAfter(0), 2, 0.03);
    EXPECT_NEAR(waitAfter(1), 4, 0.03);
    EXPECT_NEAR(waitAfter(2), 8, 0.03);

    // One load fills: the adapter hears it as the SDK reports it.
    const std::string unit = c.format == sdk::AdFormat::Interstitial ? KMediation_AdaptSwitcher::InterstitialAdUnitId
                                                                     : KMediation_AdaptSwitcher::RewardedAdUnitId;
    // Calls the SDK's callback directly while the fill rate stays 0. The adapter resets its count,
    // yet later loads go on failing, so the next wait can be measured.
    rig.mediation().Callbacks(c.format).loaded(unit, sdk::AdInfo{"TestNetwork", unit, c.format, "", 0});
    // The retry already waiting (16 s) goes ahead and fails; the one after it waits 2 s again.
    runUntilFailures(6);
    // The load after failure 3 was scheduled before the reset and keeps its 16 s. It fails as
    // failure 4, whose wait is 2 s again, and the load that ends that wait gives the sixth
    // failure.
    EXPECT_NEAR(waitAfter(3), 16, 0.03);
    EXPECT_NEAR(waitAfter(4), 2, 0.03);
  }
}

TEST(AdFacade, TheWaitBetweenRetriesStopsGrowingAtSixtyFourSeconds) {
  // The wait is 2 to the power of the attempt, held at 64 from the sixth on: the seventh would
  // otherwise be 128. Attempts count from 1.
  const int expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
  for (int attempt = 1; attempt <= 8; ++attempt)
    EXPECT_EQ(KMediation_AdapterMAX::RetryDelay(attempt), expected[attempt - 1]) << attempt;
}

// A show that the network cannot display calls neither callback: the game, which was paused
// for an interstitial, runs on, and a new advert is loaded.
TEST(AdFacade, ADisplayFailureCallsNoCallbackAndTheGameGoesOn) {
  struct Case {
    sdk::AdFormat format;
    const char* line;
    float timeScaleAfter;  // the interstitial's failure sets the game's time running again
  } const cases[] = {
      {sdk::AdFormat::Interstitial, "Interstitial failed to display with error code: ", 1},
      {sdk::AdFormat::Rewarded, "Rewarded ad failed to display with error code: ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    AdRig rig;
    sdk::SimulationConfig config = QuickAds();
    config.displayFailureRate = 1;
    rig.Start(config);
    const bool inter = c.format == sdk::AdFormat::Interstitial;
    ASSERT_TRUE(inter ? rig.WaitInterstitial() : rig.WaitRewarded());
    // Stands for a game that paused itself before the show. The interstitial's failure puts the
    // scale back to 1, while the rewarded one leaves it at 0.
    rig.app.time().timeScale = 0;
    Outcome shown;
    if (inter)
      rig.ads().ShowInterstitial(shown.Complete(), shown.Failed());
    else
      rig.ads().ShowRewardedVideo(shown.Complete(), shown.Failed());
    rig.frames.RunReal(1);
    EXPECT_EQ(rig.LogCount(c.line), 1);
    EXPECT_EQ(shown.complete + shown.failed, 0);
    EXPECT_EQ(rig.showing(), nullptr);
    EXPECT_FALSE(rig.app.suspended());
    EXPECT_FLOAT_EQ(rig.app.time().timeScale, c.timeScaleAfter);
    // In the rewarded case game time is still at a standstill here, so the reload after a failed
    // display cannot be waiting on it.
    EXPECT_TRUE(inter ? rig.ads().IsInterstitialReady() : rig.ads().IsRewardedVideo()) << "reloaded";
    // The rewarded case needs this before the check that game time moves; for the interstitial it
    // changes nothing.
    rig.app.time().timeScale = 1;
    const double before = rig.app.time().time;
    rig.frames.RunReal(3);
    EXPECT_NEAR(rig.app.time().time - before, 3, 0.05);
    EXPECT_FALSE(rig.ads().isAdsShowComplete);
    EXPECT_EQ(shown.complete + shown.failed, 0);
  }
}

// While a full-screen advert is up the game is covered as by another app: no game time, no
// component updates; both come back once it has gone.
TEST(AdFacade, TheGameStandsStillWhileAFullScreenAdvertShows) {
  for (sdk::AdFormat format : {sdk::AdFormat::Interstitial, sdk::AdFormat::Rewarded}) {
    SCOPED_TRACE(sdk::AdFormatName(format));
    AdRig rig;
    rig.Start();
    ASSERT_TRUE(rig.WaitInterstitial());
    ASSERT_TRUE(rig.WaitRewarded());
    Ticker* ticker = rig.app.CreateObject("ticker")->AddComponent<Ticker>();
    // Lets the new component begin updating before its count is taken.
    rig.frames.Frames(2);
    if (format == sdk::AdFormat::Interstitial)
      rig.ads().ShowInterstitial(nullptr, nullptr);
    else
      rig.ads().ShowRewardedVideo(nullptr, nullptr);
    rig.frames.Frames(1);
    EXPECT_TRUE(rig.app.suspended());
    EXPECT_TRUE(rig.app.applicationPaused());
    const double gameTime = rig.app.time().time;
    const int updates = ticker->updates;
    rig.frames.RunReal(6);
    // Compared exactly: no time at all may be added, not even the step of a single frame.
    EXPECT_EQ(rig.app.time().time, gameTime);
    EXPECT_EQ(ticker->updates, updates);

    rig.mediation().Close();
    rig.frames.Frames(1);
    EXPECT_FALSE(rig.app.suspended());
    EXPECT_FALSE(rig.app.applicationPaused());
    rig.frames.RunReal(1);
    EXPECT_NEAR(rig.app.time().time - gameTime, 1, 0.05);
    // A lower bound on the updates in one second, which leaves the exact number of frames open.
    EXPECT_GE(ticker->updates, updates + 49);
  }
}

}  // namespace
}  // namespace inkblade
