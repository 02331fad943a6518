/*
 * Drives the win, revival, lose and rating panels of the fight's HUD by posting events and tapping
 * buttons, then checks the coins, the stored preferences, what is visible and which events came
 * out. Panel and test share the app's preferences and the event log, whose counts add up until
 * they are cleared. A panel takes its values when its event opens it, so the helpers store those
 * first, post the event, run a frame and then hand back the panel. Some timers follow real time
 * and others game time, which tests separate by setting timeScale to 0.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/core/Preferences.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"
#include "game/core/KeySave.h"
#include "game/data/GameData.h"
#include "game/ui/HeroPortrait.h"
#include "support/HudFixture.h"
#include "support/ScratchDir.h"

namespace inkblade {
namespace {

using test::HudFixture;

class Panels : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    app.prefs().SetInt(KeySave::CurrentLevel, 2);
    Frames(1);
  }
  // Opens the win panel as the level does, with `coins` picked up in the fight.
  PanelWin& Win(int coins) {
    // The fight's take reaches the panel through the manager, so it has to be in place before Win
    // is posted. The returned panel belongs to the current HUD and must not be used once that HUD
    // is destroyed.
    manager->coinGetFromLevel = coins;
    Post<EventID::Win>();
    Frames(1);
    return *hud->panelWin;
  }
  // A button inside a closed panel counts as hidden even if its own flag is on, and so does an
  // unset reference.
  bool Shown(const engine::Ref<engine::Button>& b) const { return b && b->gameObject().activeInHierarchy(); }
};

TEST_F(Panels, WinCreditsTheFightsCoinsOnceAndStartsTheCelebration) {
  CoinManager::SetCoin(100);
  PanelWin& win = Win(12);
  EXPECT_TRUE(hud->parFireWork->gameObject().activeSelf());
  EXPECT_TRUE(hud->parConfeti->gameObject().activeSelf());
  EXPECT_EQ(CoinManager::Coin(), 112);  // credited at once; the label counts the take in
  // Waits out the count-up, so the label has reached its final "+12". The balance was already 112
  // before it.
  RunReal(CountUpText::kSeconds);
  EXPECT_EQ(win.txtCoinRw->text, "+12");
  EXPECT_EQ(app.prefs().GetInt(KeySave::Coin), 112);
  EXPECT_EQ(log->Count(EventID::ChangeCoinNum), 1);
  EXPECT_EQ(log->Count(EventID::ShowEffectCoin), 1);
  EXPECT_TRUE(hud->parCoin->gameObject().activeSelf());

  // Without an advert layer the doubling offer does nothing: no second credit.
  Tap(*win.BtnX2RW);
  // Four seconds also takes the panel past the three after which No Thanks appears, so the next
  // tap finds the button.
  RunReal(4);
  EXPECT_EQ(CoinManager::Coin(), 112);
  Tap(*win.BtnNoThanks);
  // The take is set back to 0 once the player moves on. A second credit of the same 12 would leave
  // 124 instead of 112.
  EXPECT_EQ(manager->coinGetFromLevel, 0);
  EXPECT_FALSE(Shown(win.BtnX2RW));
  EXPECT_FALSE(Shown(win.BtnNoThanks));
  EXPECT_TRUE(Shown(win.BtnHome));
  EXPECT_TRUE(Shown(win.BtnNext));
  EXPECT_EQ(CoinManager::Coin(), 112);
  EXPECT_EQ(log->Count(EventID::ChangeCoinNum), 1);

  Tap(*win.BtnNext);
  EXPECT_EQ(log->Count(EventID::GoNextLevel), 1);
}

TEST_F(Panels, NoThanksAppearsAfterThreeRealSecondsEvenWhilePaused) {
  // At scale 0 game time stands still, so a button that still appears must be waiting on real
  // time.
  for (float scale : {1.0f, 0.0f}) {
    SCOPED_TRACE(scale);
    PanelWin& win = Win(0);
    EXPECT_EQ(win.txtCoinRw->text, "+0");
    app.time().timeScale = scale;
    EXPECT_TRUE(Shown(win.BtnX2RW));
    // 2.9 s and then 0.15 s more stand on either side of the three-second mark.
    RunReal(2.9);
    EXPECT_FALSE(Shown(win.BtnNoThanks));
    RunReal(0.15);
    EXPECT_TRUE(Shown(win.BtnNoThanks));
    EXPECT_FALSE(Shown(win.BtnNext));
    // The card has grown in too, on real time.
    EXPECT_FLOAT_EQ(Named("panelWin")->transform().GetChild(0)->localScale().x, 1);
    // Next round: a fresh panel, as the next fight's scene would have.
    win.gameObject().SetActive(false);
    // The whole HUD is replaced, so the fixture's hud and canvas must be pointed at the new
    // objects; the old ones go with the old HUD. The screen size belongs to the canvas and has to
    // be set again.
    app.Destroy(&hud->gameObject());
    Frames(1);
    hud = app.Instantiate(kCanvasGamePlayPath, {})->GetComponent<CanvasGamePlay>();
    canvas = hud->gameObject().GetComponent<engine::Canvas>();
    canvas->SetScreenSize(1920, 1080);
    // The paused round leaves the scale at 0, so it is put back to normal speed for what follows.
    app.time().timeScale = 1;
    Frames(1);
  }
}

TEST_F(Panels, RatingRequestOnEverySecondWinOnceTwoLevelsAreUnlocked) {
  struct Case {
    int shownBefore, unlocked;
    bool asks;
    int shownAfter;
  };
  constexpr int kMax = std::numeric_limits<int>::max();
  // The question is asked when the count before the win is odd and at least two levels are
  // unlocked: 1 with 2 unlocked asks, 1 with 1 unlocked does not, though the count still moves to
  // 2. The largest int is odd and has no next value, so the count steps down to kMax - 1, which is
  // even and keeps the turns alternating.
  const Case cases[] = {{0, 2, false, 1}, {1, 2, true, 2},  {1, 1, false, 2},
                        {3, 5, true, 4},  {2, 5, false, 3}, {kMax, 5, true, kMax - 1}};
  for (const Case& c : cases) {
    app.prefs().SetInt(KeySave::RateShowNum, c.shownBefore);
    app.prefs().SetInt(KeySave::CurrentLevelUnlocked, c.unlocked);
    // The log keeps adding up over a test, so it is emptied for each case; otherwise the counts of
    // 0 and 1 below would include earlier rounds.
    log->posted.clear();
    hud->panelWin->NoThankAndShowNext();
    EXPECT_EQ(app.prefs().GetInt(KeySave::RateShowNum), c.shownAfter);
    // Never over the reward: the question waits until the player leaves the panel, and the way
    // on waits for the answer.
    EXPECT_EQ(log->Count(EventID::ShowRate), 0);
    hud->panelWin->NextLevel();
    EXPECT_EQ(log->Count(EventID::ShowRate), c.asks ? 1 : 0) << c.shownBefore << "/" << c.unlocked;
    EXPECT_EQ(log->Count(EventID::GoNextLevel), c.asks ? 0 : 1);
    if (c.asks) {
      EXPECT_FALSE(hud->panelWin->gameObject().activeSelf());
      ASSERT_TRUE(hud->panelRate->gameObject().activeSelf());
      // Answering or closing the question lets the held step go on: GoNextLevel rises from 0 to 1
      // only now.
      hud->panelRate->ClosePanel();
      EXPECT_EQ(log->Count(EventID::GoNextLevel), 1);
      EXPECT_EQ(log->Count(EventID::ShowRate), 1);  // asked once
    }
  }
}

TEST_F(Panels, RevivalCountsDownAndDeclinesByItselfAtNineSeconds) {
  Post<EventID::PreRevival>();
  Frames(1);  // the panel's first frame
  PanelRevival& rev = *hud->panelRevival;
  EXPECT_FLOAT_EQ(rev.ImgCountdown->fillAmount, 0);
  // Takes a text only when it differs from the last one, so the list holds the sequence of numbers
  // whatever the frame rate. A number skipped, repeated later or out of order would show.
  std::vector<std::string> seen;
  bool noThanksBefore2 = false;
  double t0 = app.time().time;
  while (app.time().time - t0 < 8.9) {
    // Steps frame by frame instead of running the whole stretch at once, because the text and the
    // button have to be looked at in each frame.
    app.RunFrame(kFrame);
    if (seen.empty() || seen.back() != rev.txtTimeCountdown->text) seen.push_back(rev.txtTimeCountdown->text);
    // Looks at the button only up to 1.9 s, just short of two seconds. By 8.9 s it must be there.
    if (app.time().time - t0 < 1.9 && Shown(rev.btnNoThank)) noThanksBefore2 = true;
    if (app.time().time - t0 > 6.05) {
      EXPECT_FLOAT_EQ(rev.ImgCountdown->fillAmount, 1);
    }
  }
  EXPECT_FALSE(noThanksBefore2);
  EXPECT_TRUE(Shown(rev.btnNoThank));
  EXPECT_EQ(seen, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  EXPECT_EQ(log->Count(EventID::Lose), 0);
  // Moves from 8.9 s to about 9.1 s, across the moment at which the panel declines by itself.
  RunReal(0.2);
  EXPECT_EQ(log->Count(EventID::Lose), 1);
  EXPECT_FALSE(rev.gameObject().activeSelf());
  EXPECT_TRUE(hud->panelLose->gameObject().activeSelf());
  // Three more seconds make sure that the time-out fires once and does not repeat.
  RunReal(3);
  EXPECT_EQ(log->Count(EventID::Lose), 1);
}

TEST_F(Panels, RevivalCountdownStandsStillWhilePausedAndNoThanksDeclines) {
  Post<EventID::PreRevival>();
  Frames(1);
  PanelRevival& rev = *hud->panelRevival;
  RunReal(2.5);
  EXPECT_EQ(rev.txtTimeCountdown->text, "4");
  app.time().timeScale = 0;
  // Ten real seconds are more than the nine of the time-out. Lose stays at 0 because this
  // countdown follows game time, unlike the wait on the win panel.
  RunReal(10);
  EXPECT_EQ(rev.txtTimeCountdown->text, "4");
  EXPECT_EQ(log->Count(EventID::Lose), 0);
  // Game time must run again before the last check. The 2.5 s so far and the 8 s below come to
  // 10.5 s, past the nine-second mark, so a time-out still alive would post a second Lose.
  app.time().timeScale = 1;
  Tap(*rev.btnNoThank);
  EXPECT_EQ(log->Count(EventID::Lose), 1);
  RunReal(8);
  EXPECT_EQ(log->Count(EventID::Lose), 1);  // the time-out went with the panel
}

class LosePanel : public Panels {
 protected:
  void SetUp() override {
    Panels::SetUp();
    // Three rows of the test's own keep the prices independent of the game's data. The last number
    // is the cost of reaching that row's level: 500 for level 2 and 1250.5 for level 3, with the
    // half there to test the price label.
    table.listdataPlayer = {{1, 10, 100, 0}, {2, 12, 120, 500}, {3, 15, 150, 1250.5f}};
  }
  // Level, coins and table are all in place before Lose is posted, because the panel fills its
  // labels when it opens. The panel gets a pointer to the fixture's table, so the table has to
  // outlive the panel's use of it.
  PanelLose& Open(int level, int coins) {
    app.prefs().SetInt(KeySave::PlayerLevel, level);
    CoinManager::SetCoin(coins);
    hud->panelLose->dataPlayer = &table;
    Post<EventID::Lose>();
    Frames(1);
    return *hud->panelLose;
  }
  // True only when the price is on and the video offer is off; both showing at once does not count
  // as the price variant.
  bool PriceShown(PanelLose& p) const { return p.gUpgradePrice->activeSelf() && !p.gUpgradeAds->activeSelf(); }
  DataPlayer table;
};

TEST_F(LosePanel, UpgradeWithCoinsPaysTheTablePrice) {
  PanelLose& lose = Open(1, 600);
  EXPECT_EQ(lose.txtLevelPlayer->text, "HERO LV 1");
  EXPECT_EQ(lose.txtLevelUpgrade->text, "UPGRADE TO LV 2");
  EXPECT_EQ(lose.txtPriceUpgrade->text, "500");
  EXPECT_TRUE(PriceShown(lose));
  Tap(*lose.btnUpgrade);
  // 600 coins less the 500 of row 2 leave 100, which is short of the 1250.5 for level 3, so the
  // panel turns to the video offer.
  EXPECT_EQ(CoinManager::Coin(), 100);
  EXPECT_EQ(app.prefs().GetInt(KeySave::PlayerLevel), 2);
  EXPECT_EQ(log->Count(EventID::ChangeCoinNum), 1);
  EXPECT_EQ(log->Count(EventID::ShowEffectUpgrade), 1);
  EXPECT_TRUE(hud->parUpgrade->gameObject().activeSelf());
  EXPECT_EQ(lose.txtLevelPlayer->text, "HERO LV 2");
  EXPECT_EQ(lose.txtPriceUpgrade->text, "1250.5");
  EXPECT_FALSE(PriceShown(lose));  // 100 coins left: the video variant
}

TEST_F(LosePanel, ShortOfCoinsOffersTheVideoAndPaysNothing) {
  // One coin short of the 500 that level 2 costs.
  PanelLose& lose = Open(1, 499);
  EXPECT_FALSE(PriceShown(lose));
  Tap(*lose.btnUpgrade);
  EXPECT_EQ(CoinManager::Coin(), 499);
  EXPECT_EQ(app.prefs().GetInt(KeySave::PlayerLevel), 1);
  EXPECT_EQ(log->Count(EventID::ShowEffectUpgrade), 0);
}

TEST_F(LosePanel, LastRowShowsMaxAndTheButtonStopsWorking) {
  PanelLose& lose = Open(2, 5000);
  // The first tap moves the hero from level 2 to 3, the last row, and the labels must change to
  // the maximum without the panel being opened again.
  Tap(*lose.btnUpgrade);
  EXPECT_EQ(lose.txtLevelPlayer->text, "HERO LV3");
  EXPECT_EQ(lose.txtLevelUpgrade->text, "HERO LV MAX");
  EXPECT_EQ(lose.txtPriceUpgrade->text, "MAX");
  EXPECT_FALSE(lose.btnUpgrade->interactable);
  // The balance is read back instead of worked out, so the test does not settle how the half coin
  // in 1250.5 is rounded.
  int coins = CoinManager::Coin();
  Tap(*lose.btnUpgrade);
  EXPECT_EQ(CoinManager::Coin(), coins);
  EXPECT_EQ(app.prefs().GetInt(KeySave::PlayerLevel), 3);
}

// What a crash at any moment of a purchase would leave on disk: read at every event the
// purchase posts, the coins left plus the price of the levels owned never fall short.
TEST_F(LosePanel, AnUpgradeIsSavedInOneStep) {
  test::ScratchDir scratch("inkblade-purchase");
  const std::filesystem::path file = scratch / "prefs.db";
  ASSERT_TRUE(app.prefs().Open(file.string()));
  app.prefs().SetInt(KeySave::Coin, 600);
  app.prefs().SetInt(KeySave::PlayerLevel, 1);
  // The file must hold the starting state of 600 coins at level 1 before the first reading.
  ASSERT_TRUE(app.prefs().Flush());
  CoinManager::GetCoin();
  PanelLose& lose = Open(1, 600);
  // Level 2 counts as the 500 it cost, so each reading should give 600: 600 + 0 before the
  // purchase, 100 + 500 after it. Coins saved without the level would give 100, and the level
  // without the coins 1100.
  std::vector<int> worth;  // coins on disk + what the levels on disk cost
  auto onDisk = [&] {
    // A second store opened on the same file sees what has been written there, not the values the
    // app still holds in memory.
    engine::Preferences disk;
    ASSERT_TRUE(disk.Open(file.string()));
    worth.push_back(disk.GetInt(KeySave::Coin) + (disk.GetInt(KeySave::PlayerLevel, 1) >= 2 ? 500 : 0));
  };
  // Listeners are registered on behalf of a component, so an empty one on its own object serves as
  // their owner.
  struct Reader : engine::Component {};
  auto* reader = app.CreateObject("DiskReader")->AddComponent<Reader>();
  EventDispatcherExtension::RegisterListener<EventID::ChangeCoinNum>(*reader, onDisk);
  EventDispatcherExtension::RegisterListener<EventID::ShowEffectUpgrade>(*reader, onDisk);
  Tap(*lose.btnUpgrade);
  // The third reading, after the tap has finished; the two listeners took the others during the
  // purchase.
  onDisk();
  EXPECT_EQ(worth, (std::vector<int>{600, 600, 600}));
  EXPECT_EQ(app.prefs().GetInt(KeySave::PlayerLevel), 2);
  EXPECT_EQ(CoinManager::Coin(), 100);
}

// A stored hero level at the last row of the table, or past it.
class LoseAtTheTop : public LosePanel, public ::testing::WithParamInterface<int> {};

// The label shows the last row, level 3, even for a stored 4 or 40, while the stored number stays
// as it was: the panel limits what it shows and does not rewrite the preference.
TEST_P(LoseAtTheTop, NothingIsSold) {
  const int stored = GetParam();
  PanelLose& lose = Open(stored, 5000);
  EXPECT_EQ(lose.txtLevelPlayer->text, "HERO LV3");
  EXPECT_EQ(lose.txtLevelUpgrade->text, "HERO LV MAX");
  EXPECT_EQ(lose.txtPriceUpgrade->text, "MAX");
  EXPECT_FALSE(lose.btnUpgrade->interactable);
  lose.UpgradePress();  // even pressed past the disabled button
  lose.Upgrade();       // or paid for by a video that completes late
  EXPECT_EQ(CoinManager::Coin(), 5000);
  EXPECT_EQ(app.prefs().GetInt(KeySave::PlayerLevel), stored);
  EXPECT_EQ(log->Count(EventID::ShowEffectUpgrade), 0);
}

INSTANTIATE_TEST_SUITE_P(StoredLevels, LoseAtTheTop, ::testing::Values(3, 4, 40));

TEST_F(LosePanel, PortraitShowsTheHeroInTheCurrentSkinInsideItsWell) {
  // The figure and its skins come from the real asset folder, so the data has to be loaded from
  // there first. An empty result from LoadGameData means that no error was reported.
  app.SetAssetsDir(INKBLADE_SOURCE_ASSETS);
  ASSERT_FALSE(LoadGameData(app).has_value());
  // The game loads its data before any fight's HUD is built: the portrait takes the hero's
  // figure from it.
  app.Destroy(&hud->gameObject());
  Frames(1);
  hud = app.Instantiate(kCanvasGamePlayPath, {})->GetComponent<CanvasGamePlay>();
  canvas = hud->gameObject().GetComponent<engine::Canvas>();
  canvas->SetScreenSize(1920, 1080);
  Frames(1);
  app.prefs().SetInt(KeySave::CurrentSkin, 2);
  PanelLose& lose = Open(1, 0);
  ASSERT_TRUE(lose.skeletonGraphic && lose.skeletonGraphic->hasData());
  EXPECT_EQ(lose.skeletonGraphic->skeleton().skinName(), GameData::Find(app)->dataSkins.SkinName(2));

  // The canvas draws it in the panel's order; drawn on its own it would cover every panel.
  engine::DrawList alone;
  lose.skeletonGraphic->DrawScreen(alone, 1920, 1080);
  EXPECT_TRUE(alone.vertices().empty());
  engine::DrawList with, without;
  canvas->Draw(with);
  lose.skeletonGraphic->gameObject().SetActive(false);
  canvas->Draw(without);
  // The two lists differ only by the hidden portrait. Asking for more than 100 extra vertices
  // makes sure that a whole figure was drawn and not just a plain rectangle or two.
  EXPECT_GT(with.vertices().size(), without.vertices().size() + 100);

  // The whole figure stands inside the portrait's rect.
  auto* portrait = lose.skeletonGraphic->gameObject().GetComponent<HeroPortrait>();
  const engine::Rect r = lose.skeletonGraphic->gameObject().GetComponent<engine::RectTransform>()->rect();
  engine::DrawList figure;
  // Calls the portrait directly, so the figure's vertices come alone and it does not matter that
  // the object was switched off above.
  portrait->DrawGraphic(figure, r);
  ASSERT_FALSE(figure.vertices().empty());
  for (const auto& v : figure.vertices()) {
    // Allows 2 units around the rect. The loop stops at the first vertex outside, so a misplaced
    // figure gives one message instead of hundreds.
    EXPECT_TRUE(r.Expanded(2).Contains(v.position)) << v.position.x << ", " << v.position.y;
    if (!r.Expanded(2).Contains(v.position)) break;
  }
}

TEST(PriceText, ShortestDecimal) {
  EXPECT_EQ(PriceText(500), "500");
  EXPECT_EQ(PriceText(1250.5f), "1250.5");
  // The float nearest 0.1 is really about 0.100000001. The price must read as the shortest decimal
  // that stands for the same float.
  EXPECT_EQ(PriceText(0.1f), "0.1");
}

class RatePanel : public Panels {
 protected:
  void SetUp() override {
    Panels::SetUp();
    auto& platform = app.AddSubsystem<engine::Platform>();
    // Records the command in place of starting a program, and returns true to report that the link
    // was opened.
    platform.SetLinkLauncher([this](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return true;
    });
    Post<EventID::ShowRate>();
    Frames(1);
  }
  std::vector<std::vector<std::string>> launched;
};

TEST_F(RatePanel, RateOpensTheStorePageThroughTheLinkOpener) {
  PanelRate& rate = *hud->panelRate;
  Tap(*rate.btnRate);
  // RateStatus is 1 after rating and 2 after declining; closing the panel without an answer leaves
  // it at 0.
  EXPECT_EQ(app.prefs().GetInt(KeySave::RateStatus), 1);
  ASSERT_EQ(launched.size(), 1u);
  // The command is a list with program and link as separate entries, so no shell has to split or
  // quote the address.
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "market://details?id=com.inkblade.game"}));
  EXPECT_EQ(PanelRate::StoreLink(), "market://details?id=com.inkblade.game");
  EXPECT_FALSE(rate.gameObject().activeSelf());
}

TEST_F(RatePanel, DecliningShowsTheSorryCardAndClosingAsksAgainLater) {
  PanelRate& rate = *hud->panelRate;
  Tap(*rate.btnNoRate);
  EXPECT_EQ(app.prefs().GetInt(KeySave::RateStatus), 2);
  EXPECT_FALSE(rate.gRate->activeSelf());
  EXPECT_TRUE(rate.gSorry->activeSelf());
  Tap(*rate.btnOkSorry);
  EXPECT_FALSE(rate.gameObject().activeSelf());
  EXPECT_TRUE(launched.empty());

  // Puts the status and both cards back by hand, since declining left the sorry card showing. The
  // question can then be opened a second time and closed without an answer.
  app.prefs().SetInt(KeySave::RateStatus, 0);
  rate.gRate->SetActive(true);
  rate.gSorry->SetActive(false);
  Post<EventID::ShowRate>();
  Frames(1);
  Tap(*rate.btnCloseRate);
  EXPECT_EQ(app.prefs().GetInt(KeySave::RateStatus), 0);
  EXPECT_FALSE(rate.gameObject().activeSelf());
}

}  // namespace
}  // namespace inkblade
