// A pad in the menu and in the fight reaches the same actions as the touch buttons.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/ui/MenuFocus.h"
#include "game/ui/PanelPause.h"
#include "game/ui/PanelSelectMap.h"
#include "game/ui/PanelSetting.h"
#include "support/HudFixture.h"
#include "support/MenuFixture.h"

namespace inkblade {
namespace {

class PadMenu : public test::MenuFixture {
 protected:
  // The frame between press and release lets the game see the button down, and the second frame
  // lets it see the button up, so each call counts as one full press.
  void Press(engine::PadButton b) {
    input.InjectPad(b, true);
    Frames(1);
    input.InjectPad(b, false);
    Frames(1);
  }
};

TEST_F(PadMenu, TheDpadMovesAVisibleFocusAndSouthPressesIt) {
  Open();
  // Gives the menu's buttons time to finish popping in before the pad is used.
  RunReal(1);
  auto* focus = app.FindObjectOfType<MenuFocus>();
  ASSERT_NE(focus, nullptr);
  EXPECT_FALSE(focus->ring->gameObject().activeSelf()) << "no ring before a pad or key is used";
  // The first press only brings up the ring on the starting button. Moving begins with the second.
  Press(engine::PadButton::DpadDown);
  ASSERT_NE(focus->focused(), nullptr);
  EXPECT_TRUE(focus->ring->gameObject().activeSelf());
  EXPECT_EQ(focus->focused(), menu->BtnSetting.Get()) << "the top-left button first";
  // Down the right-hand side: the upgrade, then the map.
  Press(engine::PadButton::DpadDown);
  EXPECT_EQ(focus->focused(), menu->BtnUpgrade.Get());
  Press(engine::PadButton::DpadDown);
  EXPECT_EQ(focus->focused(), menu->BtnSelectMap.Get());
  Press(engine::PadButton::DpadRight);  // nothing further that way
  EXPECT_EQ(focus->focused(), menu->BtnSelectMap.Get());
  Press(engine::PadButton::South);
  EXPECT_TRUE(menu->panelSelectMap->gameObject().activeSelf());
  Press(engine::PadButton::East);  // back
  EXPECT_FALSE(menu->panelSelectMap->gameObject().activeSelf());
  RunReal(1);  // the menu's buttons pop back in
  Press(engine::PadButton::DpadLeft);
  EXPECT_EQ(focus->focused(), menu->BtnFight.Get());
  Press(engine::PadButton::South);
  // Fight may put an ad in front. Closing it lets the fight open, and without an ad the step is
  // skipped.
  if (ads.mediation().Showing()) ads.mediation().Close();
  Frames(2);
  EXPECT_TRUE(fightOpened);
}

TEST_F(PadMenu, TheFocusStaysOnTheScreenOnTop) {
  Open();
  RunReal(1);
  Tap(*menu->BtnSetting);
  RunReal(0.5);
  auto* focus = app.FindObjectOfType<MenuFocus>();
  // Six moves to the right give the focus ample chance to leave the panel for the menu's buttons
  // behind it, if it were able to.
  for (int i = 0; i < 6; ++i) Press(engine::PadButton::DpadRight);
  ASSERT_NE(focus->focused(), nullptr);
  EXPECT_TRUE(focus->focused()->transform().IsChildOf(menu->panelSetting->transform()));
}

class PadFight : public test::HudFixture {
 protected:
  // Added while the fixture is built, so pad input is in place before a test body runs its first
  // frame.
  engine::Input& input = app.AddSubsystem<engine::Input>();
  void Press(engine::PadButton b) {
    input.InjectPad(b, true);
    Frames(1);
    input.InjectPad(b, false);
    Frames(1);
  }
};

TEST_F(PadFight, StartPausesAndBackContinues) {
  Post<EventID::StartLevel>();
  Frames(1);
  Press(engine::PadButton::Start);
  EXPECT_TRUE(hud->panelPause->gameObject().activeSelf());
  EXPECT_EQ(app.time().timeScale, 0);
  // Game time stands still at this point, so the back button has to work without it.
  Press(engine::PadButton::East);
  EXPECT_FALSE(hud->panelPause->gameObject().activeSelf());
  EXPECT_EQ(app.time().timeScale, 1);
}

}  // namespace
}  // namespace inkblade
