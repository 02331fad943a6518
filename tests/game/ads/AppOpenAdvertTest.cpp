#include <gtest/gtest.h>

#include "game/ads/AppOpenAdManager.h"
#include "game/ads/KvManager.h"
#include "game/core/KeySave.h"
#include "support/AdRig.h"

namespace inkblade {
namespace {

using test::AdRig;
using test::QuickAds;

// The player leaving the game and coming back to it.
void LeaveAndReturn(AdRig& rig) {
  rig.app.SetApplicationPaused(true);
  rig.frames.Frames(1);
  rig.app.SetApplicationPaused(false);
}

const sdk::AppOpenAd* AppOpenShowing(AdRig& rig) { return rig.host->appOpen().Showing(); }

// The advert layer up, an interstitial, a rewarded video and an app-open advert loaded.
void StartLoaded(AdRig& rig) {
  rig.Start();
  ASSERT_TRUE(rig.WaitInterstitial());
  ASSERT_TRUE(rig.WaitRewarded());
  ASSERT_TRUE(rig.frames.RunRealUntil([] { return AppOpenAdManager::Instance().IsAdAvailable(); }, 2));
}

// Closing a full-screen advert brings the game back to the front; that is not the player
// returning, so no app-open advert follows, however long the advert was up.
TEST(AppOpenAdvert, NoneFollowsTheCloseOfAFacadeAdvert) {
  struct Case {
    const char* what;
    bool rewarded;
    double onScreenSeconds;
  } const cases[] = {
      {"an interstitial closed after a second", false, 1},
      {"an interstitial left up for eight seconds", false, 8},
      {"a rewarded video watched to the end", true, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdRig rig;
    StartLoaded(rig);
    if (c.rewarded)
      rig.ads().ShowRewardedVideo(nullptr, nullptr);
    else
      rig.ads().ShowInterstitial(nullptr, nullptr);
    rig.frames.RunReal(c.onScreenSeconds);
    ASSERT_TRUE(rig.app.applicationPaused());
    rig.mediation().Close();
    rig.frames.Frames(2);
    EXPECT_FALSE(rig.app.applicationPaused()) << "the game has come back to the front";
    EXPECT_EQ(AppOpenShowing(rig), nullptr);
    EXPECT_EQ(rig.LogCount("Displayed app open ad"), 0);
    EXPECT_TRUE(AppOpenAdManager::Instance().IsAdAvailable()) << "kept for a real return";
  }
}

TEST(AppOpenAdvert, AReturnWithinThreeSecondsOfAShowBringsNoneALaterOneDoes) {
  AdRig rig;
  StartLoaded(rig);
  rig.ads().ShowInterstitial(nullptr, nullptr);
  rig.frames.RunReal(1);
  rig.mediation().Close();
  rig.frames.RunReal(1);
  LeaveAndReturn(rig);  // two seconds after the show
  rig.frames.Frames(2);
  EXPECT_EQ(AppOpenShowing(rig), nullptr);

  rig.frames.RunReal(1.1);
  EXPECT_FALSE(rig.ads().isAdsShowComplete);
  LeaveAndReturn(rig);
  ASSERT_NE(AppOpenShowing(rig), nullptr);
  rig.frames.Frames(1);
  EXPECT_EQ(rig.LogCount("Displayed app open ad"), 1);
  EXPECT_TRUE(AppOpenAdManager::Instance().isShowingAd);
  EXPECT_TRUE(rig.app.suspended()) << "it covers the game as the other full-screen adverts do";
}

// The quiet time after a show counts from the latest one, not from the first of a run of them.
TEST(AppOpenAdvert, TheThreeSecondsCountFromTheLatestShow) {
  AdRig rig;
  StartLoaded(rig);
  for (int show = 0; show < 2; ++show) {
    if (show > 0) rig.frames.RunReal(1.5);
    ASSERT_TRUE(rig.ads().IsInterstitialReady());
    rig.ads().ShowInterstitial(nullptr, nullptr);
    rig.frames.RunReal(0.5);
    rig.mediation().Close();
    rig.frames.Frames(2);
  }
  rig.frames.RunReal(1.4);  // 3.4 s after the first show, 1.4 s after the second closed
  EXPECT_TRUE(rig.ads().isAdsShowComplete);
  LeaveAndReturn(rig);
  rig.frames.Frames(2);
  EXPECT_EQ(AppOpenShowing(rig), nullptr);
  rig.frames.RunReal(1.2);
  EXPECT_FALSE(rig.ads().isAdsShowComplete);
  LeaveAndReturn(rig);
  EXPECT_NE(AppOpenShowing(rig), nullptr);
}

// A second request while the first interstitial is up is refused (none is ready); that must not
// end the first one's quiet time, or its close would bring an app-open advert over the game.
TEST(AppOpenAdvert, ARefusedRequestLeavesTheQuietTimeOfTheAdvertOnScreen) {
  AdRig rig;
  StartLoaded(rig);
  rig.ads().ShowInterstitial(nullptr, nullptr);
  int refused = 0;
  rig.ads().ShowInterstitial(nullptr, [&] { ++refused; });
  EXPECT_EQ(refused, 1);
  EXPECT_TRUE(rig.ads().isAdsShowComplete);
  rig.frames.RunReal(4);
  rig.mediation().Close();
  rig.frames.Frames(2);
  EXPECT_FALSE(rig.app.applicationPaused());
  EXPECT_EQ(AppOpenShowing(rig), nullptr);

  // With nothing on screen a refusal still leaves the flag false.
  rig.frames.RunReal(3.5);
  rig.app.prefs().SetInt(KeySave::RemoveAds, 1);
  rig.ads().ShowInterstitial(nullptr, nullptr);
  EXPECT_FALSE(rig.ads().isAdsShowComplete);
}

TEST(AppOpenAdvert, AskingAgainWhileOneIsOnScreenDoesNothing) {
  AdRig rig;
  StartLoaded(rig);
  AppOpenAdManager& manager = AppOpenAdManager::Instance();
  manager.ShowAdIfAvailable();
  rig.frames.Frames(1);
  const sdk::AppOpenAd* shown = AppOpenShowing(rig);
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(manager.isShowingAd);

  manager.ShowAdIfAvailable();
  rig.frames.Frames(3);
  EXPECT_EQ(AppOpenShowing(rig), shown);
  EXPECT_TRUE(manager.IsAdAvailable());
  EXPECT_EQ(rig.LogCount("Failed to present the ad"), 0);
  EXPECT_EQ(rig.LogCount("Displayed app open ad"), 1);

  // Dismissed: the game returns with no second advert, and the next one loads.
  rig.host->appOpen().Dismiss();
  rig.frames.Frames(2);
  EXPECT_EQ(AppOpenShowing(rig), nullptr);
  EXPECT_FALSE(manager.isShowingAd);
  EXPECT_FALSE(rig.app.suspended());
  EXPECT_EQ(rig.LogCount("Closed app open ad"), 1);
  EXPECT_EQ(rig.LogCount("Displayed app open ad"), 1);
  EXPECT_TRUE(rig.frames.RunRealUntil([&] { return manager.IsAdAvailable(); }, 2));
}

TEST(AppOpenAdvert, OneThatFailsToShowIsDroppedAndTheNextOneLoads) {
  AdRig rig;
  sdk::SimulationConfig config = QuickAds();
  config.displayFailureRate = 1;
  rig.Start(config);
  AppOpenAdManager& manager = AppOpenAdManager::Instance();
  ASSERT_TRUE(rig.frames.RunRealUntil([&] { return manager.IsAdAvailable(); }, 2));
  LeaveAndReturn(rig);
  rig.frames.Frames(1);
  EXPECT_EQ(rig.LogCount("Failed to present the ad (reason: "), 1);
  EXPECT_FALSE(manager.isShowingAd);
  EXPECT_FALSE(rig.app.suspended());
  EXPECT_TRUE(rig.frames.RunRealUntil([&] { return manager.IsAdAvailable(); }, 2)) << "the next one";
}

TEST(AppOpenAdvert, AFailedLoadWaitsForTheNextRequest) {
  AdRig rig;
  sdk::SimulationConfig config = QuickAds();
  config.fillRate = 0;
  rig.Start(config);
  rig.frames.RunReal(30);
  EXPECT_EQ(rig.LogCount("Failed to load the ad. (reason: "), 1) << "not retried by itself";
  LeaveAndReturn(rig);
  rig.frames.Frames(2);
  EXPECT_EQ(AppOpenShowing(rig), nullptr);
  AppOpenAdManager::Instance().LoadAd();
  rig.frames.Frames(2);
  EXPECT_EQ(rig.LogCount("Failed to load the ad. (reason: "), 2);
}

}  // namespace
}  // namespace inkblade
