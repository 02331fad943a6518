// The sound and music managers come with whichever scene opens first and carry on after it.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/FakeAudioBackend.h"
#include "engine/core/App.h"
#include "game/core/KeySave.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainMenuScene.h"
#include "game/sound/MusicManager.h"
#include "game/sound/SoundManager.h"
#include "support/FrameDriver.h"

namespace inkblade {
namespace {

// Runs the real scenes against a fake mixer, so the managers come from scene loading and not from
// the test.
struct AudioServicesTest : ::testing::Test {
  engine::App app;
  engine::FakeAudioBackend* mixer = nullptr;
  void SetUp() override {
    auto fake = std::make_unique<engine::FakeAudioBackend>();
    // The raw pointer is taken before the move hands ownership to the Audio subsystem, and is
    // valid only as long as that subsystem lives.
    mixer = fake.get();
    app.AddSubsystem<engine::Audio>(std::move(fake));
    // Stored before any scene loads, because the managers read them on their first frame.
    // Different values show that the two settings are not mixed up.
    app.prefs().SetFloat(KeySave::SoundVolume, 0);
    app.prefs().SetFloat(KeySave::MusicVolume, 1);
    RegisterScenes(app);
  }
  void TearDown() override {
    // These references are static and would otherwise carry over from this test's app into the
    // next test.
    SoundManager::instance.Reset();
    MusicManager::instance.Reset();
  }
};

TEST_F(AudioServicesTest, FirstSceneBringsOneSetOfManagersThatOutlivesSceneLoads) {
  app.LoadSceneNow(kFirstScene);
  app.RunFrame(test::kFrame);
  SoundManager* sounds = SoundManager::instance.Get();
  MusicManager* music = MusicManager::instance.Get();
  ASSERT_NE(sounds, nullptr);
  ASSERT_NE(music, nullptr);
  EXPECT_FLOAT_EQ(sounds->audioFX1->volume(), 0) << "volumes read on the first frame";
  EXPECT_FLOAT_EQ(music->audioBG[0]->volume(), 1);

  music->PlayGameMusic(false);
  // Level music starts a second after the request, so 1.2 s is enough for it to sound.
  test::FrameDriver{app, test::kFrame}.Run(1.2f);
  const auto voices = mixer->ActiveVoices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0]->clip->name, "music_level");
  EXPECT_GT(voices[0]->clip->length(), 30.0f);

  app.LoadSceneNow(kMainMenuScene);
  app.RunFrame(test::kFrame);
  EXPECT_EQ(SoundManager::instance.Get(), sounds);
  EXPECT_EQ(MusicManager::instance.Get(), music);
  // The same pointers show that the first managers survived; the counts show that the menu scene
  // left no second pair beside them.
  EXPECT_EQ(app.FindObjectsOfType<SoundManager>().size(), 1u);
  EXPECT_EQ(app.FindObjectsOfType<MusicManager>().size(), 1u);
  EXPECT_EQ(mixer->activeCount(), 1) << "the level music played on through the load";
}

}  // namespace
}  // namespace inkblade
