/*
 * Shows the levels as buttons and starts the fight for the one pressed. Opening the map selects
 * the highest unlocked level, then turns to its page after a short delay. A press goes from
 * LevelView to PanelSelectMap through the SelectLevel event, and the chosen number is stored under
 * CurrentLevel before the scene loads.
 */
#include "game/ui/PanelSelectMap.h"

#include <string>

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/App.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/FirebaseInit.h"
#include "game/ads/KvManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extension.h"
#include "game/core/KeySave.h"
#include "game/ui/UiCalls.h"

namespace inkblade {

using namespace uicalls;

// ---- LevelView ----

void LevelView::OnStart() {
  // The event makes the panel select this level again; isArrowMove keeps that second call from
  // adding another tween.
  Wire(btnLevel, [this] {
    SelectThisLevel();
    PostEventSelect();
  });
  SetupLevelView();
}

void LevelView::SetupLevelView() {
  SetActive(starGroup, false);
  if (txtLevelNum) txtLevelNum->text = std::to_string(levelNum);
  // With 7 unlocked, level 6 shows as passed, 7 as current and 8 as locked; a boss at 7 or below
  // is simply open.
  const int u = app().prefs().GetInt(KeySave::CurrentLevelUnlocked, 0);
  bool open = true;
  if (isLevelBoss) {
    SetActive(txtLevelNum, false);
    open = levelNum <= u;
    spriteShown_ = open ? kBossOpen : kBossLocked;
  } else if (levelNum < u) {
    spriteShown_ = kPassed;
  } else if (levelNum == u) {
    spriteShown_ = kCurrent;
  } else {
    spriteShown_ = kLocked;
    open = false;
  }
  // spriteShown_ is already set, so spriteShown() answers even without a button.
  if (!btnLevel) return;
  btnLevel->interactable = open;
  if (auto* face = btnLevel->gameObject().GetComponent<engine::Image>()) {
    face->sprite = spriteLevel[static_cast<size_t>(spriteShown_)].sprite;
    face->color = spriteLevel[static_cast<size_t>(spriteShown_)].color;
  }
}

void LevelView::SelectThisLevel() {
  isSelected = true;
  OnOffArrow(true);
  app().prefs().SetInt(KeySave::CurrentLevel, levelNum);
  app().prefs().Flush();
}

void LevelView::UnSelect() {
  isSelected = false;
  OnOffArrow(false);
}

void LevelView::OnOffArrow(bool isOn) {
  if (!imgArrow) return;
  imgArrow->SetActive(isOn);
  if (isOn && !isArrowMove) {
    isArrowMove = true;
    // Real time: the map bounces whatever the game's clock says.
    engine::TweenLocalMove(imgArrow->transform(), kArrowTop, 0.6f)
        .SetEase(engine::Ease::OutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(engine::TweenUpdate::Real);
  } else if (!isOn) {
    isArrowMove = false;
    // The tween goes first, or it would move the arrow off its rest position again.
    engine::KillTweens(imgArrow->transform());
    if (auto* rect = imgArrow->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(kArrowRest);
  }
}

void LevelView::OnOffStar(bool isOn) { SetActive(starGroup, isOn); }

void LevelView::PostEventSelect() { EventDispatcherExtension::PostEvent<EventID::SelectLevel>(*this, levelNum); }

// ---- PanelSelectMap ----

int PanelSelectMap::MapOf(int levelUnlocked) {
  // 10 and below give map 1, 11 to 20 map 2: level 20 is (20 - 1) / 10 + 1 = 2, where the - 1
  // keeps a map's last level on its own page. Above 60 gives 0.
  if (levelUnlocked > 6 * kLevelsPerMap) return 0;
  if (levelUnlocked <= kLevelsPerMap) return 1;
  return (levelUnlocked - 1) / kLevelsPerMap + 1;
}

void PanelSelectMap::OnStart() {
  Wire(btnBack, [this] { CloseSelectLevel(); });
  Wire(btnInfo, [this] { ShowInfo(); });
  EventDispatcherExtension::RegisterListener<EventID::SelectLevel>(*this, [this](int level) { SelectLevel(level); });
}

LevelView* PanelSelectMap::Entry(int level) const {
  if (level < 1 || level > static_cast<int>(levelViewList.size())) return nullptr;
  return levelViewList[static_cast<size_t>(level - 1)].Get();
}

void PanelSelectMap::UnSelectAllBut(int level) {
  // Compares list positions, not levelNum, so the list must be in level order from 1.
  for (size_t i = 0; i < levelViewList.size(); ++i)
    if (LevelView* v = levelViewList[i].Get(); v && static_cast<int>(i) + 1 != level) v->UnSelect();
}

void PanelSelectMap::SetupPanel() {
  // Opening the map also stores this level as the current one, replacing an earlier choice.
  const int lv = app().prefs().GetInt(KeySave::CurrentLevelUnlocked, 0);
  // A value outside the buttons (a damaged store) selects nothing; the fight keeps its level.
  if (LevelView* v = Entry(lv)) v->SelectThisLevel();
  UnSelectAllBut(lv);
  Extension::StartDelayAction(*this, kPagePickDelay, true, [this, lv] {
    const int m = MapOf(lv);
    if (m == 0) return;
    SetupLockMap(m);
    if (magneticScrollRect) magneticScrollRect->GoToPage(m - 1);
  });
}

void PanelSelectMap::SetupLockMap(int mapUnlocked) {
  // Map 1 has no lock, so LockMaps[i] covers map i + 2. With map 3 unlocked, locks 0 and 1 go off
  // and lock 2, over map 4, stays on.
  if (mapUnlocked < 2) return;
  for (size_t i = 0; i < LockMaps.size(); ++i) SetActive(LockMaps[i], static_cast<int>(i) > mapUnlocked - 2);
}

void PanelSelectMap::SelectLevel(int level) {
  if (LevelView* v = Entry(level)) v->SelectThisLevel();
  // Stored here as well, for a level that has no button in the list.
  app().prefs().SetInt(KeySave::CurrentLevel, level);
  app().prefs().Flush();
  UnSelectAllBut(level);
  FightLevelSelect();
}

void PanelSelectMap::FightLevelSelect() {
  if (KvManager* ads = KvManager::instance.Get()) ads->ShowInterstitial(nullptr, nullptr);
  app().LoadScene("GameScene");
  LogClick("chooseLevel");
}

void PanelSelectMap::CloseSelectLevel() { gameObject().SetActive(false); }

}  // namespace inkblade
