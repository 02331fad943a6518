#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ExampleSounds.h"
#include "engine/audio/Synth.h"

namespace engine {
namespace {

// The real mixer on whatever this machine has: a sound card, or SDL's dummy driver after the
// first open fails (no sound hardware). Only the immediate channel bookkeeping is checked; the
// device plays in real time.
TEST(SdlMixerBackend, OpensWithFallbackAndPlaysStopsPausesVoices) {
  unsetenv("SDL_AUDIODRIVER");
  auto mixer = OpenSdlMixerBackend();
  ASSERT_TRUE(mixer) << "no device and no dummy driver";
  EXPECT_NE(mixer->name().find("sdl-mixer:"), std::string::npos);

  ClipPtr loop = RenderMusic(MenuLoopRecipe());  // stereo float at 44.1 kHz, converted on start
  ClipPtr mono = RenderSound(CoinPickupRecipe());
  mixer->Preload(mono);
  VoiceId a = mixer->Start(loop, 0.5f, true);
  VoiceId b = mixer->Start(mono, 1.0f, false);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_TRUE(mixer->IsActive(a));
  EXPECT_TRUE(mixer->IsActive(b));

  mixer->SetPaused(a, true);
  mixer->Update(0.016f);
  EXPECT_TRUE(mixer->IsActive(a)) << "a paused voice is still there";
  mixer->SetAllPaused(true);
  mixer->SetAllPaused(false);
  mixer->SetVolume(a, 2.0f);
  mixer->Stop(a);
  EXPECT_FALSE(mixer->IsActive(a));
  mixer->Stop(a);  // stopping twice is harmless
  EXPECT_EQ(mixer->Start(nullptr, 1, false), 0u);
  mixer.reset();  // closes the device with a voice still sounding
}

TEST(SdlMixerBackend, ManyVoicesAtOnceGetChannels) {
  auto mixer = OpenSdlMixerBackend();
  ASSERT_TRUE(mixer);
  ClipPtr clip = RenderSound(PunchHitRecipe());
  std::vector<VoiceId> voices;
  for (int i = 0; i < 48; ++i) voices.push_back(mixer->Start(clip, 1, true));  // more than the first allocation
  for (VoiceId v : voices) EXPECT_TRUE(mixer->IsActive(v));
}

}  // namespace
}  // namespace engine
