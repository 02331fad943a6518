#include "game/ui/PanelLose.h"

#include <charconv>
#include <string>

#include "engine/core/App.h"
#include "game/ads/FirebaseInit.h"
#include "game/ads/KvManager.h"
#include "game/core/CoinManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/KeySave.h"
#include "game/data/GameData.h"
#include "game/sound/SoundManager.h"
#include "game/ui/UiCalls.h"

namespace inkblade {

using namespace uicalls;

std::string PriceText(float price) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, price);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(price);
}

void PanelLose::OnCreate() {
  if (GameData* data = GameData::Find(app())) {
    if (!dataPlayer) dataPlayer = &data->dataPlayer;
    if (!dataSkins) dataSkins = &data->dataSkins;
  }
}

void PanelLose::OnEnable() {
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayLoseUI();
}

void PanelLose::OnStart() {
  Wire(btnHome, [this] { GoHome(); });
  Wire(btnRetry, [this] { Retry(); });
  Wire(btnMoreGame, [this] { MoreGame(); });
  Wire(btnUpgrade, [this] { UpgradePress(); });
  SetUpPanel();
}

void PanelLose::SetUpPanel() {
  playerLevel = app().prefs().GetInt(KeySave::PlayerLevel, 1);
  const int rows = dataPlayer ? dataPlayer->Count() : 0;
  // At the last row there is nothing left to sell; a stored level past the table (a damaged
  // store) is the hero at the last row, which is how the fight plays it.
  if (playerLevel >= rows) isMaxLevel = true;
  if (isMaxLevel && rows > 0) playerLevel = rows;
  auto setText = [](const engine::Ref<engine::Text>& t, std::string s) {
    if (t) t->text = std::move(s);
  };
  // "Level" on the HUD is the stage in play: the hero's own level reads "Hero Lv".
  if (isMaxLevel) {
    setText(txtLevelPlayer, "HERO LV" + std::to_string(playerLevel));
    setText(txtLevelUpgrade, "HERO LV MAX");
    setText(txtPriceUpgrade, "MAX");
    if (btnUpgrade) btnUpgrade->interactable = false;
  } else {
    setText(txtLevelPlayer, "HERO LV " + std::to_string(playerLevel));
    setText(txtLevelUpgrade, "UPGRADE TO LV " + std::to_string(playerLevel + 1));
    // The next level's row; a damaged store past the table reads the last row.
    if (dataPlayer && rows > 0) coinUpgrade = dataPlayer->RowForLevel(playerLevel + 1).CoinUpgrade;
    setText(txtPriceUpgrade, PriceText(coinUpgrade));
  }
  bool affordable = coinUpgrade <= static_cast<float>(CoinManager::Coin());
  SetActive(gUpgradePrice, affordable);
  SetActive(gUpgradeAds, !affordable);
  if (skeletonAnimation && dataSkins && dataSkins->Count() > 0) {
    skeletonAnimation->SetSkin(dataSkins->SkinName(app().prefs().GetInt(KeySave::CurrentSkin, 0)));
    skeletonAnimation->SetSlotsToSetupPose();
  }
}

void PanelLose::UpgradePress() {
  if (isMaxLevel) return;
  if (coinUpgrade <= static_cast<float>(CoinManager::Coin())) {
    // The coins and the level they buy are flushed together, once.
    CoinManager::Charge(static_cast<int>(coinUpgrade));
    Upgrade();
    EventDispatcherExtension::PostEvent<EventID::ChangeCoinNum>(*this);
  } else if (KvManager* ads = KvManager::instance.Get()) {
    ads->ShowRewardedVideo(WhileAlive(*this, &PanelLose::Upgrade), WhileAlive(*this, &PanelLose::SetUpPanel));
  }
  LogClick("upgrade_lose");
}

void PanelLose::Upgrade() {
  if (isMaxLevel) return;  // a late video reward at the last row buys nothing
  ++playerLevel;
  app().prefs().SetInt(KeySave::PlayerLevel, playerLevel);
  app().prefs().Flush();
  EventDispatcherExtension::PostEvent<EventID::ShowEffectUpgrade>(*this);
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayDoneUpgrade();
  if (skeletonGraphic) skeletonGraphic->AddAnimation(0, kUpgradeAnimation, false, 0);
  if (skeletonAnimation) skeletonAnimation->AddAnimation(0, kUpgradeAnimation, false, 0);
  SetUpPanel();
}

void PanelLose::Retry() {
  RequestInterstitial();
  app().LoadScene("GameScene");
  LogClick("retry");
}

void PanelLose::GoHome() {
  app().LoadScene("MainMenu");
  LogClick("home_lose");
}

}  // namespace inkblade
