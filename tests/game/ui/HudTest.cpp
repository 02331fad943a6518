/*
 * Posts the fight's events and taps its buttons, then reads the bars, labels, panels and effects
 * of the HUD. Two clocks matter throughout: RunReal moves real time on, while game time follows
 * only as far as the time scale lets it, so a pause freezes some effects and not others. Stored
 * preferences feed the level title, the volume switches and the rating panel, so tests write them
 * before the step that reads them.
 */
#include <gtest/gtest.h>

#include "game/core/KeySave.h"
#include "support/HudFixture.h"
#include "support/SoundRig.h"

namespace inkblade {
namespace {

using test::HudFixture;

class Hud : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    // Stored before the first frame, since that frame fills in the title.
    app.prefs().SetInt(KeySave::CurrentLevel, 7);
    Frames(1);
    bar = NamedComponent<HeroHpBar>("HeroHpBar");
    stages = NamedComponent<ProcessBar>("ProcessBar");
    // A fatal failure here makes gtest skip the test body, which uses both pointers unchecked.
    ASSERT_TRUE(bar && stages);
  }
  float Fill() const { return bar->imgHpbar->fillAmount; }
  float Trail() const { return bar->imgHpbarShrink->fillAmount; }
  std::string Percent() const { return bar->txtPercent->text; }
  HeroHpBar* bar = nullptr;
  ProcessBar* stages = nullptr;
};

TEST_F(Hud, TitleShowsTheCurrentLevelAndPanelsStartClosed) {
  EXPECT_EQ(hud->txtLevel->text, "Level 7");
  for (const char* name : {"panelWin", "panelLose", "panelRevival", "panelWarning", "panelPause", "panelRate",
                           "DirectionArrow", "parFireWork", "parConfeti", "parCoin", "parUpgrade"})
    EXPECT_FALSE(Named(name)->activeSelf()) << name;
  EXPECT_EQ(Fill(), 1);
  EXPECT_EQ(Trail(), 1);
}

// The title names the level being fought, not the stored number: a fresh store has none, and
// `--level` plays another level than the stored one.
struct TitleCase {
  int stored;    // CurrentLevel in the store; 0: not stored
  int override;  // the manager's loadLevel; 0: none
  const char* title;
};
// gtest finds this through the type's namespace and prints it in place of raw bytes when a case
// fails.
void PrintTo(const TitleCase& c, std::ostream* os) { *os << "stored " << c.stored << ", override " << c.override; }

// Built on HudFixture rather than Hud, whose SetUp would already have stored level 7 and run a
// frame.
class HudTitle : public HudFixture, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(HudTitle, ShowsTheLevelInPlay) {
  const TitleCase& c = GetParam();
  // A 0 leaves the key out of the store altogether, which is how a fresh store looks.
  if (c.stored) app.prefs().SetInt(KeySave::CurrentLevel, c.stored);
  manager->loadLevel = c.override;
  Frames(1);
  EXPECT_EQ(hud->txtLevel->text, c.title);
}

// Covers nothing set, which falls back to level 1, an override alone, an override that beats the
// stored level, and a stored level alone.
INSTANTIATE_TEST_SUITE_P(Stores, HudTitle,
                         ::testing::Values(TitleCase{0, 0, "Level 1"}, TitleCase{0, 4, "Level 4"},
                                           TitleCase{2, 3, "Level 3"}, TitleCase{5, 0, "Level 5"}));

TEST_F(Hud, HitDropsTheBarAtOnceAndTheTrailFollowsAfterABeat) {
  Post<EventID::UpdateHpHero>(0.25f);
  EXPECT_FLOAT_EQ(Fill(), 0.75f);
  EXPECT_EQ(Percent(), "75%");
  // The trail still stands at full after 0.28 s, is on its way down at 0.58 s and has met the bar
  // by 0.93 s.
  RunReal(0.28);
  EXPECT_FLOAT_EQ(Trail(), 1.0f);
  RunReal(0.3);
  EXPECT_GT(Trail(), 0.75f);
  EXPECT_LT(Trail(), 1.0f);
  RunReal(0.35);
  EXPECT_FLOAT_EQ(Trail(), 0.75f);
}

TEST_F(Hud, PercentTable) {
  struct Case {
    std::vector<float> hits;
    float fill;
    const char* text;
  };
  const Case cases[] = {
      {{0.3f}, 0.7f, "70%"},                              // float noise must not show 69%
      {{0.5f}, 0.5f, "50%"},    {{0.6f, 0.6f}, 0, "0%"},  // overkill clamps at empty
      {{0.995f}, 0.005f, "0%"},                           // a sliver left still reads 0%
      {{0.4f, -1}, 1, "100%"},                            // healed or revived
      {{0.4f, 0}, 1, "100%"},                             // 0 restores as -1 does
  };
  for (const Case& c : cases) {
    // Refills the bar left by the previous case and waits until its trail has settled too.
    bar->MinusHp(-1);
    RunReal(1);
    for (float h : c.hits) {
      Post<EventID::UpdateHpHero>(h);
      // Compared by address, because by value the first of two equal hits such as {0.6, 0.6} would
      // pass for the last one. The last hit gets no wait, so the bar and text below are checked
      // right after it.
      if (&h != &c.hits.back()) RunReal(1);  // each hit's trail settles before the next
    }
    EXPECT_NEAR(Fill(), c.fill, 1e-5f);
    EXPECT_EQ(Percent(), c.text);
    RunReal(1);
    // Healing must not carry the trail past full.
    EXPECT_LE(Trail(), 1.0f);
    EXPECT_NEAR(Trail(), c.fill, 1e-5f);
  }
}

TEST_F(Hud, ProcessBarFlagsFollowTheStage) {
  // Pointers, so that the size check below can tell the current flag's look by address.
  const FlagSprite* none = &stages->flagNone;
  const FlagSprite* cur = &stages->flagCurrent;
  const FlagSprite* pass = &stages->flagPass;
  struct Case {
    int state;
    const FlagSprite* look[3];
    float fill;
  };
  // The cases run in order on one bar. The fill is (state - 1) / 2 for stages 1 to 3, so stage 2
  // gives 0.5, and states 4 and 0 keep the look that stage 3 left.
  const Case cases[] = {
      {1, {cur, none, none}, 0}, {2, {pass, cur, none}, 0.5f},
      {3, {pass, pass, cur}, 1}, {4, {pass, pass, cur}, 1},  // not a stage: unchanged
      {0, {pass, pass, cur}, 1},
  };
  EXPECT_EQ(stages->imageFlags[0]->sprite, cur->sprite);  // stage 1 from the first frame
  for (const Case& c : cases) {
    Post<EventID::NextState>(c.state);
    for (int i = 0; i < 3; ++i) {
      engine::Image& flag = *stages->imageFlags[static_cast<size_t>(i)];
      EXPECT_EQ(flag.sprite, c.look[i]->sprite) << "state " << c.state << " flag " << i;
      EXPECT_EQ(flag.color.r, c.look[i]->color.r);
      float size = c.look[i] == cur ? ProcessBar::kCurrentSize : ProcessBar::kOtherSize;
      EXPECT_FLOAT_EQ(flag.gameObject().GetComponent<engine::RectTransform>()->size().x, size);
    }
    EXPECT_FLOAT_EQ(stages->imgProcessBar->fillAmount, c.fill);
  }
}

TEST_F(Hud, CoinBarFollowsTheWallet) {
  auto* coins = NamedComponent<CoinBar>("CoinBar");
  CoinManager::SetCoin(250);
  // Changing the wallet alone does not touch the label. It is redrawn on the event.
  EXPECT_NE(coins->txtCoin->text, "250");
  Post<EventID::ChangeCoinNum>();
  EXPECT_EQ(coins->txtCoin->text, "250");
}

TEST_F(Hud, PauseFreezesGameTimeWhileRealTimeEffectsEnd) {
  Post<EventID::StartLevel>();
  Post<EventID::BossWarning>();
  Post<EventID::ShowEffectCoin>();
  auto* arrow = Named("DirectionArrow");
  EXPECT_TRUE(arrow->activeSelf());
  // One second passes on both clocks before the pause, and it counts towards the arrow's time
  // below.
  RunReal(1);
  Tap(*hud->btnPause);
  EXPECT_TRUE(hud->panelPause->gameObject().activeSelf());
  EXPECT_EQ(app.time().timeScale, 0);
  double gameTime = app.time().time;
  RunReal(4);
  EXPECT_DOUBLE_EQ(app.time().time, gameTime);
  EXPECT_FALSE(hud->parCoin->gameObject().activeSelf());  // real-time: ended at 3 s
  EXPECT_TRUE(arrow->activeSelf());                       // game time: still up
  EXPECT_TRUE(hud->panelWarning->gameObject().activeSelf());
  // The pause card grew in although the game is frozen.
  EXPECT_FLOAT_EQ(Named("panelPause")->transform().GetChild(0)->localScale().x, 1);

  auto* resume = hud->panelPause->btnContinue.Get();
  Tap(*resume);
  EXPECT_FALSE(hud->panelPause->gameObject().activeSelf());
  EXPECT_EQ(app.time().timeScale, 1);
  // The arrow lasts about 3 s of game time. One second ran before the pause and none during it, so
  // 1.9 s more makes 2.9 and it is still up, and another 0.2 s takes it past the end.
  RunReal(1.9);
  EXPECT_TRUE(arrow->activeSelf());
  RunReal(0.2);
  EXPECT_FALSE(arrow->activeSelf());
  EXPECT_FALSE(hud->panelWarning->gameObject().activeSelf());
}

TEST_F(Hud, PauseSwitchesShowAndStoreTheVolumes) {
  app.prefs().SetFloat(KeySave::MusicVolume, 0.5f);
  app.prefs().SetFloat(KeySave::SoundVolume, 0);
  // The panel takes its switches from the stored volumes as it opens: 0.5 counts as on and 0 as
  // off.
  Tap(*hud->btnPause);
  PanelPause& pause = *hud->panelPause;
  EXPECT_TRUE(pause.musicOn());
  EXPECT_FALSE(pause.sfxOn());
  EXPECT_TRUE(pause.imageOnMusic->gameObject().activeSelf());
  EXPECT_FALSE(pause.imageOffMusic->gameObject().activeSelf());
  // The button for the state already in force is disabled, so only the opposite one can be tapped.
  EXPECT_FALSE(pause.btnOnMusic->interactable);
  Frames(1);
  Tap(*pause.btnOffMusic);
  EXPECT_EQ(app.prefs().GetFloat(KeySave::MusicVolume, -1), 0);
  Tap(*pause.btnOnSFX);
  // Switching on stores full volume.
  EXPECT_EQ(app.prefs().GetFloat(KeySave::SoundVolume, -1), 1);
  EXPECT_TRUE(pause.imageOnSfx->gameObject().activeSelf());
  Tap(*pause.btnOnSFX);  // already on: the button is off
  EXPECT_TRUE(pause.sfxOn());
}

TEST_F(Hud, PauseSwitchesApplyTheVolumesToTheManagersAtOnce) {
  app.prefs().SetFloat(KeySave::MusicVolume, 1);
  app.prefs().SetFloat(KeySave::SoundVolume, 1);
  // Created after the volumes are stored, so that the managers start at 1 in the next frame and
  // each later change comes from a switch.
  test::SoundRig rig(app);
  Frames(1);
  rig.sounds->PlayRun();
  Tap(*hud->btnPause);
  PanelPause& pause = *hud->panelPause;
  Frames(1);
  Tap(*pause.btnOffSFX);
  EXPECT_FLOAT_EQ(rig.sounds->audioFX->volume(), 0);
  ASSERT_NE(rig.Voice("run"), nullptr);
  EXPECT_FLOAT_EQ(rig.Voice("run")->volume, 0) << "the footsteps already playing go quiet";
  Tap(*pause.btnOffMusic);
  // The checks look at different sources from step to step, so a switch that reached only one of a
  // manager's sources would show up.
  EXPECT_FLOAT_EQ(rig.music->audioBG[1]->volume(), 0);
  Tap(*pause.btnOnMusic);
  EXPECT_FLOAT_EQ(rig.music->audioBG[0]->volume(), 1);
  Tap(*pause.btnOnSFX);
  EXPECT_FLOAT_EQ(rig.sounds->audioFX2->volume(), 1);
}

TEST_F(Hud, EffectsAndRevivalOpenOnTheirEvents) {
  Post<EventID::ShowEffectUpgrade>();
  EXPECT_TRUE(hud->parUpgrade->gameObject().activeSelf());
  Frames(2);
  EXPECT_GT(hud->parUpgrade->particleCount(), 0);
  Post<EventID::PreRevival>();
  EXPECT_TRUE(hud->panelRevival->gameObject().activeSelf());
  // With game time stopped, only real time can end the upgrade effect, which is gone after about 3
  // s.
  app.time().timeScale = 0;
  RunReal(3.1);
  EXPECT_FALSE(hud->parUpgrade->gameObject().activeSelf());
}

TEST_F(Hud, RatingPanelOnlyForPlayersWhoHaveNotAnswered) {
  // Both 1 and 2 count as answered. They are tried before 0, because status 0 opens the panel and
  // nothing here closes it again.
  for (int status : {1, 2}) {
    app.prefs().SetInt(KeySave::RateStatus, status);
    Post<EventID::ShowRate>();
    EXPECT_FALSE(hud->panelRate->gameObject().activeSelf()) << status;
  }
  app.prefs().SetInt(KeySave::RateStatus, 0);
  Post<EventID::ShowRate>();
  EXPECT_TRUE(hud->panelRate->gameObject().activeSelf());
}

}  // namespace
}  // namespace inkblade
