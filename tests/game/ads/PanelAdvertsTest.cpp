/*
 * Runs the fight's HUD against a simulated advert SDK and checks what the player gets for pressing
 * a panel's advert button. SetUp wires preferences, network state and the SDK host before the HUD
 * itself; a test then opens a panel by posting an event, waits for a loaded video, taps the button
 * and closes the video after a chosen time. Results are read from the coins, the preferences, the
 * event log and the analytics file on disk. A derived fixture makes the display fail, to show that
 * the panels go on without an outcome.
 */
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "game/ads/AdServices.h"
#include "game/ads/FirebaseInit.h"
#include "game/ads/KvManager.h"
#include "game/core/GameManager.h"
#include "game/core/KeySave.h"
#include "game/data/GameData.h"
#include "support/AdRig.h"
#include "support/HudFixture.h"

namespace inkblade {
namespace {

// The fight's HUD over the real advert and analytics layer: the panels' offers, the level
// results and the button presses as a player meets them.
class PanelAdverts : public test::HudFixture {
 protected:
  test::ScratchDir data{"inkblade-panel-ads"};
  test::ScratchDir system{"inkblade-panel-ads-net"};
  engine::Platform& platform = app.AddSubsystem<engine::Platform>();
  sdk::SdkHost* host = nullptr;
  double displayFailureRate = 0;

  void SetUp() override {
    // Static state outlives a test, so what an earlier one left here is cleared before anything is
    // wired up.
    GameManager::adverts = {};
    platform.OverrideDeviceInfo({});
    test::WriteSystem(system.path());
    platform.SetSystemRoot(system.string());
    ASSERT_TRUE(app.prefs().Open((data / "prefs.db").string()));
    app.SetAssetsDir(INKBLADE_SOURCE_ASSETS);
    sdk::SimulationConfig config = test::QuickAds();
    config.loadLatencySeconds = 0.5;  // a press in the first moments finds no video
    config.displayFailureRate = displayFailureRate;
    host = &app.AddSubsystem<sdk::SdkHost>(config, data.path(), [] { return 1.0; });
    AddAdServices(app);
    HudFixture::SetUp();
    // The level result events carry this number: the first test expects it back as 4.0.
    app.prefs().SetInt(KeySave::CurrentLevel, 4);
    Frames(1);
  }

  // Reads the whole file again on each call, one JSON object per line, and keeps the matching
  // records in file order. A file that does not exist yet gives an empty list.
  std::vector<nlohmann::ordered_json> Events(std::string_view name) const {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(data / std::string(sdk::AnalyticsSdk::kFileName));
    for (std::string line; std::getline(in, line);)
      if (auto e = nlohmann::ordered_json::parse(line); e["name"] == name) out.push_back(e);
    return out;
  }
  void WaitVideo() {
    ASSERT_TRUE(FrameDriver().RunRealUntil([] { return KvManager::instance->IsRewardedVideo(); }, 2));
  }
  test::FrameDriver FrameDriver() { return {app, kFrame}; }
  // Plays the video that is on screen for `seconds`, then closes it.
  void Watch(double seconds) {
    // Callers pass 1 to 3 seconds for a video closed early and 5.2 for one that has earned its
    // reward.
    ASSERT_NE(host->mediation().Showing(), nullptr);
    RunReal(seconds);
    host->mediation().Close();
    Frames(2);
  }
  // The takings are set before Win is posted, since the payout follows from that event: with 100
  // coins in hand and 12 from the level, the balance is 112 a frame later.
  PanelWin& Win(int coins) {
    manager->coinGetFromLevel = coins;
    Post<EventID::Win>();
    Frames(1);
    return *hud->panelWin;
  }
};

TEST_F(PanelAdverts, LevelResultsGoOutAsNumbersOnlyWhileOnline) {
  struct Case {
    bool offline;
    bool win;
    const char* parameter;
  } const cases[] = {
      {false, true, "level_pass"},
      {false, false, "level_fail"},
      {true, true, nullptr},
      {true, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.win ? "win" : "lose") + (c.offline ? " offline" : " online"));
    platform.SetOfflineOverride(c.offline);
    // Records of the earlier cases stay in the file, so a case counts from what is already there:
    // one more when online, none when offline.
    const size_t before = Events("level").size();
    c.win ? hud->ShowWin() : hud->ShowLose();
    const auto events = Events("level");
    ASSERT_EQ(events.size(), before + (c.parameter ? 1 : 0));
    // Offline cases stop here, as the last record in the file would belong to an earlier case.
    if (!c.parameter) continue;
    const auto& p = events.back()["parameters"];
    ASSERT_EQ(p.size(), 1u);
    ASSERT_TRUE(p.contains(c.parameter));
    EXPECT_TRUE(p[c.parameter].is_number());
    EXPECT_EQ(p[c.parameter].get<double>(), 4.0);
  }
}

TEST_F(PanelAdverts, TheDoublingIsPaidOnlyForAWatchedVideoAndEveryPressIsCounted) {
  CoinManager::SetCoin(100);
  PanelWin& win = Win(12);
  ASSERT_EQ(CoinManager::Coin(), 112);
  // Holds because only a frame or so has passed, far less than the 0.5 s a video takes to load.
  ASSERT_FALSE(KvManager::instance->IsRewardedVideo());
  Tap(*win.BtnX2RW);  // no video yet: nothing but the press is counted
  EXPECT_EQ(host->mediation().Showing(), nullptr);
  EXPECT_EQ(Events("click").size(), 1u);

  WaitVideo();
  Tap(*win.BtnX2RW);
  Watch(2);
  EXPECT_EQ(CoinManager::Coin(), 112) << "closed early";
  EXPECT_TRUE(win.BtnX2RW->gameObject().activeSelf()) << "the offer stays";

  WaitVideo();
  Tap(*win.BtnX2RW);
  // Past the reward point: the level's 12 coins are paid a second time, 112 + 12 = 124, and the
  // offer goes away.
  Watch(5.2);
  EXPECT_EQ(CoinManager::Coin(), 124);
  EXPECT_FALSE(win.BtnX2RW->gameObject().activeSelf());
  const auto clicks = Events("click");
  // One record per press, whatever came of it: no video ready, closed early, watched.
  ASSERT_EQ(clicks.size(), 3u);
  for (const auto& click : clicks) EXPECT_EQ(click["parameters"].dump(), R"({"x2RW":1.0})");
}

TEST_F(PanelAdverts, RevivalComesOnlyWithTheVideosReward) {
  Post<EventID::PreRevival>();
  Frames(1);
  PanelRevival& rev = *hud->panelRevival;
  WaitVideo();
  Tap(*rev.btnRevival);
  Watch(3);
  EXPECT_EQ(log->Count(EventID::PlayerRevival), 0);
  EXPECT_TRUE(rev.gameObject().activeSelf()) << "the countdown goes on";

  WaitVideo();
  Tap(*rev.btnRevival);
  Watch(5.2);
  EXPECT_EQ(log->Count(EventID::PlayerRevival), 1);
  EXPECT_FALSE(rev.gameObject().activeSelf());
  // Without a revival the countdown posts Lose within 10 s, as
  // TheRevivalCountdownStillEndsTheFight shows, so the same span without a Lose means that it has
  // stopped.
  RunReal(10);
  EXPECT_EQ(log->Count(EventID::Lose), 0) << "the countdown went with the panel";
  EXPECT_EQ(Events("click").size(), 2u);
}

TEST_F(PanelAdverts, TheLosePanelsVideoUpgradeIsPaidOnlyForAWatchedVideo) {
  DataPlayer table;
  table.listdataPlayer = {{1, 10, 100, 0}, {2, 12, 120, 500}, {3, 15, 150, 1250.5f}};
  app.prefs().SetInt(KeySave::PlayerLevel, 1);
  // One below the 500 in the table's second row; the balance is checked again at the end to show
  // that the video's upgrade takes no coins.
  CoinManager::SetCoin(499);
  // The panel is handed a pointer to this local table, which therefore has to live until the last
  // tap is dealt with.
  hud->panelLose->dataPlayer = &table;
  Post<EventID::Lose>();
  Frames(1);
  PanelLose& lose = *hud->panelLose;
  WaitVideo();
  Tap(*lose.btnUpgrade);
  Watch(1);
  EXPECT_EQ(app.prefs().GetInt(KeySave::PlayerLevel), 1);
  WaitVideo();
  Tap(*lose.btnUpgrade);
  Watch(5.2);
  EXPECT_EQ(app.prefs().GetInt(KeySave::PlayerLevel), 2);
  EXPECT_EQ(CoinManager::Coin(), 499) << "the video paid, not the coins";
  EXPECT_EQ(lose.txtLevelPlayer->text, "HERO LV 2");
  EXPECT_EQ(log->Count(EventID::ShowEffectUpgrade), 1);
}

// Every video fails to display: no outcome ever arrives, and each offer's own flow goes on.
class PanelAdvertsNeverShown : public PanelAdverts {
 protected:
  void SetUp() override {
    // Has to come before the base SetUp, which copies the rate into the simulation's config when
    // it creates the host.
    displayFailureRate = 1;
    PanelAdverts::SetUp();
  }
};

TEST_F(PanelAdvertsNeverShown, TheRevivalCountdownStillEndsTheFight) {
  Post<EventID::PreRevival>();
  Frames(1);
  // Loading still succeeds here; only the display fails, so the button has a video to ask for.
  WaitVideo();
  Tap(*hud->panelRevival->btnRevival);
  Frames(2);
  EXPECT_EQ(host->mediation().Showing(), nullptr);
  EXPECT_TRUE(FrameDriver().RunRealUntil([&] { return log->Count(EventID::Lose) > 0; }, 10));
  EXPECT_EQ(log->Count(EventID::PlayerRevival), 0);
}

TEST_F(PanelAdvertsNeverShown, TheWinPanelStillOffersTheWayOn) {
  CoinManager::SetCoin(0);
  PanelWin& win = Win(12);
  WaitVideo();
  Tap(*win.BtnX2RW);
  RunReal(3.1);
  // Only the level's own 12 coins: a video that was never displayed doubles nothing.
  EXPECT_EQ(CoinManager::Coin(), 12);
  ASSERT_TRUE(win.BtnNoThanks->gameObject().activeSelf());
  Tap(*win.BtnNoThanks);
  EXPECT_TRUE(win.BtnNext->gameObject().activeSelf());
}

}  // namespace
}  // namespace inkblade
