/*
 * Plays effects, loops and music through the two managers and reads the result from the virtual
 * mixer, either as live voices or as logged start and stop calls. SoundFixture has already run one
 * frame and emptied the log, so a test sees only what it triggers itself. Tests that count starts
 * over several rounds empty the log again before each one. Time moves only through Run or
 * RunFrame, which is what lets clips end and loops be seen to keep going.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "SoundFixture.h"

namespace inkblade::test {
namespace {

TEST(SoundManager, MutedSoundSilencesEffectsAndLoopsWhileMusicPlaysOn) {
  SoundFixture f;
  f.sounds->PlayRun();
  f.music->PlayGameMusic(false);
  f.Run(3);
  f.app.prefs().SetFloat(KeySave::SoundVolume, 0);
  // The new preference reaches sources that are already playing through this call, so it has to
  // follow the write above.
  f.sounds->SetVolume();
  f.sounds->PlayClick();
  f.sounds->PlayHit();
  // A muted effect still starts a voice, only at volume 0, so there must be one to find here.
  ASSERT_NE(f.Voice("click"), nullptr);
  EXPECT_FLOAT_EQ(f.Voice("click")->volume, 0.0f);
  EXPECT_FLOAT_EQ(f.Voice("run")->volume, 0.0f) << "the footstep loop already playing is muted too";
  ASSERT_NE(f.Voice("level"), nullptr);
  EXPECT_FLOAT_EQ(f.Voice("level")->volume, 1.0f);
}

// Effects get 0 and music gets 1, so a manager that read the other's key would fail here.
TEST(SoundManager, VolumesComeFromThePreferencesOnTheFirstFrame) {
  SoundFixture f(0, 1);
  EXPECT_FLOAT_EQ(f.sounds->audioFX->volume(), 0.0f);
  EXPECT_FLOAT_EQ(f.sounds->audioFX1->volume(), 0.0f);
  EXPECT_FLOAT_EQ(f.sounds->audioFX2->volume(), 0.0f);
  EXPECT_FLOAT_EQ(f.music->audioBG[1]->volume(), 1.0f);
}

// Member pointers let one test body drive both loops. Start, stop and source must belong to the
// same loop, and clip is the name its voice carries in the mixer.
struct LoopCase {
  const char* name;
  void (SoundManager::*start)();
  void (SoundManager::*stop)();
  engine::Ref<engine::AudioSource> SoundManager::*source;
  const char* clip;
};

TEST(SoundManager, LoopsRunUntilStoppedOnTheirOwnSources) {
  const LoopCase cases[] = {
      {"footsteps", &SoundManager::PlayRun, &SoundManager::StopRun, &SoundManager::audioFX1, "run"},
      {"titan charge", &SoundManager::PlayBossTitanRun, &SoundManager::PlayBossTitanStopRun, &SoundManager::audioFX2,
       "charge"},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    SoundFixture f;
    engine::AudioSource& src = *(f.sounds->*c.source);
    (f.sounds->*c.start)();
    f.sounds->PlayJump();  // a one-shot meanwhile does not touch the loop
    f.Run(5);              // several lengths of the loop
    ASSERT_NE(f.Voice(c.clip), nullptr);
    EXPECT_TRUE(f.Voice(c.clip)->loop);
    EXPECT_TRUE(src.isPlaying());
    (f.sounds->*c.stop)();
    EXPECT_EQ(f.Voice(c.clip), nullptr);
    EXPECT_FALSE(src.isPlaying());
    // Stopping also takes the clip and the loop flag off the source, so nothing of the loop is
    // left on it.
    EXPECT_EQ(src.clip(), nullptr);
    EXPECT_FALSE(src.loop());
    // The jump ran out during the 5 seconds, so the shared source has nothing left playing.
    EXPECT_EQ(f.sounds->audioFX->oneShotsPlaying(), 0);
  }
}

TEST(SoundManager, RandomPicksCoverTheirArraysAndNothingElse) {
  SoundFixture f;
  std::map<std::string, int> hits, calls;
  int repeats = 0;
  std::string last;
  // With 400 rounds chance hardly matters: an even pick over three zombie clips gives each about
  // 133 plays, far above the floor of 60, and four hit clips give about 100 repeats.
  for (int i = 0; i < 400; ++i) {
    f.mixer->ClearCalls();
    f.sounds->PlayHit();
    f.sounds->PlayZombie();
    // Starts are logged in call order, so entry 0 is the hit and entry 1 the zombie call.
    auto starts = f.Calls("start");
    ASSERT_EQ(starts.size(), 2u);
    repeats += starts[0].clip == last;
    last = starts[0].clip;
    ++hits[starts[0].clip];
    ++calls[starts[1].clip];
  }
  EXPECT_EQ(hits.size(), 4u);
  for (auto& [clip, n] : hits) EXPECT_TRUE(clip >= "hit1" && clip <= "hit4") << clip;
  EXPECT_GT(repeats, 0) << "picks are independent: the same clip may come twice in a row";
  EXPECT_EQ(calls.size(), 3u) << "zombie calls pick over the whole array";
  for (auto& [clip, n] : calls) EXPECT_GT(n, 60) << clip;
}

// Steps count from 0 while clip names count from 1, so step 2 plays "sword3". Steps 3 and -1 must
// start nothing.
TEST(SoundManager, ComboStepsPickTheirClipAndBadStepsPlayNothing) {
  SoundFixture f;
  struct Case {
    void (SoundManager::*play)(int);
    int index;
    const char* clip;  // null: nothing plays
  };
  const Case cases[] = {
      {&SoundManager::PlaySword, 0, "sword1"},     {&SoundManager::PlaySword, 2, "sword3"},
      {&SoundManager::PlayPlayerAtk, 1, "punch2"}, {&SoundManager::PlayPlayerAtk, 0, "punch1"},
      {&SoundManager::PlaySword, 3, nullptr},      {&SoundManager::PlayPlayerAtk, -1, nullptr},
  };
  for (const Case& c : cases) {
    f.mixer->ClearCalls();
    (f.sounds->*c.play)(c.index);
    auto starts = f.Calls("start");
    // Bad steps end here, before starts[0] is read, since their log is empty.
    if (!c.clip) {
      EXPECT_TRUE(starts.empty()) << c.index;
      continue;
    }
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].clip, c.clip);
    EXPECT_FALSE(starts[0].loop);
  }
}

TEST(SoundManager, OneShotsOverlapOnTheSharedSource) {
  SoundFixture f;
  f.sounds->PlayClick();
  f.sounds->PlayClick();
  f.sounds->PlayHit();
  EXPECT_EQ(f.sounds->audioFX->oneShotsPlaying(), 3);
  EXPECT_EQ(f.Calls("stop").size(), 0u);
  // The placeholder clips are shorter than this, so all three voices run out without being
  // stopped.
  f.Run(0.2f);
  EXPECT_EQ(f.mixer->activeCount(), 0) << "each ends with its clip";
}

TEST(SoundManager, FirstManagerKeepsTheInstanceUntilItIsDestroyed) {
  SoundFixture f;
  ASSERT_EQ(SoundManager::instance.Get(), f.sounds);
  ASSERT_EQ(MusicManager::instance.Get(), f.music);
  f.app.CreateObject("second")->AddComponent<SoundManager>();
  f.app.RunFrame(SoundFixture::kDt);
  EXPECT_EQ(SoundManager::instance.Get(), f.sounds);
  f.app.Destroy(&f.sounds->gameObject());
  f.app.RunFrame(SoundFixture::kDt);
  // The second manager has not moved into the freed place either.
  EXPECT_FALSE(SoundManager::instance) << "a destroyed manager is no instance";
}

TEST(SoundManager, ClipsWithoutASourceOrClipAreSkipped) {
  SoundFixture f;
  f.sounds->PlayCoin();  // no clip assigned in the fixture
  f.sounds->PlayCustomAudio(nullptr);
  // The click does have a clip, so only the missing source can keep it silent.
  f.sounds->audioFX = nullptr;
  f.sounds->PlayClick();
  EXPECT_TRUE(f.Calls("start").empty());
}

}  // namespace
}  // namespace inkblade::test
