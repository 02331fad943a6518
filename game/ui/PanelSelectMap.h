#pragma once
#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"

namespace inkblade {

// A level button's state art: the engine's sprites carry no colour of their own.
struct LevelSprite {
  engine::Sprite sprite;
  engine::Color color = engine::Color::White();
};

// One level's button on the map: its state art, its number, and an arrow bouncing over it
// while it is the selected level.
class LevelView : public engine::Component {
 public:
  // Indices into spriteLevel.
  enum : int { kLocked = 0, kCurrent = 1, kPassed = 2, kBossLocked = 3, kBossOpen = 4 };
  static constexpr engine::Vector2 kArrowRest{0, 70};
  static constexpr engine::Vector3 kArrowTop{0, 110, 0};

  engine::Ref<engine::Button> btnLevel;
  engine::Ref<engine::GameObject> starGroup;
  engine::Ref<engine::GameObject> imgArrow;
  int levelNum = 1;
  engine::Ref<engine::Text> txtLevelNum;
  std::array<LevelSprite, 5> spriteLevel;
  bool isSelected = false;
  bool isLevelBoss = false;

  void OnStart() override;
  void SetupLevelView();
  void SelectThisLevel();
  void UnSelect();
  void OnOffArrow(bool isOn);
  void OnOffStar(bool isOn);
  void PostEventSelect();

  int spriteShown() const { return spriteShown_; }  // -1 before the set-up
  bool arrowMoving() const { return isArrowMove; }

 private:
  bool isArrowMove = false;
  int spriteShown_ = -1;
};

// The level map: ten levels a page in a snapping scroll view, the maps past the highest
// unlocked one under a lock.
class PanelSelectMap : public engine::Component {
 public:
  static constexpr int kLevelsPerMap = 10;
  static constexpr float kPagePickDelay = 0.5f;  // real seconds after opening

  engine::Ref<engine::Button> btnBack;
  engine::Ref<engine::Button> btnInfo;
  std::vector<engine::Ref<LevelView>> levelViewList;
  engine::Ref<engine::ScrollSnap> magneticScrollRect;
  std::vector<engine::Ref<engine::GameObject>> LockMaps;

  void OnEnable() override { SetupPanel(); }
  void OnStart() override;

  void SetupPanel();
  void SetupLockMap(int mapUnlocked);
  void SelectLevel(int level);
  void FightLevelSelect();
  void CloseSelectLevel();
  void ShowInfo() {}

  // The map (1-based) that holds a highest unlocked level; 0 above the last map.
  static int MapOf(int levelUnlocked);

 private:
  LevelView* Entry(int level) const;  // none outside the list
  void UnSelectAllBut(int level);
};

}  // namespace inkblade
