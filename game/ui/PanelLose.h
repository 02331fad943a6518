#pragma once
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataPlayer.h"
#include "game/data/DataSkins.h"

namespace inkblade {

// The defeat panel: the hero's level and an upgrade, paid with coins or a video, then Retry or
// Home.
class PanelLose : public engine::Component {
 public:
  static inline const char* kUpgradeAnimation = "1_/skin free";

  // The App's tables (GameData) unless set; owned there.
  const DataPlayer* dataPlayer = nullptr;
  const DataSkins* dataSkins = nullptr;
  engine::Ref<engine::Button> btnHome, btnRetry, btnMoreGame, btnUpgrade;
  engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  engine::Ref<engine::Text> txtLevelPlayer, txtLevelUpgrade, txtPriceUpgrade;
  engine::Ref<engine::GameObject> gUpgradePrice, gUpgradeAds;

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void SetUpPanel();
  void UpgradePress();
  void Upgrade();
  void Retry();
  void GoHome();
  void MoreGame() {}

  float price() const { return coinUpgrade; }
  bool maxLevel() const { return isMaxLevel; }

 private:
  int playerLevel = 1;
  float coinUpgrade = 0;
  bool isMaxLevel = false;
};

// A price as the panel writes it: shortest decimal form, no point for a whole number.
std::string PriceText(float price);

}  // namespace inkblade
