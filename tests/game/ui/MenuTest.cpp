// The main menu: the hero's upgrade and the skins panel, pressed as a player presses them.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/CanvasMain.h"
#include "game/ui/MenuLayouts.h"
#include "game/ui/PanelLose.h"
#include "game/ui/PanelSelectMap.h"
#include "game/ui/PanelSetting.h"
#include "support/MenuFixture.h"

namespace inkblade {
namespace {

using test::MenuFixture;

// Runs the menu over a real preferences file and records the store at each commit. The end values
// alone could not tell a purchase saved in one step from one that saves the coins first and the
// goods later.
class Menu : public MenuFixture {
 protected:
  // Every commit of the store as (coins, hero level, owned skins) at that moment.
  struct Saved {
    int coin, level;
    std::vector<int> skins;
  };
  // Grows with each commit. Tests clear it just before the press they look at, so front() is the
  // first commit that press caused.
  std::vector<Saved> commits;

  void SetUp() override {
    MenuFixture::SetUp();
    ASSERT_TRUE(app.prefs().Open((scratch.path() / "prefs.db").string()));
    app.prefs().SetAfterCommit([this] {
      // The hero level falls back to 1 when the key has not been written, so a new player is
      // recorded as level 1 and not 0.
      commits.push_back({app.prefs().GetInt(KeySave::Coin), app.prefs().GetInt(KeySave::PlayerLevel, 1), Owned()});
    });
  }
  // Flushing here also commits other values a test set beforehand, and the clear then drops that
  // record, so the preparation is not mistaken for a purchase.
  void SetCoins(int coins) {
    app.prefs().SetInt(KeySave::Coin, coins);
    app.prefs().Flush();
    commits.clear();
  }
  Skin& SkinButton(int i) { return *menu->listSkins.at(static_cast<size_t>(i)); }
  // Asks for the whole chain of parents, so an object under a hidden layer counts as not shown. An
  // unset reference counts as not shown too.
  bool Active(const engine::Ref<engine::GameObject>& o) const { return o && o->activeInHierarchy(); }
  template <class T>
  bool Active(const engine::Ref<T>& c) const {
    return c && c->gameObject().activeInHierarchy();
  }
};

TEST_F(Menu, UpgradeWithEnoughCoinsIsOneSavedChange) {
  // A row holds the price of reaching its own level, and rows count from 0: row 1 is the step from
  // level 1 to 2. After the upgrade the label therefore shows the price in row 2.
  const float price = table().listdataPlayer[1].CoinUpgrade;
  SetCoins(static_cast<int>(price));  // exactly the price: the coin face, and nothing left after
  Open();
  EXPECT_EQ(menu->txtLevelPlayer->text, "Lv 1");
  EXPECT_EQ(menu->txtCoinUpgrade->text, PriceText(price));
  EXPECT_TRUE(Active(menu->ImgUpgradeByCoin));
  EXPECT_FALSE(Active(menu->ImgUpgradeByAds));
  // Opening the menu may commit as well, so the record starts again right before the press.
  commits.clear();

  Tap(*menu->BtnUpgrade);
  EXPECT_EQ(CoinManager::Coin(), 0);
  EXPECT_EQ(app.prefs().GetInt(KeySave::PlayerLevel), 2);
  EXPECT_EQ(menu->txtLevelPlayer->text, "Lv 2");
  EXPECT_EQ(menu->txtHpPlayer->text, PriceText(table().listdataPlayer[1].Hp));
  EXPECT_EQ(menu->txtLvUpgrade->text, "Lv 3");
  EXPECT_EQ(menu->txtCoinUpgrade->text, PriceText(table().listdataPlayer[2].CoinUpgrade));
  // The coins never reach the file without the level they bought.
  ASSERT_FALSE(commits.empty());
  EXPECT_EQ(commits.front().coin, 0);
  EXPECT_EQ(commits.front().level, 2);
  // The end state must hold in each commit, not just the first. A commit of 0 coins at level 1
  // would mean that a crash there loses the price.
  for (const Saved& s : commits) EXPECT_TRUE(s.coin == 0 && s.level == 2) << s.coin << " coins at level " << s.level;
  EXPECT_FALSE(Active(menu->ImgUpgradeByCoin)) << "the next level costs more than nothing";
}

TEST_F(Menu, TooFewCoinsUpgradeByVideoAndTakeNothing) {
  const float price = table().listdataPlayer[1].CoinUpgrade;
  // One coin below the price, next to the exact price in the test above: together they fix the
  // comparison as "at least the price".
  SetCoins(static_cast<int>(price) - 1);
  Open();
  EXPECT_FALSE(Active(menu->ImgUpgradeByCoin));
  EXPECT_TRUE(Active(menu->ImgUpgradeByAds));
  RunReal(1.6);  // the video loads
  Tap(*menu->BtnUpgrade);
  EXPECT_EQ(app.prefs().GetInt(KeySave::PlayerLevel, 1), 1) << "nothing until the video is watched";
  WatchVideo();
  EXPECT_EQ(app.prefs().GetInt(KeySave::PlayerLevel, 1), 2);
  EXPECT_EQ(CoinManager::Coin(), static_cast<int>(price) - 1) << "a video upgrade is free";
  EXPECT_EQ(menu->txtLevelPlayer->text, "Lv 2");
}

TEST_F(Menu, TheLastLevelShowsMaxAndTakesNothing) {
  const int rows = table().Count();
  // The level equals the number of rows, so the row that would price the next level does not
  // exist.
  app.prefs().SetInt(KeySave::PlayerLevel, rows);
  // A large balance gives a wrong sale something to take, so the unchanged 100000 at the end means
  // something.
  SetCoins(100000);
  Open();
  EXPECT_TRUE(menu->maxLevel());
  for (auto* t : {&menu->txtLvUpgrade, &menu->txtHpUpgrade, &menu->txtAtkUpgrade, &menu->txtCoinUpgrade})
    EXPECT_EQ((*t)->text, "Max");
  EXPECT_EQ(menu->txtLevelPlayer->text, "Lv " + std::to_string(rows));
  EXPECT_FALSE(menu->BtnUpgrade->interactable);
  Tap(*menu->BtnUpgrade);
  menu->UpgradePress();  // even a press that gets past the button
  EXPECT_EQ(CoinManager::Coin(), 100000);
  EXPECT_EQ(app.prefs().GetInt(KeySave::PlayerLevel), rows);
}

TEST_F(Menu, BuyingASkinPaysOnceAndWearsIt) {
  PlayerPrefsX::SetIntArray(KeySave::SkinsOwn, {0, 2});
  // The balance is set 7 above the price. Ending at exactly 7 tells one payment from a second
  // charge and from a balance simply emptied.
  const int price = static_cast<int>(SkinPrice(5));
  SetCoins(price + 7);
  Open();
  Tap(*menu->BtnSkins);
  EXPECT_TRUE(Active(menu->SkinsUI));
  EXPECT_FALSE(Active(menu->BtnFight)) << "the menu's layer hides behind the panel";
  EXPECT_TRUE(Active(SkinButton(0).gImgChoose)) << "the worn skin is on display";
  EXPECT_FALSE(Active(SkinButton(2).gImgLock));
  EXPECT_TRUE(Active(SkinButton(5).gImgLock));

  Tap(SkinButton(5));  // a preview: the buy button, no "equipped"
  EXPECT_EQ(menu->skinOnDisplay(), 5);
  EXPECT_TRUE(Active(SkinButton(5).gImgChoose));
  EXPECT_FALSE(Active(SkinButton(0).gImgChoose));
  EXPECT_TRUE(Active(menu->BtnBuySkins));
  // The first entry of ListUILayer1 and the buy button take turns: a preview of a skin not owned
  // hides the entry, and buying the skin brings it back.
  EXPECT_FALSE(Active(menu->ListUILayer1.front()));
  EXPECT_EQ(menu->txtPrice->text, std::to_string(price));
  EXPECT_TRUE(Active(menu->ImgPriceBuySkin));
  EXPECT_EQ(app.prefs().GetInt(KeySave::CurrentSkin), 0) << "previewing wears nothing";
  // Drops what opening and previewing may have saved, so front() below is the purchase's own
  // commit.
  commits.clear();

  Tap(*menu->BtnBuySkins);
  EXPECT_EQ(CoinManager::Coin(), 7);
  EXPECT_EQ(Owned(), (std::vector<int>{0, 2, 5}));
  EXPECT_EQ(app.prefs().GetInt(KeySave::CurrentSkin), 5);
  EXPECT_FALSE(Active(SkinButton(5).gImgLock));
  EXPECT_FALSE(Active(menu->BtnBuySkins));
  EXPECT_TRUE(Active(menu->ListUILayer1.front()));
  ASSERT_FALSE(commits.empty());
  EXPECT_EQ(commits.front().coin, 7);
  EXPECT_EQ(commits.front().skins, (std::vector<int>{0, 2, 5})) << "paid and owned in the same commit";

  // Unlike a preview, a bought skin must survive the closing of the panel.
  Tap(*menu->BtnCloseSkins);
  EXPECT_FALSE(Active(menu->SkinsUI));
  EXPECT_TRUE(Active(menu->BtnFight));
  EXPECT_EQ(app.prefs().GetInt(KeySave::CurrentSkin), 5);
}

// Skin 7 is not owned, so choosing it changes only the skin on display. Closing the panel puts
// back the stored skin, 3, and neither the worn skin nor the owned list has changed.
TEST_F(Menu, APreviewComesOffWhenThePanelCloses) {
  PlayerPrefsX::SetIntArray(KeySave::SkinsOwn, {0, 3});
  app.prefs().SetInt(KeySave::CurrentSkin, 3);
  SetCoins(0);
  Open();
  Tap(*menu->BtnSkins);
  EXPECT_EQ(menu->skinOnDisplay(), 3);
  Tap(SkinButton(7));
  EXPECT_TRUE(Active(menu->ImgAdsBuySkin)) << "too few coins: the video face";
  Tap(*menu->BtnCloseSkins);
  EXPECT_EQ(menu->skinOnDisplay(), 3);
  EXPECT_EQ(app.prefs().GetInt(KeySave::CurrentSkin), 3);
  EXPECT_EQ(Owned(), (std::vector<int>{0, 3}));
  Tap(*menu->BtnSkins);
  Tap(SkinButton(0));  // an owned skin is worn as soon as it is chosen
  EXPECT_EQ(app.prefs().GetInt(KeySave::CurrentSkin), 0);
}

TEST_F(Menu, ASkinForAVideo) {
  SetCoins(0);
  Open();
  RunReal(1.6);
  Tap(*menu->BtnSkins);
  Tap(SkinButton(4));
  Tap(*menu->BtnBuySkins);
  // The skin is not handed over while the video is still to be watched. The list is {0} although
  // this test stored none, because opening the menu fills in skin zero.
  EXPECT_EQ(Owned(), (std::vector<int>{0}));
  WatchVideo();
  EXPECT_EQ(Owned(), (std::vector<int>{0, 4}));
  EXPECT_EQ(app.prefs().GetInt(KeySave::CurrentSkin), 4);
  EXPECT_EQ(CoinManager::Coin(), 0);
}

TEST_F(Menu, MissingOrEmptySkinListsBecomeSkinZero) {
  // Two forms of "owns nothing" are stored in turn: no key at all, and a key that holds an empty
  // list. Both must end as a list with skin zero.
  for (bool present : {false, true}) {
    SCOPED_TRACE(present ? "stored empty" : "missing");
    if (present)
      PlayerPrefsX::SetIntArray(KeySave::SkinsOwn, {});
    else
      app.prefs().DeleteKey(KeySave::SkinsOwn);
    app.prefs().SetInt(KeySave::CurrentSkin, 0);
    // Leaves the store clean before the menu opens. The dirty check below then speaks of what
    // opening wrote, not of this preparation.
    app.prefs().Flush();
    Open();
    EXPECT_EQ(Owned(), (std::vector<int>{0}));
    EXPECT_EQ(app.prefs().GetInt(KeySave::CurrentSkin, -1), 0);
    EXPECT_FALSE(app.prefs().dirty()) << "saved at once";
  }
}

TEST_F(Menu, OpeningWithAnInterstitialReadyShowsItFirst) {
  app.LoadSceneNow(kMainMenuScene);
  Frames(2);
  EXPECT_EQ(ads.mediation().Showing(), nullptr) << "nothing has loaded yet";
  // Gives the advert time to load. The second opening of the scene then finds it ready, where the
  // first found nothing.
  RunReal(1.6);
  app.LoadSceneNow(kMainMenuScene);  // back from a fight
  Frames(2);
  const sdk::Presentation* shown = ads.mediation().Showing();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->format, sdk::AdFormat::Interstitial);
  EXPECT_TRUE(app.suspended()) << "the menu waits under the advert";
  EXPECT_TRUE(DismissAdverts());
  EXPECT_FALSE(app.suspended());
}

TEST_F(Menu, TheMenuButtonsOpenWhatTheySay) {
  Open();
  Tap(*menu->BtnSetting);
  EXPECT_TRUE(menu->panelSetting->gameObject().activeSelf());
  // Back returns true when it closed something and false when no screen was open, and it closes
  // one screen per call.
  EXPECT_TRUE(menu->Back()) << "Back closes the top screen";
  EXPECT_FALSE(menu->panelSetting->gameObject().activeSelf());
  Tap(*menu->BtnSelectMap);
  EXPECT_TRUE(menu->panelSelectMap->gameObject().activeSelf());
  EXPECT_TRUE(menu->Back());
  Tap(*menu->BtnSkins);
  EXPECT_TRUE(menu->Back());
  EXPECT_FALSE(menu->SkinsUI->activeSelf());
  EXPECT_FALSE(menu->Back()) << "nothing left to close";
  Tap(*menu->BtnSetting);
  RunReal(0.3);
  input.InjectKey(engine::Key::Escape, true);  // a phone's Back comes in as Escape
  // The frame between press and release lets the menu see the key go down. The release afterwards
  // keeps Escape from staying held for the rest of the test.
  Frames(1);
  input.InjectKey(engine::Key::Escape, false);
  EXPECT_FALSE(menu->panelSetting->gameObject().activeSelf());
  RunReal(1);  // the Fight button pops back in; the interstitial has loaded meanwhile
  Tap(*menu->BtnFight);
  if (ads.mediation().Showing()) ads.mediation().Close();  // an interstitial may come first
  Frames(2);
  EXPECT_TRUE(fightOpened);
}

}  // namespace
}  // namespace inkblade
