/*
 * Feeds the limiter raw sample buffers, processed in place, and checks the output peak and the
 * gain it reports. The tests cover a loud stereo mix, quiet input around a single spike, and
 * makeup gain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Limiter.h"

namespace engine {
namespace {

// Eight loud tones at once, the way a brawl stacks effects: far past full scale when summed.
std::vector<float> Pileup(size_t frames) {
  // Interleaved stereo with the right channel at half the left, a ratio the first test looks for
  // again after limiting.
  std::vector<float> out(frames * 2, 0.0f);
  for (int v = 0; v < 8; ++v)
    for (size_t i = 0; i < frames; ++i) {
      float s = 0.85f * std::sin(2 * std::numbers::pi_v<float> * (110.0f + 57.0f * v) * static_cast<float>(i) / 44100);
      out[2 * i] += s;
      out[2 * i + 1] += 0.5f * s;
    }
  return out;
}

TEST(Limiter, HoldsAPileOfLoudVoicesUnderTheCeilingAndKeepsTheStereoImage) {
  std::vector<float> mix = Pileup(44100 / 4);
  std::vector<float> dry = mix;
  ASSERT_GT(Peak(mix), 3.0f);
  Limiter limiter(0.89f, 0.12f, 44100);
  limiter.Process(mix.data(), mix.size() / 2, 2);
  EXPECT_LE(Peak(mix), 0.89f + 1e-6f);
  EXPECT_GT(Peak(mix), 0.8f) << "limited, not just turned down";
  for (size_t i = 0; i < mix.size(); i += 2)
    if (std::fabs(dry[i]) > 0.1f) {
      ASSERT_NEAR(mix[i + 1] / mix[i], 0.5f, 1e-4f) << i;
    }
}

TEST(Limiter, LeavesQuietAudioAloneAndRecoversAfterAPeak) {
  Limiter limiter(0.89f, 0.1f, 44100);
  std::vector<float> quiet(2000);
  for (size_t i = 0; i < quiet.size(); ++i) quiet[i] = 0.5f * std::sin(static_cast<float>(i) * 0.05f);
  std::vector<float> before = quiet;
  limiter.Process(quiet.data(), quiet.size(), 1);
  // Exact equality is intended: below the ceiling the gain must be exactly 1.
  EXPECT_EQ(quiet, before);

  std::vector<float> spike{4.0f};
  limiter.Process(spike.data(), 1, 1);
  // The limiter has no attack time to hide behind: the very first loud sample is already cut, by
  // 0.89 / 4 = 0.2225.
  EXPECT_FLOAT_EQ(spike[0], 0.89f);
  EXPECT_NEAR(limiter.gain(), 0.89f / 4, 1e-6f);
  std::vector<float> after(4410, 0.0f);  // the release time in silence
  limiter.Process(after.data(), after.size(), 1);
  EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

TEST(Limiter, MakeupGainIsAppliedBeforeLimiting) {
  Limiter limiter(0.89f, 0.1f, 44100);
  std::vector<float> s{0.1f, 0.2f, 0.5f};
  limiter.Process(s.data(), s.size(), 1, 4.0f);
  EXPECT_FLOAT_EQ(s[0], 0.4f);
  EXPECT_FLOAT_EQ(s[1], 0.8f);
  // 0.5 × 4 = 2 exceeds the ceiling and is held at 0.89, while 0.2 × 4 = 0.8 passes untouched.
  EXPECT_FLOAT_EQ(s[2], 0.89f);
}

}  // namespace
}  // namespace engine
