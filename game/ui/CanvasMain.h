#pragma once
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataPlayer.h"
#include "game/data/DataSkins.h"

namespace inkblade {

class PanelSetting;
class PanelSelectMap;
class UiParticleEffect;

// One skin's button in the skins panel: a lock while the skin is not owned, a frame while it is
// on display.
class Skin : public engine::Component {
 public:
  int skinNum = 0;
  engine::Ref<engine::Button> btnChooseSkin;
  engine::Ref<engine::GameObject> gImgLock, gImgChoose;
  bool isChoose = false;
  float price = 0;

  void OnStart() override;
  void ChooseSkin();
  void UnChooseSkin();
  void SetupButton();
  void ChooseSkinPress();
};

// The menu between fights: the hero's level and its upgrade, the skins panel, and the ways to
// the settings, the map and the fight.
class CanvasMain : public engine::Component {
 public:
  static inline const char* kUpgradeAnimation = "1_/skin free";
  static inline const char* kIdleAnimation = "1_/idle active";

  engine::Ref<engine::Button> BtnSetting, BtnAddCoin, BtnFight, BtnUpgrade, BtnSelectMap, BtnSkins, BtnBuySkins,
      BtnCloseSkins;
  engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  engine::Ref<UiParticleEffect> parUpgrade;
  engine::Ref<engine::Text> txtLevelPlayer, txtHpPlayer, txtAtkPlayer;
  engine::Ref<engine::Text> txtHpUpgrade, txtAtkUpgrade, txtLvUpgrade, txtCoinUpgrade;
  engine::Ref<engine::Text> txtLevel;
  // The App's tables (GameData) unless set; owned there.
  const DataPlayer* dataPlayer = nullptr;
  engine::Ref<PanelSetting> panelSetting;
  engine::Ref<PanelSelectMap> panelSelectMap;
  engine::Ref<engine::GameObject> ImgUpgradeByCoin, ImgUpgradeByAds;
  std::vector<engine::Ref<engine::GameObject>> ListUILayer0;
  engine::Ref<engine::GameObject> SkinsUI;
  engine::Ref<engine::GameObject> ImgPriceBuySkin, ImgAdsBuySkin;
  engine::Ref<engine::Text> txtPrice;
  std::vector<engine::Ref<engine::GameObject>> ListUILayer1;
  const DataSkins* dataSkins = nullptr;
  std::vector<engine::Ref<Skin>> listSkins;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  // Escape or a phone's Back: closes the settings, the map or the skins panel, the top one first.
  bool Back();
  void LoadDataPlayer();
  void UpdateUI();
  void UpgradePress();
  void UpgradeAccept();
  void SkinsPress();
  void ChooseSkin(int skinNum);
  void ChangeSkinUI(int skinNum);
  void SetupPanelSkins();
  void BuySkinsPress();
  void BuySkinSuccess();
  void CloseSkinsPress();
  void FightPress();
  void SettingPress();
  void SelectMapPress();
  void AddCoinPress() {}
  void ShowInter();
  void ShowFirstAdsOpenApp();
  void ShowBannerMainMenu();
  static void OnOffUiLayer(const std::vector<engine::Ref<engine::GameObject>>& list, bool isOn);

  int level() const { return playerLevel; }
  bool maxLevel() const { return isMaxLevel; }
  float upgradePrice() const { return coinUpgrade; }
  float skinPrice() const { return coinBuySkin; }
  int skinOnDisplay() const { return currentSkinChoose; }

 private:
  // SkinsOwn as stored, made [0] (and saved) when it is missing or empty.
  std::vector<int> OwnedSkins();
  void PlayReward();

  int playerLevel = 1;
  float hp = 0, hpUpgrade = 0, atk = 0, atkUpgrade = 0;
  float coinUpgrade = 0;
  float coinBuySkin = 0;
  int currentSkinChoose = 0;
  bool isMaxLevel = false;
};

}  // namespace inkblade
