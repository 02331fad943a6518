/*
 * Drives full-screen adverts, interstitial and rewarded, through loading, showing, clicking and
 * closing on simulated time. The state that IsInterstitialReady, IsRewardedReady and Showing
 * report changes within the call, while callbacks wait for the next Update. The fixture turns each
 * callback into a line of text, so a test can compare the whole sequence, including what must not
 * happen. Chance is ruled out by fill and failure rates of 0 or 1, or held steady by a fixed seed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/Mediation.h"

namespace {

using ::testing::ElementsAre;

const std::string kInter = "0123456789abcdef";
const std::string kReward = "fedcba9876543210";

// An initialized SDK whose every interstitial and rewarded callback is written down in order.
class MediationTest : public ::testing::Test {
 protected:
  // Can be called again within a test: it replaces the SDK and empties events_, which also drops
  // the "initialized" line. paid_ is not emptied.
  void Start(sdk::SimulationConfig config) {
    config_ = config;
    ads_ = std::make_unique<sdk::MediationSdk>(config);
    for (sdk::AdFormat f : {sdk::AdFormat::Interstitial, sdk::AdFormat::Rewarded, sdk::AdFormat::Banner}) Record(f);
    ads_->SetSdkKey("key");
    ads_->Initialize([this] { events_.push_back("initialized"); });
    ads_->Update(0);
    ASSERT_TRUE(ads_->IsInitialized());
    events_.clear();
  }
  void Record(sdk::AdFormat format) {
    // Captured by value below, because the callbacks outlive this call.
    const std::string f(sdk::AdFormatName(format));
    sdk::AdCallbacks& cb = ads_->Callbacks(format);
    cb.loaded = [this, f](const std::string&, const sdk::AdInfo&) { events_.push_back(f + " loaded"); };
    cb.loadFailed = [this, f](const std::string&, const sdk::AdError& e) {
      events_.push_back(f + " loadFailed " + std::string(sdk::AdErrorCodeName(e.code)));
    };
    cb.displayed = [this, f](const std::string&, const sdk::AdInfo&) { events_.push_back(f + " displayed"); };
    cb.displayFailed = [this, f](const std::string&, const sdk::AdError&, const sdk::AdInfo&) {
      events_.push_back(f + " displayFailed");
    };
    cb.clicked = [this, f](const std::string&, const sdk::AdInfo&) { events_.push_back(f + " clicked"); };
    cb.hidden = [this, f](const std::string&, const sdk::AdInfo&) { events_.push_back(f + " hidden"); };
    cb.rewardReceived = [this, f](const std::string&, const sdk::AdInfo&) { events_.push_back(f + " reward"); };
    cb.revenuePaid = [this, f](const std::string&, const sdk::AdInfo& info) {
      events_.push_back(f + " paid");
      paid_.push_back(info);
    };
  }
  // Loads until ready, with the default instant latency.
  void LoadReady(const std::string& unit, bool rewarded) {
    // Pumps exactly the configured latency, then empties events_ so that a test sees only what
    // follows the load. A failed ASSERT leaves only this helper, and the test itself goes on.
    rewarded ? ads_->LoadRewarded(unit) : ads_->LoadInterstitial(unit);
    ads_->Update(config_.loadLatencySeconds);
    ASSERT_TRUE(rewarded ? ads_->IsRewardedReady(unit) : ads_->IsInterstitialReady(unit));
    events_.clear();
  }

  // Kept so that tests can compare the reported network and revenue with the settings the SDK was
  // given.
  sdk::SimulationConfig config_;
  std::unique_ptr<sdk::MediationSdk> ads_;
  std::vector<std::string> events_;
  std::vector<sdk::AdInfo> paid_;
};

// The fixed seed makes random draws repeat from one SDK to the next. Rewarded adverts last 3
// seconds, the mark that the rewarded tests step around.
sdk::SimulationConfig Config(double fill, double latency = 0, double displayFailure = 0) {
  sdk::SimulationConfig c;
  c.fillRate = fill;
  c.loadLatencySeconds = latency;
  c.displayFailureRate = displayFailure;
  c.rewardedSeconds = 3;
  c.seed = 5;
  return c;
}

TEST_F(MediationTest, InitializesOnlyOnThePumpAndOnlyWithAKey) {
  // A local SDK, because Start would already have set a key and initialized.
  sdk::MediationSdk ads(Config(1));
  int calls = 0;
  ads.Initialize([&] { ++calls; });
  ads.Update(1);
  EXPECT_EQ(calls, 0) << "no key";
  // The request made without a key is remembered: no second Initialize is needed, only the key and
  // a pump.
  ads.SetSdkKey("key");
  EXPECT_EQ(calls, 0) << "never inside the call";
  ads.Update(0);
  EXPECT_EQ(calls, 1);
  ads.Update(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(MediationTest, LoadBeforeInitializationFails) {
  sdk::MediationSdk ads(Config(1));
  std::vector<sdk::AdErrorCode> errors;
  ads.Callbacks(sdk::AdFormat::Interstitial).loadFailed = [&](const std::string&, const sdk::AdError& e) {
    errors.push_back(e.code);
  };
  // The call itself reports nothing. The error arrives through loadFailed on the next pump.
  ads.LoadInterstitial(kInter);
  EXPECT_TRUE(errors.empty());
  ads.Update(0);
  EXPECT_THAT(errors, ElementsAre(sdk::AdErrorCode::NotInitialized));
  EXPECT_FALSE(ads.IsInterstitialReady(kInter));
}

TEST_F(MediationTest, LatencyIsHonoured) {
  Start(Config(1, 2.0));
  ads_->LoadInterstitial(kInter);
  // 1.0 + 0.9 is 1.9, just short of the 2 second latency; the 0.1 below reaches it.
  ads_->Update(1.0);
  ads_->Update(0.9);
  EXPECT_TRUE(events_.empty());
  EXPECT_FALSE(ads_->IsInterstitialReady(kInter));
  ads_->Update(0.1);
  EXPECT_THAT(events_, ElementsAre("INTER loaded"));
  EXPECT_TRUE(ads_->IsInterstitialReady(kInter));
}

TEST_F(MediationTest, FillRateDecidesLoadsAndTheSeedRepeatsThem) {
  // Each run starts a new SDK with the same seed, so its draws begin from the same point.
  auto run = [this](double fill) {
    Start(Config(fill));
    int loaded = 0;
    for (int i = 0; i < 400; ++i) {
      ads_->LoadInterstitial(kInter);
      ads_->Update(0);
      if (ads_->IsInterstitialReady(kInter)) {
        ++loaded;
        // The advert is shown and closed so that the next round has to load a new one; otherwise
        // one success would go on counting as ready.
        ads_->ShowInterstitial(kInter);
        ads_->Close();
        ads_->Update(0);
      }
    }
    // make_pair copies events_, which the next run empties.
    return std::make_pair(loaded, events_);
  };
  EXPECT_EQ(run(0).first, 0);
  EXPECT_EQ(run(1).first, 400);
  auto [half, first] = run(0.5);
  // At a fill of 0.5 about 200 of 400 loads succeed, with a standard deviation of 10, so the
  // limits lie six deviations away on either side.
  EXPECT_GT(half, 140);
  EXPECT_LT(half, 260);
  EXPECT_EQ(run(0.5).second, first) << "same seed, same draws";
}

TEST_F(MediationTest, NoFillReportsTheErrorAndCanLoadAgain) {
  Start(Config(0));
  ads_->LoadRewarded(kReward);
  ads_->Update(0);
  EXPECT_THAT(events_, ElementsAre("REWARDED loadFailed NO_FILL"));
  ads_->LoadRewarded(kReward);
  ads_->Update(0);
  EXPECT_EQ(events_.size(), 2u) << "a failed load leaves the unit free to load again";
}

TEST_F(MediationTest, InterstitialShownThenClosed) {
  Start(Config(1));
  LoadReady(kInter, false);
  ads_->ShowInterstitial(kInter);
  // Showing is set at once, but displayed and paid wait for the next pump.
  EXPECT_TRUE(events_.empty());
  ASSERT_NE(ads_->Showing(), nullptr);
  EXPECT_FALSE(ads_->IsInterstitialReady(kInter)) << "a shown advert is used up";
  ads_->Update(0.1);
  ads_->Click();
  ads_->Update(0.1);
  ads_->Close();
  EXPECT_EQ(ads_->Showing(), nullptr);
  // Close has already cleared Showing; this pump delivers only the hidden event.
  ads_->Update(0);
  EXPECT_THAT(events_, ElementsAre("INTER displayed", "INTER paid", "INTER clicked", "INTER hidden"));
  ASSERT_EQ(paid_.size(), 1u);
  EXPECT_EQ(paid_[0].networkName, config_.networkName);
  EXPECT_EQ(paid_[0].adUnitId, kInter);
  EXPECT_EQ(paid_[0].formatLabel, "INTER");
  EXPECT_DOUBLE_EQ(paid_[0].revenueUsd, config_.revenueUsd.interstitial);
}

TEST_F(MediationTest, DisplayFailureCallsOnlyDisplayFailed) {
  Start(Config(1, 0, 1.0));
  LoadReady(kInter, false);
  ads_->ShowInterstitial(kInter);
  ads_->Update(10);
  EXPECT_THAT(events_, ElementsAre("INTER displayFailed"));
  EXPECT_EQ(ads_->Showing(), nullptr);
  // An advert that fails to display is used up, unlike one refused because another is on screen.
  EXPECT_FALSE(ads_->IsInterstitialReady(kInter));
}

TEST_F(MediationTest, ShowWithoutAReadyAdvertFailsToDisplay) {
  Start(Config(1));
  // Nothing was loaded. The caller still gets an answer, so code waiting for the advert to end is
  // not left hanging.
  ads_->ShowRewarded(kReward);
  ads_->Update(0);
  EXPECT_THAT(events_, ElementsAre("REWARDED displayFailed"));
  EXPECT_EQ(ads_->Showing(), nullptr);
}

TEST_F(MediationTest, RewardedWatchedToTheEndRewardsThenHides) {
  Start(Config(1));
  LoadReady(kReward, true);
  ads_->ShowRewarded(kReward);
  // 2.9 of the 3 seconds: no reward yet. The next 0.1 reaches the end and grants it while the
  // advert is still open.
  ads_->Update(2.9);
  EXPECT_FALSE(ads_->Showing()->rewardGranted);
  ads_->Update(0.1);
  EXPECT_TRUE(ads_->Showing()->rewardGranted);
  // Time spent on the finished advert must not bring a second reward.
  ads_->Update(1);
  ads_->Close();
  ads_->Update(0);
  EXPECT_THAT(events_, ElementsAre("REWARDED displayed", "REWARDED paid", "REWARDED reward", "REWARDED hidden"));
}

TEST_F(MediationTest, RewardedClosedEarlyOnlyHides) {
  Start(Config(1));
  LoadReady(kReward, true);
  ads_->ShowRewarded(kReward);
  ads_->Update(2.0);
  ads_->Close();
  // 2 seconds watched and 5 more after closing would pass the 3 second mark, so this shows that
  // the count stops at Close.
  ads_->Update(5);
  EXPECT_THAT(events_, ElementsAre("REWARDED displayed", "REWARDED paid", "REWARDED hidden"));
}

// A callback that loads again is answered on a later pump, never inside the pump that called it.
TEST_F(MediationTest, CallbacksCallingTheSdkAreNotReentrant) {
  // With no fill and no latency each new load fails at once. If it were answered inside the same
  // pump, Update would never return.
  Start(Config(0));
  int failures = 0;
  // Replaces the recorder set by Start, so these failures are counted here and not added to
  // events_.
  ads_->Callbacks(sdk::AdFormat::Interstitial).loadFailed = [&](const std::string&, const sdk::AdError&) {
    ++failures;
    ads_->LoadInterstitial(kInter);
  };
  ads_->LoadInterstitial(kInter);
  ads_->Update(0);
  EXPECT_EQ(failures, 1);
  ads_->Update(0);
  EXPECT_EQ(failures, 2);
}

TEST_F(MediationTest, SecondShowWhileOneIsOnScreenFails) {
  Start(Config(1));
  LoadReady(kInter, false);
  // Both adverts are ready before either is shown, so the second show can fail only because the
  // screen is taken.
  LoadReady(kReward, true);
  ads_->ShowInterstitial(kInter);
  ads_->ShowRewarded(kReward);
  ads_->Update(0);
  EXPECT_THAT(events_, ElementsAre("INTER displayed", "INTER paid", "REWARDED displayFailed"));
  EXPECT_TRUE(ads_->IsRewardedReady(kReward)) << "the refused advert is kept";
  EXPECT_EQ(ads_->Showing()->format, sdk::AdFormat::Interstitial);
}

}  // namespace
