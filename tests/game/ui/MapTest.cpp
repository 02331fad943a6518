// The level map: which page it opens on, which maps are locked, what each button shows and
// what a tap does.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/ScrollSnap.h"
#include "game/ui/PanelSelectMap.h"
#include "support/MenuFixture.h"

namespace inkblade {
namespace {

class Map : public test::MenuFixture {
 protected:
  PanelSelectMap* map = nullptr;

  // Sets CurrentLevel to 1 before the scene opens, so any other value read later was written by
  // the map panel or by a tap. The tests add their own wait after the tap, because the panel picks
  // its page with a delay.
  void OpenMap(int unlocked) {
    app.prefs().SetInt(KeySave::CurrentLevelUnlocked, unlocked);
    app.prefs().SetInt(KeySave::CurrentLevel, 1);
    Open();
    map = menu->panelSelectMap.Get();
    ASSERT_NE(map, nullptr);
    RunReal(1);
    Tap(*menu->BtnSelectMap);
  }
  // Levels count from 1 and the list from 0, so Level(20) reads index 19. With at(), a number
  // outside 1 to 60 throws instead of reading past the list.
  LevelView& Level(int n) { return *map->levelViewList.at(static_cast<size_t>(n - 1)); }
  // One entry per lock overlay, true while the overlay is on. The first map has no overlay, so
  // entry 0 belongs to the second map.
  std::vector<bool> Locks() const {
    std::vector<bool> shown;
    for (const auto& l : map->LockMaps) shown.push_back(l->activeSelf());
    return shown;
  }
};

TEST_F(Map, SixtyLevelsOnSixPages) {
  OpenMap(1);
  ASSERT_EQ(map->levelViewList.size(), 60u);
  EXPECT_EQ(map->magneticScrollRect->pageCount(), 6);
  EXPECT_EQ(map->LockMaps.size(), 5u);
  for (int i = 1; i <= 60; ++i) EXPECT_EQ(Level(i).levelNum, i);
}

// MapOf counts maps from 1 and the scroll view counts pages from 0: level 23 is on map 3, which is
// page 2. The cases 10, 11 and 20 sit at the edges of a map, where an off-by-one would show.
TEST_F(Map, OpensOnThePageOfTheHighestUnlockedLevel) {
  const struct {
    int unlocked, page;
  } cases[] = {{1, 0}, {10, 0}, {11, 1}, {20, 1}, {23, 2}, {31, 3}, {45, 4}, {51, 5}, {60, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE("unlocked " + std::to_string(c.unlocked));
    EXPECT_EQ(PanelSelectMap::MapOf(c.unlocked), c.page + 1);
    OpenMap(c.unlocked);
    // The two waits stand on either side of the half second: at 0.4 s the page is still 0, at 1.0
    // s it has been picked.
    RunReal(0.4);
    EXPECT_EQ(map->magneticScrollRect->currentPage(), 0) << "the page is picked half a second after opening";
    RunReal(0.6);
    EXPECT_EQ(map->magneticScrollRect->currentPage(), c.page);
    EXPECT_EQ(app.prefs().GetInt(KeySave::CurrentLevel), c.unlocked) << "opening the map selects the level";
    EXPECT_TRUE(Level(c.unlocked).imgArrow->activeSelf());
    EXPECT_TRUE(Level(c.unlocked).arrowMoving());
    // Counting over the whole list catches an arrow left on by a second button, which the check of
    // one level would miss.
    int arrows = 0;
    for (const auto& v : map->levelViewList) arrows += v->imgArrow->activeSelf() ? 1 : 0;
    EXPECT_EQ(arrows, 1);
  }
}

// Level 61 belongs to no map, so MapOf gives 0 and the panel must change nothing. Page 2 is set by
// hand because a page left at 0 would look the same as one reset to 0.
TEST_F(Map, AboveTheLastMapThePageStaysPut) {
  EXPECT_EQ(PanelSelectMap::MapOf(61), 0);
  OpenMap(61);
  map->magneticScrollRect->GoToPage(2, false);
  const std::vector<bool> before = Locks();
  RunReal(1);
  EXPECT_EQ(map->magneticScrollRect->currentPage(), 2);
  EXPECT_EQ(Locks(), before);
}

// The five overlays stand for maps 2 to 6. Level 15 lies on map 2, so only entry 0 is off; level
// 55 lies on map 6, so all are off.
TEST_F(Map, LocksCoverEveryMapPastTheReachedOne) {
  const struct {
    int unlocked;
    std::vector<bool> locks;
  } cases[] = {{1, {true, true, true, true, true}},  // as laid out: all but the first covered
               {15, {false, true, true, true, true}},
               {55, {false, false, false, false, false}}};
  for (const auto& c : cases) {
    SCOPED_TRACE("unlocked " + std::to_string(c.unlocked));
    OpenMap(c.unlocked);
    RunReal(1);
    EXPECT_EQ(Locks(), c.locks);
  }
}

TEST_F(Map, EachButtonShowsItsState) {
  OpenMap(20);  // level 20 closes the second map with a boss, and is the highest unlocked
  // This is shorter than the half second before the page is picked: the buttons have their states
  // without waiting for it.
  RunReal(0.2);
  EXPECT_EQ(Level(1).spriteShown(), LevelView::kPassed);
  EXPECT_EQ(Level(10).spriteShown(), LevelView::kBossOpen) << "a boss below the highest level";
  EXPECT_EQ(Level(20).spriteShown(), LevelView::kBossOpen) << "no separate current-boss art";
  EXPECT_FALSE(Level(20).txtLevelNum->gameObject().activeSelf()) << "a boss shows no number";
  EXPECT_EQ(Level(19).spriteShown(), LevelView::kPassed);
  EXPECT_EQ(Level(21).spriteShown(), LevelView::kLocked);
  EXPECT_EQ(Level(30).spriteShown(), LevelView::kBossLocked);
  EXPECT_FALSE(Level(21).btnLevel->interactable);
  EXPECT_TRUE(Level(20).btnLevel->interactable);
  // The art follows the state.
  EXPECT_EQ(Level(21).btnLevel->gameObject().GetComponent<engine::Image>()->color,
            Level(21).spriteLevel[LevelView::kLocked].color);
  // Compares what the button's own image holds with the state's art, so a state that is recorded
  // but not put on the button fails.
  EXPECT_EQ(Level(20).btnLevel->gameObject().GetComponent<engine::Image>()->sprite,
            Level(20).spriteLevel[LevelView::kBossOpen].sprite);
  EXPECT_FALSE(Level(1).starGroup->activeSelf());
}

// Which levels are boss levels comes from the level files, map by map.
TEST_F(Map, BossButtonsAreTheLevelsWithABoss) {
  // With only level 1 unlocked, levels 10 to 60 are flagged as bosses while still locked, so the
  // flag does not depend on progress.
  OpenMap(1);
  RunReal(0.2);
  for (int level = 1; level <= 60; ++level) EXPECT_EQ(Level(level).isLevelBoss, level % 10 == 0) << "level " << level;
}

TEST_F(Map, TheCurrentLevelHasItsOwnArt) {
  OpenMap(4);
  RunReal(0.2);
  EXPECT_EQ(Level(4).spriteShown(), LevelView::kCurrent);
  EXPECT_EQ(Level(3).spriteShown(), LevelView::kPassed);
  EXPECT_EQ(Level(5).spriteShown(), LevelView::kLocked);
}

TEST_F(Map, ATapOnAPassedLevelPlaysIt) {
  OpenMap(5);
  RunReal(1);
  Tap(Level(2));
  if (ads.mediation().Showing()) ads.mediation().Close();
  Frames(2);
  EXPECT_TRUE(fightOpened);
  // Opening the map had selected 5, so a 2 here comes from the tap.
  EXPECT_EQ(app.prefs().GetInt(KeySave::CurrentLevel), 2);
}

TEST_F(Map, ATapOnALockedLevelDoesNothing) {
  OpenMap(5);
  RunReal(1);
  Tap(Level(7));
  Frames(2);
  EXPECT_FALSE(fightOpened);
  EXPECT_EQ(app.prefs().GetInt(KeySave::CurrentLevel), 5);
  EXPECT_TRUE(Level(5).imgArrow->activeSelf()) << "the selection stays";
  EXPECT_FALSE(Level(7).imgArrow->activeSelf());
  // A level under a lock overlay is out of reach too.
  map->magneticScrollRect->GoToPage(1, false);
  // Page 1 holds levels 11 to 20, so Level(11) is on the chosen page when it is tapped, and what
  // stops the tap is not the page.
  Frames(1);
  Tap(Level(11));
  Frames(2);
  EXPECT_FALSE(fightOpened);
}

TEST_F(Map, BackClosesTheMapAndKeepsTheSelection) {
  OpenMap(3);
  RunReal(1);
  Tap(*map->btnBack);
  EXPECT_FALSE(map->gameObject().activeSelf());
  EXPECT_EQ(app.prefs().GetInt(KeySave::CurrentLevel), 3) << "the next Fight plays the highest level";
  EXPECT_FALSE(fightOpened);
}

}  // namespace
}  // namespace inkblade
