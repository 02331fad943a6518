#include <gtest/gtest.h>

#include "game/core/FightFeel.h"
#include "support/HudFixture.h"

namespace inkblade::test {
namespace {

class FightFeelTest : public HudFixture {
 protected:
  FightFeel& feel() { return FightFeel::Of(); }
  float scale() { return app.time().timeScale; }
  static Blow Heavy() { return {{}, 14, true, false}; }
  static Blow Light() { return {{}, 10, false, false}; }
};

// Game time is held for the blow's frames, then given back in full.
TEST_F(FightFeelTest, HitStopHoldsGameTimeForItsFramesThenGivesItBack) {
  Frames(1);
  const double before = app.time().time;
  feel().ReportBlow(Heavy());
  EXPECT_EQ(scale(), FightFeel::kStopScale);
  int held = 0;
  while (scale() != 1.0f && held < 100) {
    Frames(1);
    ++held;
  }
  EXPECT_EQ(held, FightFeel::kHeavyStopFrames);
  EXPECT_LT(app.time().time - before, FightFeel::kHeavyStopFrames * kFrame * 0.1);
  // A second blow inside the stop stretches it to the longer of the two, never stacks them.
  feel().ReportBlow(Light());
  Frames(1);
  feel().ReportBlow(Blow{{}, 30, false, true});
  held = 0;
  while (scale() != 1.0f && held < 100) {
    Frames(1);
    ++held;
  }
  EXPECT_EQ(held, FightFeel::kFinishStopFrames);
}

// No blow holds the game under a result panel or the pause; a stop already running ends as
// the panel opens, and never writes over the pause's stopped clock. `scaleUnder` is the time
// scale the panel itself leaves.
class NoHitStopTest : public FightFeelTest {
 protected:
  template <class Open>
  void CheckUnder(Open open, float scaleUnder) {
    Frames(1);
    feel().ReportBlow(Heavy());
    ASSERT_TRUE(feel().hitStopping());
    open(*hud);
    Frames(1);
    EXPECT_FALSE(feel().hitStopping());
    EXPECT_EQ(scale(), scaleUnder);
    for (int i = 0; i < 10; ++i) {
      feel().ReportBlow(Heavy());
      EXPECT_FALSE(feel().hitStopping());
      EXPECT_EQ(scale(), scaleUnder);
      Frames(1);
    }
    EXPECT_EQ(scale(), scaleUnder);
  }
};

TEST_F(NoHitStopTest, UnderTheWinPanel) {
  CheckUnder([](CanvasGamePlay& h) { h.ShowWin(); }, 1.0f);
}
TEST_F(NoHitStopTest, UnderTheLosePanel) {
  CheckUnder([](CanvasGamePlay& h) { h.ShowLose(); }, 1.0f);
}
TEST_F(NoHitStopTest, UnderTheRevivalPanel) {
  CheckUnder([](CanvasGamePlay& h) { h.ShowRevival(); }, 1.0f);
}
TEST_F(NoHitStopTest, UnderThePause) {
  CheckUnder([](CanvasGamePlay& h) { h.PausePress(); }, 0.0f);
}

// Paused by anyone else (the clock at 0, or a slow motion of its own): the blow is refused.
TEST_F(FightFeelTest, APausedOrRescaledClockRefusesTheStop) {
  for (float other : {0.0f, 0.5f}) {
    app.time().timeScale = other;
    EXPECT_FALSE(feel().RequestHitStop(4));
    Frames(3);
    EXPECT_EQ(scale(), other);
  }
}

// Blows inside the window chain into "N HITS" on the HUD; the chain breaks after the window.
TEST_F(FightFeelTest, ComboCounterCountsTheChainAndGoesWhenItBreaks) {
  auto* combo = NamedComponent<ComboCounter>("ComboCounter");
  ASSERT_NE(combo, nullptr);
  Frames(1);
  feel().ReportBlow(Light());
  Frames(10);
  EXPECT_FALSE(combo->txtCombo->gameObject().activeSelf());  // one blow is no chain
  feel().ReportBlow(Light());
  Frames(10);
  feel().ReportBlow(Heavy());
  Frames(2);
  EXPECT_TRUE(combo->txtCombo->gameObject().activeSelf());
  EXPECT_EQ(combo->txtCombo->text, "3 HITS");
  RunReal(FightFeel::kComboWindow + 0.2);
  EXPECT_FALSE(combo->txtCombo->gameObject().activeSelf());
  feel().ReportBlow(Light());
  EXPECT_EQ(feel().combo(), 1);
}

}  // namespace
}  // namespace inkblade::test
