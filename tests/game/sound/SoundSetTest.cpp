/*
 * Renders the game's sound recipes and measures the samples for length, peak, loudness and a clean
 * loop seam. One test also binds both managers to the game's bank and checks that the clips they
 * name can be found there. Effects and loops are levelled by family before they are measured,
 * while the music pieces are mostly judged from their recipes without rendering. The last test
 * compares a bank that keeps only lengths with one that renders.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "engine/core/App.h"
#include "game/sound/AudioServices.h"
#include "game/sound/MusicManager.h"
#include "game/sound/SoundBank.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundSet.h"

namespace inkblade {
namespace {

// Turns an amplitude into decibels: 1 gives 0 and 0.5 gives about -6. Silence gives minus
// infinity, which fails the family loudness check below.
float Db(float v) { return 20.0f * std::log10(v); }

// Pools the three groups so that effects of one family are compared with each other even when they
// come from different groups.
std::vector<EffectDef> AllEffects() {
  std::vector<EffectDef> all;
  for (auto* group : {&UiEffects, &HeroEffects, &EnemyEffects})
    for (EffectDef& e : (*group)()) all.push_back(std::move(e));
  return all;
}

TEST(SoundSet, EveryClipTheManagersNameIsInTheBank) {
  engine::App app;
  auto bank = MakeGameSoundBank();
  auto* sounds = app.CreateObject("s")->AddComponent<SoundManager>();
  auto* music = app.CreateObject("m")->AddComponent<MusicManager>();
  AssignClips(*sounds, bank);
  AssignClips(*music, bank);
  SoundManager& s = *sounds;
  // This list is written by hand, so a clip field added to SoundManager is checked only once it is
  // added here too.
  std::vector<const SoundClip*> fields = {&s.click,         &s.doneUpgrade,    &s.win,
                                          &s.winUI,         &s.lose,           &s.loseUI,
                                          &s.coin,          &s.coinUI,         &s.doneState,
                                          &s.wallClose,     &s.playerJump,     &s.slide,
                                          &s.run,           &s.playerJumped,   &s.playerDie,
                                          &s.playerRevival, &s.getItemWeapon,  &s.getItemHealing,
                                          &s.pig,           &s.pigDie,         &s.spider,
                                          &s.spiderDie,     &s.zombieDie,      &s.bossDie,
                                          &s.bossTitan,     &s.bossTitanBreak, &s.bossTitanRuning,
                                          &s.bossTitanDie,  &s.creeper,        &s.shotFireAcid};
  for (auto* list : {&s.sword, &s.playerAtk, &s.hit, &s.enemySpawn})
    for (const SoundClip& c : *list) fields.push_back(&c);
  // The array sizes are checked on their own because an empty array adds nothing to fields and
  // would otherwise pass unnoticed.
  EXPECT_GE(s.hit.size(), 4u);
  EXPECT_GE(s.sword.size(), 3u);
  EXPECT_GE(s.playerAtk.size(), 3u);
  EXPECT_GE(s.enemySpawn.size(), 1u);
  // Keyed by address: two fields that resolve to the same clip share one entry, which leaves the
  // map smaller than the list of fields.
  std::map<const engine::AudioClip*, int> distinct;
  for (const SoundClip* f : fields) {
    engine::ClipPtr c = f->Get();
    ASSERT_NE(c, nullptr);
    EXPECT_GT(c->length(), 0.02f) << c->name;
    ++distinct[c.get()];
  }
  EXPECT_EQ(distinct.size(), fields.size()) << "every field has a sound of its own";
  // The music is only looked up by name, not fetched.
  for (const char* m : {clip::kMenuMusic, clip::kLevelMusic, clip::kBossMusic}) EXPECT_TRUE(bank->Has(m)) << m;
}

TEST(SoundSet, EffectsPeakUnderMinusOneDbAndEachFamilySharesItsLoudness) {
  std::map<SoundFamily, std::pair<float, float>> spread;  // quietest and loudest RMS in dB
  for (const EffectDef& e : AllEffects()) {
    SCOPED_TRACE(e.recipe.name);
    engine::ClipPtr c = Level(engine::RenderSound(e.recipe), e.family);
    float peak = engine::Peak(c->samples), rms = Db(engine::Rms(c->samples));
    // A ceiling of -1 dB is an amplitude of about 0.89.
    EXPECT_LE(Db(peak), -1.0f);
    EXPECT_GT(c->length(), 0.02f);
    EXPECT_LT(c->length(), 2.5f) << "an effect, not a piece";
    // Levelled to the family's RMS, unless that would push the peak over the ceiling.
    if (peak < kEffectPeak - 1e-4f) {
      EXPECT_NEAR(rms, FamilyRmsDb(e.family), 0.05f);
    }
    // The first effect of a family sets both ends of its range and later ones widen it. With -20
    // dB and then -18.5 dB the pair is {-20, -18.5}, a spread of 1.5, which passes.
    auto it = spread.try_emplace(e.family, rms, rms).first;
    it->second = {std::min(it->second.first, rms), std::max(it->second.second, rms)};
  }
  // The slack of 2 dB leaves room for effects that the peak ceiling holds below their family's
  // level.
  for (auto& [family, range] : spread) EXPECT_LT(range.second - range.first, 2.0f) << static_cast<int>(family);
}

TEST(SoundSet, LoopsWrapWithoutAStepAndMusicRunsAtLeastThirtySeconds) {
  for (const LoopDef& l : LoopEffects()) {
    SCOPED_TRACE(l.recipe.name);
    engine::ClipPtr c = Level(engine::RenderMusic(l.recipe), l.family);
    ASSERT_EQ(c->channels, 2);
    const auto& s = c->samples;
    // Samples are interleaved, so s[0] and s[1] are the first frame and the last two entries are
    // the final one. A larger jump between them would be heard as a click each time the loop
    // wraps.
    for (size_t ch = 0; ch < 2; ++ch) EXPECT_LT(std::fabs(s[ch] - s[s.size() - 2 + ch]), 0.02f);
    EXPECT_LE(Db(engine::Peak(s)), -1.0f);
  }
  std::vector<engine::MusicRecipe> music = MusicPieces();
  ASSERT_EQ(music.size(), 3u);
  for (const engine::MusicRecipe& m : music) {
    EXPECT_GE(m.lengthSeconds(), 30.0f) << m.name;
    EXPECT_LT(m.lengthSeconds(), 40.0f) << m.name;
    for (const engine::MusicTrack& t : m.tracks) {  // each voice's pattern fills the loop exactly once or evenly
      int steps = 0;
      std::istringstream in(t.pattern);
      // Bar marks are not steps. A pattern of 16 steps fits a loop of 64 four times and leaves 0,
      // while one of 24 would leave 16 and be cut off at the wrap.
      for (std::string tok; in >> tok;) steps += tok != "|";
      EXPECT_EQ(m.steps() % steps, 0) << m.name << ": a pattern of " << steps << " steps in " << m.steps();
    }
  }
}

// Headless runs time the music by stand-ins that are never rendered: they must last exactly
// as long as the pieces.
TEST(SoundSet, MusicStandInsLastExactlyAsLongAsTheRenderedPiece) {
  auto lengths = MakeGameSoundBank();
  lengths->KeepLengthsOnly();
  engine::ClipPtr standIn = lengths->Get(clip::kLevelMusic);
  // The temporary bank is gone after this statement, and the returned pointer keeps the clip
  // alive.
  engine::ClipPtr rendered = MakeGameSoundBank()->Get(clip::kLevelMusic);
  ASSERT_NE(standIn, nullptr);
  ASSERT_NE(rendered, nullptr);
  EXPECT_FALSE(standIn->holdsSamples());
  EXPECT_TRUE(rendered->holdsSamples());
  EXPECT_EQ(standIn->frames(), rendered->frames());
  EXPECT_EQ(standIn->channels, rendered->channels);
  EXPECT_EQ(standIn->sampleRate, rendered->sampleRate);
}

}  // namespace
}  // namespace inkblade
