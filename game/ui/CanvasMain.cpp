/*
 * Keeps the menu's labels, buttons and hero figure in step with the stored progress, and trades
 * coins or a rewarded video for hero levels and skins. An upgrade runs from UpgradePress to
 * UpgradeAccept, which saves the new level, and on to LoadDataPlayer, which reads the store again
 * and redraws. In the skins panel a Skin button posts ChooseSkin, and the canvas answers by
 * framing that button, dressing the figure and showing the price. currentSkinChoose is the skin on
 * display and may be one the player does not own, while the stored CurrentSkin changes only to an
 * owned one.
 */
#include "game/ui/CanvasMain.h"

#include <algorithm>
#include <string>

#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/FirebaseInit.h"
#include "game/ads/KvManager.h"
#include "game/core/CoinManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/KeySave.h"
#include "game/core/PlayerPrefsX.h"
#include "game/data/GameData.h"
#include "game/sound/MusicManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/PanelLose.h"
#include "game/ui/PanelSelectMap.h"
#include "game/ui/PanelSetting.h"
#include "game/ui/UiCalls.h"
#include "game/ui/UiParticleEffect.h"

namespace inkblade {

using namespace uicalls;

namespace {
bool Owns(const std::vector<int>& owned, int skin) {
  return std::find(owned.begin(), owned.end(), skin) != owned.end();
}
void SetText(const engine::Ref<engine::Text>& t, std::string s) {
  if (t) t->text = std::move(s);
}
}  // namespace

// ---- Skin ----

void Skin::OnStart() {
  Wire(btnChooseSkin, [this] {
    // Frames this button first; the event posted next lets the canvas take the frame off the
    // others.
    ChooseSkin();
    ChooseSkinPress();
  });
}

void Skin::ChooseSkin() {
  isChoose = true;
  SetupButton();
}

void Skin::UnChooseSkin() {
  isChoose = false;
  SetupButton();
}

void Skin::SetupButton() {
  // Read from the store on each call, so a lock goes away once a purchase has been saved and
  // SetupButton runs again.
  const std::vector<int> owned = PlayerPrefsX::GetIntArray(KeySave::SkinsOwn);
  SetActive(gImgLock, !Owns(owned, skinNum));
  SetActive(gImgChoose, isChoose);
}

void Skin::ChooseSkinPress() {
  // skinNum has to equal this button's index in the canvas's listSkins, because
  // CanvasMain::ChooseSkin compares the two.
  EventDispatcherExtension::PostEvent<EventID::ChooseSkin>(*this, skinNum);
  LogClick("skinNum_" + std::to_string(skinNum));
}

// ---- CanvasMain ----

void CanvasMain::OnCreate() {
  if (GameData* data = GameData::Find(app())) {
    // A table set beforehand is kept. This has to happen before OnStart, whose LoadDataPlayer
    // needs the player table.
    if (!dataPlayer) dataPlayer = &data->dataPlayer;
    if (!dataSkins) dataSkins = &data->dataSkins;
  }
}

void CanvasMain::OnStart() {
  Wire(BtnSetting, [this] { SettingPress(); });
  Wire(BtnAddCoin, [this] { AddCoinPress(); });
  Wire(BtnFight, [this] { FightPress(); });
  Wire(BtnUpgrade, [this] { UpgradePress(); });
  Wire(BtnSelectMap, [this] { SelectMapPress(); });
  Wire(BtnSkins, [this] { SkinsPress(); });
  Wire(BtnBuySkins, [this] { BuySkinsPress(); });
  Wire(BtnCloseSkins, [this] { CloseSkinsPress(); });
  LoadDataPlayer();
  EventDispatcherExtension::RegisterListener<EventID::ChooseSkin>(*this, [this](int skin) { ChooseSkin(skin); });
  if (MusicManager* music = MusicManager::instance.Get()) music->PlayMainMusic(0.3f);
  ShowFirstAdsOpenApp();
}

void CanvasMain::OnUpdate() {
  auto* input = app().GetSubsystem<engine::Input>();
  if (input && input->GetKeyDown(engine::Key::Escape)) Back();
}

// Closes at most one panel a call and returns false when none was open; OnUpdate ignores the
// answer.
bool CanvasMain::Back() {
  auto open = [](const auto& ref) { return ref && ref->gameObject().activeSelf(); };
  if (open(panelSetting)) {
    SetActive(panelSetting, false);
  } else if (open(panelSelectMap)) {
    SetActive(panelSelectMap, false);
  } else if (SkinsUI && SkinsUI->activeSelf()) {
    // Goes through the close handler instead of just hiding the panel, so the main layer and the
    // worn skin come back as well.
    CloseSkinsPress();
  } else {
    return false;
  }
  return true;
}

void CanvasMain::ShowFirstAdsOpenApp() {
  KvManager* ads = KvManager::instance.Get();
  if (ads && ads->IsInterstitialReady()) {
    // Both callbacks lead to the banner, so it waits for the interstitial instead of being
    // requested alongside it.
    ads->ShowInterstitial(WhileAlive(*this, &CanvasMain::ShowBannerMainMenu),
                          WhileAlive(*this, &CanvasMain::ShowBannerMainMenu));
    return;
  }
  AppOpenAdManager::Instance().ShowAdIfAvailable();
  ShowBannerMainMenu();
}

void CanvasMain::ShowBannerMainMenu() {
  if (KvManager* ads = KvManager::instance.Get()) ads->ShowBanner();
}

void CanvasMain::LoadDataPlayer() {
  const int rows = dataPlayer ? dataPlayer->Count() : 0;
  // Without a table the fields keep their defaults, and the menu still draws as level 1 with zero
  // stats.
  if (rows == 0) return UpdateUI();
  // A damaged store past the table is the hero at the last row, as the fight plays it.
  playerLevel = dataPlayer->ClampLevel(app().prefs().GetInt(KeySave::PlayerLevel, 1));
  if (playerLevel == rows) isMaxLevel = true;
  const PlayerProperties& now = dataPlayer->listdataPlayer[static_cast<size_t>(playerLevel - 1)];
  hp = now.Hp;
  atk = now.Atk;
  if (!isMaxLevel) {
    // Levels count from 1 and rows from 0: at level 3 the current row is index 2 and the next is
    // index 3. The upgrade price is taken from the next row, the level being bought. The last
    // level has no next row, hence the isMaxLevel test.
    const PlayerProperties& next = dataPlayer->listdataPlayer[static_cast<size_t>(playerLevel)];
    hpUpgrade = next.Hp;
    atkUpgrade = next.Atk;
    coinUpgrade = next.CoinUpgrade;
  }
  UpdateUI();
}

void CanvasMain::UpdateUI() {
  SetText(txtLevelPlayer, "Lv " + std::to_string(playerLevel));
  SetText(txtHpPlayer, PriceText(hp));
  SetText(txtAtkPlayer, PriceText(atk));
  if (isMaxLevel) {
    for (auto* t : {&txtLvUpgrade, &txtHpUpgrade, &txtAtkUpgrade, &txtCoinUpgrade}) SetText(*t, "Max");
    if (BtnUpgrade) BtnUpgrade->interactable = false;
  } else {
    SetText(txtLvUpgrade, "Lv " + std::to_string(playerLevel + 1));
    SetText(txtHpUpgrade, PriceText(hpUpgrade));
    SetText(txtAtkUpgrade, PriceText(atkUpgrade));
    SetText(txtCoinUpgrade, PriceText(coinUpgrade));
  }
  SetText(txtLevel, "Level " + std::to_string(app().prefs().GetInt(KeySave::CurrentLevelUnlocked, 1)));
  // The same test as in UpgradePress, so the image tells how a press will be paid. Holding exactly
  // the price is enough: 500 coins against 500 shows the coin image.
  const bool byCoin = coinUpgrade <= static_cast<float>(CoinManager::Coin());
  SetActive(ImgUpgradeByCoin, byCoin);
  SetActive(ImgUpgradeByAds, !byCoin);
  // Every redraw returns the display to the stored skin, dropping an unowned one that was being
  // looked at.
  currentSkinChoose = app().prefs().GetInt(KeySave::CurrentSkin, 0);
  ChangeSkinUI(currentSkinChoose);
}

void CanvasMain::UpgradePress() {
  if (isMaxLevel) return;  // the button is off at the last row; a keyboard press changes nothing either
  if (coinUpgrade <= static_cast<float>(CoinManager::Coin())) {
    // The coins and the level they buy are flushed together, once (UpgradeAccept flushes).
    CoinManager::Charge(static_cast<int>(coinUpgrade));
    // Posted after the charge, so a listener that reads the balance gets the reduced one.
    EventDispatcherExtension::PostEvent<EventID::ChangeCoinNum>(*this);
    UpgradeAccept();
    LoadDataPlayer();
    LogClick("upgrade_main");
  } else if (KvManager* ads = KvManager::instance.Get()) {
    // The video path charges no coins: one callback grants the level, the other just reloads and
    // redraws.
    ads->ShowRewardedVideo(WhileAlive(*this, &CanvasMain::UpgradeAccept),
                           WhileAlive(*this, &CanvasMain::LoadDataPlayer));
  }
}

void CanvasMain::UpgradeAccept() {
  if (isMaxLevel) return;  // a late video reward at the last row buys nothing
  ++playerLevel;
  // Saved before LoadDataPlayer below, which takes the level from the store and would otherwise
  // undo the increment.
  app().prefs().SetInt(KeySave::PlayerLevel, playerLevel);
  app().prefs().Flush();
  PlayReward();
  LoadDataPlayer();
}

void CanvasMain::PlayReward() {
  if (parUpgrade) {
    parUpgrade->gameObject().SetActive(true);
    parUpgrade->Restart();
  }
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayDoneUpgrade();
  if (skeletonGraphic) {
    skeletonGraphic->SetAnimation(0, kUpgradeAnimation, false);
    // Queued behind the upgrade animation, which plays once, so the hero goes back to a looping
    // idle.
    skeletonGraphic->AddAnimation(0, kIdleAnimation, true, 1);
  }
  if (skeletonAnimation) {
    skeletonAnimation->SetAnimation(0, kUpgradeAnimation, false);
    skeletonAnimation->AddAnimation(0, kIdleAnimation, true, 1);
  }
}

void CanvasMain::SkinsPress() {
  OnOffUiLayer(ListUILayer0, false);
  SetActive(SkinsUI, true);
  // The panel opens on the skin being worn, with its frame, price and figure set by ChooseSkin.
  currentSkinChoose = app().prefs().GetInt(KeySave::CurrentSkin, 0);
  ChooseSkin(currentSkinChoose);
  SetupPanelSkins();
  LogClick("skins");
}

void CanvasMain::ChooseSkin(int skinNum) {
  for (size_t i = 0; i < listSkins.size(); ++i) {
    Skin* skin = listSkins[i].Get();
    if (!skin) continue;
    // The list index serves as the skin number. A number outside the list clears every frame and
    // leaves the figure, the price and currentSkinChoose as they were.
    if (static_cast<int>(i) != skinNum) {
      skin->UnChooseSkin();
      continue;
    }
    skin->ChooseSkin();
    // Has to be set before ChangeSkinUI, which tests ownership against this field and not against
    // its argument.
    currentSkinChoose = skinNum;
    ChangeSkinUI(skinNum);
    SetText(txtPrice, PriceText(skin->price));
    coinBuySkin = skin->price;
    const bool byCoin = skin->price <= static_cast<float>(CoinManager::Coin());
    SetActive(ImgPriceBuySkin, byCoin);
    SetActive(ImgAdsBuySkin, !byCoin);
  }
}

std::vector<int> CanvasMain::OwnedSkins() {
  std::vector<int> owned = PlayerPrefsX::GetIntArray(KeySave::SkinsOwn);
  if (owned.empty()) {
    owned = {0};
    PlayerPrefsX::SetIntArray(KeySave::SkinsOwn, owned);  // flushes
  }
  return owned;
}

void CanvasMain::ChangeSkinUI(int skinNum) {
  // Going through OwnedSkins makes skin 0 count as owned on a fresh store.
  const std::vector<int> owned = OwnedSkins();
  if (dataSkins && dataSkins->Count() > 0) {
    const std::string& name = dataSkins->SkinName(skinNum);
    if (skeletonGraphic) {
      skeletonGraphic->SetSkin(name);
      // A new skin alone can leave slots showing the old attachments; resetting them to the setup
      // pose brings in the new ones.
      skeletonGraphic->SetSlotsToSetupPose();
    }
    if (skeletonAnimation) {
      skeletonAnimation->SetSkin(name);
      skeletonAnimation->SetSlotsToSetupPose();
    }
  }
  const bool own = Owns(owned, currentSkinChoose);
  // The buy button and ListUILayer1 take turns: one shows for a skin not owned, the other for an
  // owned one.
  SetActive(BtnBuySkins, !own);
  OnOffUiLayer(ListUILayer1, own);
  if (own) {
    // Choosing an owned skin wears it.
    app().prefs().SetInt(KeySave::CurrentSkin, currentSkinChoose);
    app().prefs().Flush();
  }
}

void CanvasMain::SetupPanelSkins() {
  for (const auto& skin : listSkins)
    if (skin) skin->SetupButton();
}

void CanvasMain::BuySkinsPress() {
  if (coinBuySkin <= static_cast<float>(CoinManager::Coin())) {
    // Paid and owned in one flush: BuySkinSuccess stores the list, which flushes the payment too.
    CoinManager::Charge(static_cast<int>(coinBuySkin));
    EventDispatcherExtension::PostEvent<EventID::ChangeCoinNum>(*this);
    BuySkinSuccess();
    SetupPanelSkins();
    LogClick("buySkin");
  } else if (KvManager* ads = KvManager::instance.Get()) {
    ads->ShowRewardedVideo(WhileAlive(*this, &CanvasMain::BuySkinSuccess),
                           WhileAlive(*this, &CanvasMain::SetupPanelSkins));
  }
}

void CanvasMain::BuySkinSuccess() {
  std::vector<int> owned = PlayerPrefsX::GetIntArray(KeySave::SkinsOwn);
  // An empty list stands for owning skin 0, so buying skin 3 on a fresh store saves [0, 3] and not
  // just [3].
  if (owned.empty()) owned = {0};
  // A skin already in the list is not added twice.
  if (!Owns(owned, currentSkinChoose)) owned.push_back(currentSkinChoose);
  std::sort(owned.begin(), owned.end());
  PlayerPrefsX::SetIntArray(KeySave::SkinsOwn, owned);
  PlayReward();
  // Has to follow the save: it reads the list again, finds the skin owned and stores it as
  // CurrentSkin, so a bought skin is worn at once.
  ChangeSkinUI(currentSkinChoose);
  SetupPanelSkins();
}

void CanvasMain::CloseSkinsPress() {
  OnOffUiLayer(ListUILayer0, true);
  SetActive(SkinsUI, false);
  SetActive(BtnBuySkins, false);
  OnOffUiLayer(ListUILayer1, false);
  // Browsing may have left an unowned skin on the figure; the stored number puts the worn one
  // back.
  currentSkinChoose = app().prefs().GetInt(KeySave::CurrentSkin, 0);
  ChangeSkinUI(currentSkinChoose);
}

void CanvasMain::FightPress() {
  // No callbacks are passed, so the scene load is requested without waiting for the advert to
  // finish.
  ShowInter();
  app().LoadScene("GameScene");
  LogClick("fight");
}

void CanvasMain::SettingPress() {
  SetActive(panelSetting, true);
  LogClick("setting");
}

void CanvasMain::SelectMapPress() {
  SetActive(panelSelectMap, true);
  LogClick("selectMap");
}

void CanvasMain::ShowInter() {
  if (KvManager* ads = KvManager::instance.Get()) ads->ShowInterstitial(nullptr, nullptr);
}

void CanvasMain::OnOffUiLayer(const std::vector<engine::Ref<engine::GameObject>>& list, bool isOn) {
  for (const auto& o : list) SetActive(o, isOn);
}

}  // namespace inkblade
