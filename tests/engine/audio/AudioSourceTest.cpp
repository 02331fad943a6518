/*
 * Runs AudioSource inside a real App and Audio subsystem, with a fake backend that logs calls and
 * exposes its voices. Tests act on the source, step the app in frames of 1/16 s, and then check
 * both sides: what the source says about itself and what the mixer is doing. Durations are
 * therefore frame counts, with 4 frames making 0.25 s and 16 making one second. Many checks come
 * in pairs, one frame before an expected event and one at it, to pin the exact frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/FakeAudioBackend.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "support/FrameDriver.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 16.0f;  // exact in binary, so frame sums land on clip ends

// The samples are a constant, since only the length matters here. The count is cut to whole
// samples, so lengths that don't fit the rate come out slightly short.
ClipPtr TestClip(const char* name, float seconds) {
  return MakeClip(name, std::vector<float>(static_cast<size_t>(seconds * AudioClip::kDefaultRate), 0.25f));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    auto fake = std::make_unique<FakeAudioBackend>();
    // The raw pointer has to be taken before the move hands the backend over to the subsystem; it
    // is non-owning and valid only while the app keeps that subsystem.
    mixer = fake.get();
    app.AddSubsystem<Audio>(std::move(fake));
    source = app.CreateObject("speaker")->AddComponent<AudioSource>();
    // One frame passes before any clip starts, so the counts in the tests begin from a source that
    // has already been through a frame.
    app.RunFrame(kFrame);
  }
  void Frames(int n) { inkblade::test::FrameDriver{app, kFrame}.Frames(n); }
  // Counts calls logged since the start or the last ClearCalls; each comparison adds 0 or 1.
  int Count(const std::string& op) const {
    int n = 0;
    for (const auto& c : mixer->calls()) n += c.op == op;
    return n;
  }

  App app;
  FakeAudioBackend* mixer = nullptr;
  // Belongs to its game object, so it must not be used once that object has been destroyed.
  AudioSource* source = nullptr;
  ClipPtr quarter = TestClip("quarter", 0.25f);
  ClipPtr half = TestClip("half", 0.5f);
  ClipPtr second = TestClip("second", 1.0f);
};

TEST_F(AudioSourceTest, OneShotsOverlapAndEndIndependently) {
  source->SetVolume(0.8f);
  source->PlayOneShot(quarter);
  source->PlayOneShot(half, 0.5f);
  source->PlayOneShot(quarter);  // the same clip again does not cut the first
  ASSERT_EQ(mixer->activeCount(), 3);
  EXPECT_EQ(source->oneShotsPlaying(), 3);
  EXPECT_FALSE(source->isPlaying()) << "one-shots are not the main clip";
  // The voices are read in start order: 0.8 at the default scale, then 0.8 × 0.5 = 0.4.
  auto voices = mixer->ActiveVoices();
  EXPECT_FLOAT_EQ(voices[0]->volume, 0.8f);
  EXPECT_FLOAT_EQ(voices[1]->volume, 0.4f);
  EXPECT_EQ(Count("stop"), 0);

  Frames(4);  // 0.25 s: both quarters are done, the half goes on
  EXPECT_EQ(mixer->activeCount(), 1);
  EXPECT_EQ(source->oneShotsPlaying(), 1);
  Frames(4);
  EXPECT_EQ(source->oneShotsPlaying(), 0);
  EXPECT_EQ(Count("stop"), 0) << "they ended by themselves";
}

TEST_F(AudioSourceTest, OneShotLeavesTheMainClipPlaying) {
  source->SetClip(second);
  source->SetLoop(true);
  source->Play();
  Frames(2);
  source->PlayOneShot(quarter);
  // Eight frames outlast the four-frame one-shot, so the single voice left has to be the loop.
  Frames(8);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(mixer->activeCount(), 1);
  EXPECT_EQ(mixer->ActiveVoices()[0]->clip, second);
}

TEST_F(AudioSourceTest, StopEndsMainClipOneShotsAndPendingStart) {
  source->SetClip(second);
  source->Play();
  source->PlayOneShot(half);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(mixer->activeCount(), 0);
  EXPECT_EQ(source->oneShotsPlaying(), 0);

  source->PlayDelayed(0.5f);
  source->Stop();
  // Drops the starts logged by the first half, so the count below covers the delayed one alone.
  // The 16 frames are twice the 0.5 s delay.
  mixer->ClearCalls();
  Frames(16);
  EXPECT_EQ(Count("start"), 0) << "a stopped delayed start never fires";
}

TEST_F(AudioSourceTest, PauseHoldsEverythingAndResumeCarriesOn) {
  source->SetClip(second);
  source->Play();
  source->PlayOneShot(half);
  Frames(4);  // 0.25 s in
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  for (const auto* v : mixer->ActiveVoices()) EXPECT_TRUE(v->paused);
  Frames(40);  // far longer than either clip
  // Paused voices still count as active, and neither may run out however long the pause lasts.
  EXPECT_EQ(mixer->activeCount(), 2);
  EXPECT_FLOAT_EQ(source->time(), 0.25f);

  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  Frames(4);  // the one-shot had 0.25 s left
  EXPECT_EQ(source->oneShotsPlaying(), 0);
  Frames(7);  // the main clip had 0.75 s left: one frame to go
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.9375f);
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(source->isPaused());
}

TEST_F(AudioSourceTest, PlayDelayedStartsAfterTheDelayInRealTime) {
  app.time().timeScale = 0;  // a paused game still counts the delay down, as music does
  source->SetClip(half);
  source->SetLoop(true);
  source->PlayDelayed(1.0f);
  EXPECT_TRUE(source->isPlaying()) << "a pending start counts as playing";
  EXPECT_TRUE(source->delayPending());
  // 15 frames make 0.9375 s, just short of the delay; the next one reaches exactly 1 s.
  Frames(15);
  EXPECT_EQ(Count("start"), 0);
  Frames(1);
  ASSERT_EQ(Count("start"), 1);
  EXPECT_FALSE(source->delayPending());
  // The loop flag set before the delay must still reach the mixer when the start finally happens.
  EXPECT_TRUE(mixer->calls().back().loop);
}

TEST_F(AudioSourceTest, DelayWaitsWhileTheApplicationIsInTheBackgroundOrTheSourcePaused) {
  source->SetClip(half);
  // The delay is worth 8 frames. Four run here, the two stretches of 20 must add nothing, three
  // more make 7, and the last one triggers the start.
  source->PlayDelayed(0.5f);
  Frames(4);
  app.SetApplicationPaused(true);
  Frames(20);
  EXPECT_EQ(Count("start"), 0);
  app.SetApplicationPaused(false);
  source->Pause();
  Frames(20);
  EXPECT_EQ(Count("start"), 0);
  source->UnPause();
  Frames(3);
  EXPECT_EQ(Count("start"), 0);
  Frames(1);
  EXPECT_EQ(Count("start"), 1);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndAppliesToWhatIsSounding) {
  // NaN compares false with everything, so it needs its own case beside the two limits.
  struct Case {
    float in, out;
  } cases[] = {{-0.5f, 0}, {0, 0}, {0.4f, 0.4f}, {1, 1}, {3, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (auto c : cases) {
    source->SetVolume(c.in);
    EXPECT_FLOAT_EQ(source->volume(), c.out) << "volume " << c.in;
  }
  source->SetVolume(0.8f);
  source->PlayOneShot(quarter, 2.0f);
  EXPECT_FLOAT_EQ(mixer->ActiveVoices()[0]->volume, 1.0f) << "volume × scale is limited to 1";

  source->SetClip(second);
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(half, 0.5f);
  source->SetVolume(0.5f);
  auto v = mixer->ActiveVoices();
  ASSERT_EQ(v.size(), 3u);
  // The source has to remember the raw scale of 2, giving 0.5 × 2 = 1. Had it kept the limited
  // result of 1 at volume 0.8, the voice would now be at 0.625. The main clip follows at index 1
  // and the half-scale one-shot at index 2 with 0.5 × 0.5.
  EXPECT_FLOAT_EQ(v[0]->volume, 1.0f * 0.5f / 0.5f);  // scale 2 at volume 0.5
  EXPECT_FLOAT_EQ(v[1]->volume, 0.5f);
  EXPECT_FLOAT_EQ(v[2]->volume, 0.25f);
  source->SetVolume(0);  // sound switched off while a loop plays
  for (const auto* voice : mixer->ActiveVoices()) EXPECT_EQ(voice->volume, 0.0f);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingWhileAPlainClipEnds) {
  source->SetClip(quarter);
  source->SetLoop(true);
  source->Play();
  Frames(37);  // 2.3125 s: nine loops and a bit
  EXPECT_TRUE(source->isPlaying());
  // Nine loops take 2.25 s of the 2.3125 s, which leaves one frame of 0.0625 s.
  EXPECT_NEAR(source->time(), 0.0625f, 1e-4);
  source->Stop();
  source->SetLoop(false);
  source->Play();
  Frames(3);
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(mixer->activeCount(), 0);
}

TEST_F(AudioSourceTest, PlayRestartsAndANewClipStopsTheOldOne) {
  source->SetClip(second);
  source->Play();
  Frames(4);
  // Playing again replaces the main voice: one stop, a second start and a position back at zero,
  // unlike one-shots, which overlap.
  source->Play();
  EXPECT_EQ(Count("start"), 2);
  EXPECT_EQ(Count("stop"), 1);
  EXPECT_EQ(source->time(), 0.0f);
  EXPECT_EQ(mixer->activeCount(), 1);

  // Changing the clip ends the old one but does not start the new one.
  source->SetClip(half);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(mixer->activeCount(), 0);
}

TEST_F(AudioSourceTest, DisabledSourceIsSilent) {
  source->SetClip(second);
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(half);
  source->SetEnabled(false);
  EXPECT_EQ(mixer->activeCount(), 0);
  EXPECT_FALSE(source->isPlaying());

  // The capture must exist before the two calls, or their warning would go unseen.
  LogCapture log;
  source->Play();
  source->PlayOneShot(half);
  EXPECT_EQ(mixer->activeCount(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warn, "disabled audio source"));
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsVoices) {
  source->SetClip(second);
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(half);
  // Removal is checked only after a further frame, and from here on only the mixer is read because
  // the source may be gone.
  app.Destroy(&source->gameObject());
  Frames(1);
  EXPECT_EQ(mixer->activeCount(), 0);
  Frames(2);  // the subsystem forgets the dead source without touching it
}

TEST_F(AudioSourceTest, AMixerOutOfVoicesStillEndsTheMainClipOnTime) {
  // With starts refused there is no voice whose end could be followed, so the source has to time
  // the 0.5 s clip itself: still playing after 7 frames, done after 8.
  mixer->SetRefuseStarts(true);
  source->SetClip(half);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Frames(7);
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSubsystem, ASourceMadeBeforeTheSubsystemIsStillDriven) {
  App app;
  auto* source = app.CreateObject("early")->AddComponent<AudioSource>();
  auto fake = std::make_unique<FakeAudioBackend>();
  FakeAudioBackend* mixer = fake.get();
  app.AddSubsystem<Audio>(std::move(fake));
  source->SetClip(TestClip("c", 0.25f));
  // Two frames use up the delay and start the voice; four more play its 0.25 s.
  source->PlayDelayed(0.125f);
  for (int i = 0; i < 2; ++i) app.RunFrame(kFrame);
  EXPECT_EQ(mixer->activeCount(), 1);
  for (int i = 0; i < 4; ++i) app.RunFrame(kFrame);
  EXPECT_FALSE(source->isPlaying());
}

TEST(AudioClips, NamedClipsAreFoundByName) {
  // Storing and finding clips works without any backend.
  Audio audio(nullptr);
  audio.AddClip(TestClip("coin", 0.1f));
  ASSERT_TRUE(audio.FindClip("coin"));
  EXPECT_NEAR(audio.FindClip("coin")->length(), 0.1f, 1e-4);
  EXPECT_EQ(audio.FindClip("nothing"), nullptr);
}

}  // namespace
}  // namespace engine
