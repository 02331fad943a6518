// Between fights the autoplayer does what a player does in the menu: buys the upgrades its coins
// pay for, now and then a skin, then opens the map and picks the highest level it may play.
#include <exception>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/autoplay/Autoplayer.h"
#include "game/core/CoinManager.h"
#include "game/core/KeySave.h"
#include "game/data/GameData.h"

namespace inkblade {
namespace {

bool Pressable(engine::App& app, const std::string& name) {
  engine::GameObject* o = FindActive(app, name);
  auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
  return b && b->interactable;
}

// A locked skin's price is written on its lock.
bool Affordable(engine::GameObject& lock) {
  for (engine::Transform* t : lock.transform().children()) {
    auto* label = t->gameObject().name == "Price" ? t->gameObject().GetComponent<engine::Text>() : nullptr;
    if (!label) continue;
    try {
      return std::stoi(label->text) <= CoinManager::Coin();
    } catch (const std::exception&) {
      return false;
    }
  }
  return false;
}

engine::GameObject* ShownLock(engine::GameObject& skin) {
  for (engine::Transform* t : skin.transform().children())
    if (t->gameObject().name == "gImgLock" && t->gameObject().activeSelf()) return &t->gameObject();
  return nullptr;
}

// The lose panel has a Home button of the same name: look inside the panel.
engine::GameObject* FindChild(engine::GameObject& root, const std::string& name) {
  for (engine::Transform* t : root.transform().children()) {
    if (t->gameObject().name == name) return &t->gameObject();
    if (engine::GameObject* deeper = FindChild(t->gameObject(), name)) return deeper;
  }
  return nullptr;
}

// Coins enough for the next hero level, as the menu's upgrade button would show them.
bool UpgradeAffordable(engine::App& app) {
  const GameData* data = GameData::Find(app);
  if (!data) return false;
  const DataPlayer& table = data->dataPlayer;
  const int level = table.ClampLevel(app.prefs().GetInt(KeySave::PlayerLevel, 1));
  if (table.IsMaxLevel(level)) return false;
  return table.RowForLevel(level + 1).CoinUpgrade <= static_cast<float>(CoinManager::Coin());
}

}  // namespace

bool Autoplayer::GoShopping(engine::App& app) {
  if (!shopAfterWin_ || scene_ != "GameScene" || !watch_.inPlay()) return false;
  if (!UpgradeAffordable(app)) {
    shopAfterWin_ = false;
    return false;
  }
  const double now = app.time().unscaledTime;
  if (now < nextPanel_) return true;
  engine::GameObject* pause = FindActive(app, "panelPause");
  engine::GameObject* home = pause ? FindChild(*pause, "btnHome") : nullptr;
  if (pause) {
    if (home && TapObject(app, *home, Finger::Panel)) {
      engine::LogDebug("Bot: to the menu to spend the coins");
      shopAfterWin_ = false;
    }
  } else {
    Tap(app, "btnPause", Finger::Panel);
  }
  nextPanel_ = now + 0.8;
  return true;
}

bool Autoplayer::PlayMenu(engine::App& app) {
  const double now = app.time().unscaledTime;
  if (now < nextPanel_) return true;
  auto tap = [&](const std::string& name, const char* why) {
    if (!Tap(app, name, Finger::Panel)) return false;
    engine::LogDebug(std::string("Bot: menu: ") + why);
    nextPanel_ = now + 0.8;  // the next screen settles, the buttons pop in
    return true;
  };
  switch (menuStep_) {
    case MenuStep::Upgrade:
      // The coin face means the wallet pays; the video face needs an advert, which it skips.
      if (FindActive(app, "ImgByUPGRADECoin") && Pressable(app, "BtnUpgrade"))
        return tap("BtnUpgrade", "upgrade"), true;
      menuStep_ =
          menuVisits_ % 3 == 1 ? MenuStep::OpenSkins : MenuStep::OpenMap;  // a look at the skins every third visit
      return true;
    case MenuStep::OpenSkins:
      menuStep_ = tap("BtnSkins", "skins") ? MenuStep::ChooseSkin : MenuStep::OpenMap;
      return true;
    case MenuStep::ChooseSkin:
      for (int i = 0; engine::GameObject* skin = FindActive(app, "Skin" + std::to_string(i)); ++i) {
        engine::GameObject* lock = ShownLock(*skin);
        if (!lock || !Affordable(*lock)) continue;  // owned, or dearer than the wallet
        menuStep_ = MenuStep::BuySkin;
        return tap(skin->name, "try on a skin"), true;
      }
      menuStep_ = MenuStep::CloseSkins;
      return true;
    case MenuStep::BuySkin:
      if (FindActive(app, "ImgByBUYCoin")) tap("BtnBuySkins", "buy the skin");
      menuStep_ = MenuStep::CloseSkins;
      return true;
    case MenuStep::CloseSkins:
      tap("BtnCloseSkins", "close the skins");
      menuStep_ = MenuStep::OpenMap;
      return true;
    case MenuStep::OpenMap:
      if (tap("BtnSelectMap", "open the map")) menuStep_ = MenuStep::PickLevel;
      nextPanel_ = now + 1.2;  // the map picks its page half a second after opening
      return true;
    case MenuStep::PickLevel: {
      const int level = app.prefs().GetInt(KeySave::CurrentLevelUnlocked, 1);
      if (tap("Level" + std::to_string(level), "play the highest level")) {
        menuStep_ = MenuStep::Done;
      } else if (++menuTries_ > 3) {  // out of reach: back to the menu's Fight
        tap("btnBack", "close the map");
        menuStep_ = MenuStep::Fight;
      }
      return true;
    }
    case MenuStep::Fight:
      if (tap("BtnFight", "fight")) menuStep_ = MenuStep::Done;
      return true;
    case MenuStep::Done:  // the fight opens at the end of the frame
      return true;
  }
  return true;
}

}  // namespace inkblade
