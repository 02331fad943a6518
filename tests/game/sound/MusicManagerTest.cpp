/*
 * Steps the music manager frame by frame and checks which clip sounds and how loudly. Most tests
 * request music with PlayGameMusic or PlayMainMusic, advance time, then look a clip up by name; a
 * null voice means it is not sounding. Start delays, the 0.5 s fade-out and the 1.5 s fade-in
 * overlap, so volumes are sampled at chosen moments. The last test plays both sources directly to
 * see which of them each pause, resume and stop call reaches.
 */
#include <gtest/gtest.h>

#include "SoundFixture.h"

namespace inkblade::test {
namespace {

constexpr float kStep = SoundFixture::kDt / 1.5f;  // one frame of a 1.5 s fade-in

// Runs frame by frame until `clip` sounds; the seconds that took, or -1 after `limit`.
float SecondsUntilStart(SoundFixture& f, const std::string& clip, float limit = 3) {
  // A frame runs before each look, so a clip that is already sounding is reported after one frame,
  // not at zero.
  for (int i = 1; i <= static_cast<int>(limit / SoundFixture::kDt); ++i) {
    f.app.RunFrame(SoundFixture::kDt);
    if (f.Voice(clip)) return static_cast<float>(i) * SoundFixture::kDt;
  }
  return -1;
}

TEST(MusicManager, BossCueStopsLevelMusicAndBringsBossMusicInLateAndSoft) {
  SoundFixture f;
  f.music->PlayGameMusic(false);
  f.Run(2);
  ASSERT_NE(f.Voice("level"), nullptr);
  ASSERT_NEAR(f.Voice("level")->volume, 1.0f, 1e-6f);

  f.mixer->ClearCalls();
  f.music->PlayGameMusic(true);
  EXPECT_EQ(f.Voice("level"), nullptr) << "the ordinary level music stops at once";
  ASSERT_EQ(f.Calls("stop").size(), 1u);
  EXPECT_EQ(f.Calls("stop")[0].clip, "level");

  EXPECT_FLOAT_EQ(SecondsUntilStart(f, "boss"), 1.0f);
  // The fade counts from the request, not from the first sound: 1 s into 1.5 s gives 2/3 at the
  // start.
  EXPECT_NEAR(f.Voice("boss")->volume, 2.0f / 3.0f, kStep);
  EXPECT_TRUE(f.Voice("boss")->loop);
  // Ends two frames short of the fade's 1.5 s, and the next run covers those two.
  f.Run(0.5f - 2 * SoundFixture::kDt);
  EXPECT_LT(f.Voice("boss")->volume, 1.0f) << "full volume only half a second after the start";
  f.Run(2 * SoundFixture::kDt);
  EXPECT_FLOAT_EQ(f.Voice("boss")->volume, 1.0f);
}

TEST(MusicManager, CrossFadesBetweenMenuAndLevelMusic) {
  SoundFixture f;
  f.music->PlayMainMusic(0.3f);
  EXPECT_NEAR(SecondsUntilStart(f, "menu"), 0.3f, SoundFixture::kDt);
  f.Run(2);
  ASSERT_FLOAT_EQ(f.Voice("menu")->volume, 1.0f);

  f.music->PlayGameMusic(false);
  f.Run(0.25f);
  ASSERT_NE(f.Voice("menu"), nullptr);
  EXPECT_NEAR(f.Voice("menu")->volume, 0.5f, 2 * SoundFixture::kDt / 0.5f) << "linear over 0.5 s";
  f.Run(0.25f + SoundFixture::kDt);
  EXPECT_EQ(f.Voice("menu"), nullptr) << "faded out and stopped";
  EXPECT_EQ(f.Voice("level"), nullptr) << "the level music waits out its second";
  // Brings the time since the request to one second and one frame, just past the wait.
  f.Run(0.5f);
  ASSERT_NE(f.Voice("level"), nullptr);
  f.Run(2);
  ASSERT_FLOAT_EQ(f.Voice("level")->volume, 1.0f);

  // Back to the menu: the level music goes within 0.5 s, the menu comes in 0.3 s after the call.
  f.music->PlayMainMusic(0.3f);
  EXPECT_NEAR(SecondsUntilStart(f, "menu"), 0.3f, SoundFixture::kDt);
  // Again the fade has run since the call, so the menu enters at 0.3 / 1.5 = 0.2.
  EXPECT_NEAR(f.Voice("menu")->volume, 0.3f / 1.5f, kStep);
  f.Run(0.2f + SoundFixture::kDt);
  EXPECT_EQ(f.Voice("level"), nullptr);
}

TEST(MusicManager, MusicOffStillSwapsClipsAndPlaysSilently) {
  SoundFixture f(1, 0);
  f.music->PlayGameMusic(false);
  f.Run(1.1f);
  ASSERT_NE(f.Voice("level"), nullptr);
  f.Run(2);
  // Over 3 s after the request the fade is long finished, so zero comes from the setting.
  EXPECT_FLOAT_EQ(f.Voice("level")->volume, 0.0f);
  f.music->PlayGameMusic(true);
  f.Run(1.1f);
  EXPECT_EQ(f.Voice("level"), nullptr);
  ASSERT_NE(f.Voice("boss"), nullptr);
  EXPECT_FLOAT_EQ(f.Voice("boss")->volume, 0.0f);

  // Switched back on from the settings: the playing music comes up at once.
  f.app.prefs().SetFloat(KeySave::MusicVolume, 1);
  // No frame runs between this call and the check, so the stored volume is applied directly,
  // without a fade.
  f.music->SetVolume();
  EXPECT_FLOAT_EQ(f.Voice("boss")->volume, 1.0f);
}

TEST(MusicManager, StopPauseAndResumeReachTheRightSources) {
  SoundFixture f;
  f.music->audioBG[0]->SetClip(SilentClip("menu", 30));
  f.music->audioBG[0]->Play();
  f.music->audioBG[1]->SetClip(SilentClip("level", 30));
  f.music->audioBG[1]->Play();
  // The BGMain calls act on source 0 alone, while the plain BG calls act on both.
  f.music->PauseBGMainMusic();
  EXPECT_TRUE(f.music->audioBG[0]->isPaused());
  EXPECT_TRUE(f.music->audioBG[1]->isPlaying());
  f.music->UnPauseBGMainMusic();
  f.music->PauseBGMusic();
  EXPECT_TRUE(f.music->audioBG[0]->isPaused() && f.music->audioBG[1]->isPaused());
  f.music->UnPauseBGMusic();
  EXPECT_TRUE(f.music->audioBG[0]->isPlaying() && f.music->audioBG[1]->isPlaying());
  f.music->StopBGMainMusic();
  EXPECT_EQ(f.Voice("menu"), nullptr);
  EXPECT_NE(f.Voice("level"), nullptr);
  f.music->StopBGMusic();
  EXPECT_EQ(f.mixer->activeCount(), 0);
}

}  // namespace
}  // namespace inkblade::test
