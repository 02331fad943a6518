/*
 * Follows banner adverts through the mediation SDK on simulated time. A banner is created hidden,
 * loads by itself after the latency, is paid for once its creative is seen, and is refreshed on a
 * timer. Update is the only clock and the moment when callbacks arrive, so the tests act, pump,
 * and then compare the list of events; Update(0) delivers what is waiting without moving time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/Mediation.h"

namespace {

using ::testing::ElementsAre;

const std::string kBanner = "00112233445566ff";

// An initialized SDK with one banner unit whose callbacks are written down.
class BannerTest : public ::testing::Test {
 protected:
  // A fill of 1 makes each load succeed and 0 makes each fail, so no test here hangs on chance.
  // The callbacks are set before Initialize so that no event is missed, and the last Update
  // completes the initialization.
  void Start(double fill) {
    sdk::SimulationConfig config;
    config.fillRate = fill;
    config.loadLatencySeconds = 1;
    config.bannerRefreshSeconds = 30;
    ads_ = std::make_unique<sdk::MediationSdk>(config);
    sdk::AdCallbacks& cb = ads_->Callbacks(sdk::AdFormat::Banner);
    cb.loaded = [this](const std::string&, const sdk::AdInfo&) { events_.push_back("loaded"); };
    cb.loadFailed = [this](const std::string&, const sdk::AdError& e) {
      events_.push_back("loadFailed " + std::string(sdk::AdErrorCodeName(e.code)));
    };
    cb.clicked = [this](const std::string&, const sdk::AdInfo&) { events_.push_back("clicked"); };
    cb.revenuePaid = [this](const std::string&, const sdk::AdInfo& info) {
      events_.push_back("paid " + info.formatLabel);
    };
    ads_->SetSdkKey("key");
    ads_->Initialize({});
    ads_->Update(0);
  }
  std::unique_ptr<sdk::MediationSdk> ads_;
  std::vector<std::string> events_;
};

TEST_F(BannerTest, CreatedConfiguredAndShownItLoadsByItselfAndPaysWhenSeen) {
  Start(1);
  ads_->CreateBanner(kBanner, sdk::BannerPosition::TopCenter);
  ads_->SetBannerExtraParameter(kBanner, "adaptive_banner", "false");
  ads_->SetBannerBackgroundColor(kBanner, {0.1f, 0.2f, 0.3f, 0.0f});
  ads_->SetBannerWidth(kBanner, 550);
  // Configuring a banner does not show it: the state holds the new settings while visible is still
  // false.
  const sdk::BannerState* banner = ads_->Banner(kBanner);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->position, sdk::BannerPosition::TopCenter);
  EXPECT_EQ(banner->extras.at("adaptive_banner"), "false");
  EXPECT_FLOAT_EQ(banner->background.b, 0.3f);
  EXPECT_FLOAT_EQ(banner->width, 550);
  EXPECT_FALSE(banner->visible);

  // Reaches the load latency of 1 second.
  ads_->Update(1);
  EXPECT_THAT(events_, ElementsAre("loaded")) << "hidden: loaded but not yet paid";
  ads_->ShowBanner(kBanner);
  ads_->ClickBanner(kBanner);
  ads_->Update(0);
  EXPECT_TRUE(ads_->Banner(kBanner)->visible);
  EXPECT_THAT(events_, ElementsAre("loaded", "paid BANNER", "clicked"));

  ads_->HideBanner(kBanner);
  ads_->ShowBanner(kBanner);
  ads_->Update(0);
  EXPECT_EQ(events_.size(), 3u) << "the same creative is paid once";
  // Time goes from 1 to 31. By then the refreshed creative has loaded, and as the banner is
  // already visible it is paid without another ShowBanner.
  ads_->Update(30);
  EXPECT_THAT(events_, ElementsAre("loaded", "paid BANNER", "clicked", "loaded", "paid BANNER"))
      << "a refresh brings a new, paid creative";
}

// The first failure comes at 1 second, nothing more has come at 30, and the second failure comes
// at 31. The retry follows the refresh timer and does not start right after the failure.
TEST_F(BannerTest, NoFillReportsTheCodeAndRetriesOnRefresh) {
  Start(0);
  ads_->CreateBanner(kBanner, sdk::BannerPosition::TopCenter);
  ads_->ShowBanner(kBanner);
  ads_->ClickBanner(kBanner);
  ads_->Update(1);
  EXPECT_THAT(events_, ElementsAre("loadFailed NO_FILL")) << "nothing to click before a creative";
  EXPECT_FALSE(ads_->Banner(kBanner)->loaded);
  ads_->Update(29);
  EXPECT_EQ(events_.size(), 1u);
  ads_->Update(1);
  EXPECT_EQ(events_.size(), 2u);
}

TEST_F(BannerTest, DestroyedBannerIsGoneAndCanBeCreatedAgain) {
  Start(1);
  ads_->CreateBanner(kBanner, sdk::BannerPosition::TopCenter);
  ads_->Update(1);
  ads_->DestroyBanner(kBanner);
  // Banner gives null once the unit is destroyed, so the state has to be looked up again and an
  // old pointer must not be used.
  EXPECT_EQ(ads_->Banner(kBanner), nullptr);
  ads_->ShowBanner(kBanner);
  // Twice the refresh interval, so a timer left running would show up as another event.
  ads_->Update(60);
  EXPECT_THAT(events_, ElementsAre("loaded")) << "a destroyed banner neither shows nor refreshes";
  ads_->CreateBanner(kBanner, sdk::BannerPosition::TopCenter);
  // The new banner does not inherit the old creative and waits out its own latency.
  EXPECT_FALSE(ads_->Banner(kBanner)->loaded);
  ads_->Update(1);
  EXPECT_THAT(events_, ElementsAre("loaded", "loaded"));
}

}  // namespace
