/*
 * Renders sound and music recipes to clips and measures the samples, since exact waveforms would
 * be too brittle to compare. Small helpers estimate pitch from sign changes, brightness from
 * sample steps and loudness from RMS over a window. Effects are tested first, then note names,
 * then music patterns, which go through OneTrack to render and Left to pick one channel. Where
 * levels are compared between renders or with fixed numbers, the recipe's peak is usually set to 0
 * so that normalising does not hide the difference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/ExampleSounds.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthKit.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kRate = AudioClip::kDefaultRate;

// Sign changes per second on one channel: twice the frequency for a plain tone.
float CrossingsPerSecond(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  // Zero counts as positive, so touching zero from above is no crossing. The window must not be
  // empty, as its length is the divisor.
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return static_cast<float>(n) * kRate / static_cast<float>(to - from);
}

// Mean absolute step between samples relative to the level: high for bright sound.
float Roughness(const std::vector<float>& s) {
  // Dividing by the level makes the result independent of loudness, so normalised clips can be
  // compared. Silence would give 0 / 0.
  double diff = 0, level = 0;
  for (size_t i = 1; i < s.size(); ++i) {
    diff += std::fabs(s[i] - s[i - 1]);
    level += std::fabs(s[i]);
  }
  return static_cast<float>(diff / level);
}

float ExpectedLength(const SoundRecipe& r) {
  float len = 0;
  // Layers sound together, so the longest one sets the length. Echo is left out and the caller
  // allows for it.
  for (const auto& l : r.layers) len = std::max(len, l.duration());
  return len;
}

TEST(Synth, ExampleEffectsAreAudibleNormalisedAndAsLongAsTheirLayers) {
  for (const SoundRecipe& r : ExampleSoundRecipes()) {
    SCOPED_TRACE(r.name);
    ClipPtr clip = RenderSound(r);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, r.name);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_GT(Rms(clip->samples), 0.05f);
    EXPECT_NEAR(Peak(clip->samples), r.peak, 1e-4);
    // Without echo the length is known to within two samples of rounding; with echo only a lower
    // bound is checked.
    if (r.echo.delay == 0)
      EXPECT_NEAR(clip->length(), ExpectedLength(r), 2.0f / kRate);
    else
      EXPECT_GT(clip->length(), ExpectedLength(r) + r.echo.delay);  // room for the repeats
    EXPECT_LT(clip->length(), 1.0f) << "effects stay short";
    for (float s : clip->samples) ASSERT_TRUE(std::isfinite(s));
  }
}

TEST(Synth, RenderingIsDeterministicAndTheSeedVariesNoise) {
  for (const SoundRecipe& r : ExampleSoundRecipes())
    EXPECT_EQ(RenderSound(r)->samples, RenderSound(r)->samples) << r.name;
  MusicRecipe m = MenuLoopRecipe();
  EXPECT_EQ(RenderMusic(m)->samples, RenderMusic(m)->samples);

  SoundRecipe swish = SwordSwishRecipe();
  auto a = RenderSound(swish);
  auto b = RenderSound(swish.Seed(99));
  EXPECT_NE(a->samples, b->samples);
  // A seed may change the noise but never the length.
  EXPECT_EQ(a->samples.size(), b->samples.size());
}

TEST(Synth, OscillatorsSoundAtTheirPitch) {
  for (Wave w : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
    for (float duty : {0.5f, 0.25f}) {
      SCOPED_TRACE(static_cast<int>(w));
      // No decay, full sustain and no release leave a flat tone, so the pitch can be measured
      // almost to the end.
      auto clip = RenderSound(Sound("tone").Add(Tone(w, 440).Duty(duty).Len(0.5f).Env(0.001f, 0.0f, 1.0f, 0.0f)));
      const auto& s = clip->samples;
      // A plain ±1 pulse at duty 0.25 would average 0.25 - 0.75 = -0.5, so this catches a missing
      // offset correction.
      float mean = 0;
      for (float x : s) mean += x / static_cast<float>(s.size());
      EXPECT_NEAR(mean, 0.0f, 0.01f) << "centred, whatever the pulse width";
      EXPECT_NEAR(CrossingsPerSecond(s, 1000, s.size()), 880.0f, 880.0f * 0.02f);
    }
  }
}

TEST(Synth, PitchSweepsTravelFromStartToEnd) {
  auto up = RenderSound(Sound("up").Add(Tone(Wave::Sine, 200).Sweep(1600).Len(0.5f).Env(0.001f, 0, 1, 0)));
  const auto& s = up->samples;
  size_t n = s.size(), tenth = n / 10;
  // The window is 0.05 s and holds about 24 crossings, so a single one shifts the result by 20 per
  // second; the pitch also moves within it. Hence the wide tolerance.
  EXPECT_NEAR(CrossingsPerSecond(s, 0, tenth), 2 * 245.0f, 60.0f);  // ~200 Hz rising
  EXPECT_NEAR(CrossingsPerSecond(s, n - tenth, n), 2 * 1450.0f, 250.0f);
}

TEST(Synth, FiltersShapeTheSpectrum) {
  auto noise = [](SoundLayer l) { return RenderSound(Sound("n").Add(l.Len(0.3f).Env(0.001f, 0, 1, 0)))->samples; };
  float white = Roughness(noise(Noise()));
  float low = Roughness(noise(Noise().LowPass(500)));
  float high = Roughness(noise(Noise().HighPass(8000)));
  EXPECT_LT(low, white * 0.3f);
  EXPECT_GT(high, white);
}

TEST(Synth, EnvelopeShapesTheLevelOverTime) {
  // A peak of 0 leaves the level as the envelope made it. A square wave's RMS equals its
  // amplitude, so the sustain reads directly as 0.5. The attack ends at 0.05 s, the decay at 0.1
  // s, the sustain at 0.2 s and the release at 0.3 s.
  auto clip = RenderSound(Sound("env").Add(Tone(Wave::Square, 300).Len(0.2f).Env(0.05f, 0.05f, 0.5f, 0.1f)).Peak(0));
  auto level = [&](float from, float to) {
    auto b = clip->samples.begin();
    return Rms({&*(b + static_cast<long>(from * kRate)), static_cast<size_t>((to - from) * kRate)});
  };
  EXPECT_LT(level(0, 0.01f), 0.3f);               // attack rising
  EXPECT_NEAR(level(0.12f, 0.19f), 0.5f, 0.05f);  // sustain at half
  EXPECT_LT(level(0.27f, 0.3f), 0.05f);           // released
  EXPECT_NEAR(clip->length(), 0.3f, 2.0f / kRate);
}

TEST(Synth, GritStagesChangeTheSound) {
  SoundLayer base = Tone(Wave::Sine, 220).Len(0.2f).Env(0.001f, 0, 1, 0);
  auto clean = RenderSound(Sound("a").Add(base).Peak(0))->samples;
  // Each stage is applied to a copy, so the drive does not carry over into the crushed version.
  auto driven = RenderSound(Sound("b").Add(SoundLayer(base).Drive(6)).Peak(0))->samples;
  auto crushed = RenderSound(Sound("c").Add(SoundLayer(base).Crush(3)).Peak(0))->samples;
  EXPECT_GT(Rms(driven), Rms(clean) * 1.2f);                          // squarer wave, more energy at the same peak
  // During the attack the changing envelope would scale the few crushed levels into many different
  // values.
  std::vector<float> distinct(crushed.begin() + 100, crushed.end());  // past the attack
  // std::unique only removes neighbouring duplicates, so equal values have to be brought together
  // first.
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  EXPECT_LE(distinct.size(), 9u);  // 3 bits: -4..4 quarters
}

TEST(Synth, NoteNames) {
  // Covers sharps, flats and lower case. An unknown letter, a missing octave, a two-digit octave
  // and an empty name must give 0.
  struct Case {
    const char* name;
    float hz;
  } cases[] = {{"A4", 440}, {"A3", 220}, {"C4", 261.63f}, {"F#3", 185.0f}, {"Bb2", 116.54f}, {"c5", 523.25f},
               {"H4", 0},   {"C", 0},    {"C#", 0},       {"C44", 0},      {"", 0}};
  for (auto c : cases) EXPECT_NEAR(NoteHz(c.name), c.hz, 0.01f) << c.name;
}

TEST(Synth, MusicLoopHasItsLengthAndIsStereo) {
  MusicRecipe m = MenuLoopRecipe();
  ClipPtr clip = RenderMusic(m);
  EXPECT_EQ(clip->channels, 2);
  // Beats times seconds per beat, exact to one sample: ringing tails must not lengthen the loop,
  // or it would drift off the beat when repeated.
  EXPECT_NEAR(clip->length(), m.bars * m.beatsPerBar * 60.0f / m.bpm, 1.0f / kRate);
  EXPECT_GT(Rms(clip->samples), 0.05f);
  EXPECT_NEAR(Peak(clip->samples), m.peak, 1e-4);
  EXPECT_GT(clip->length(), 10.0f);
}

MusicRecipe OneTrack(Instrument inst, std::string pattern) {
  MusicRecipe m;
  m.name = "t";
  // One bar at this tempo lasts 2 s, so its 16 steps are 0.125 s each.
  m.bpm = 120;
  m.bars = 1;
  m.peak = 0;
  m.Track(std::move(inst), std::move(pattern));
  return m;
}

std::vector<float> Left(const AudioClip& c) {
  std::vector<float> out;
  // Samples are interleaved, so stepping by two keeps the left channel; the clip must be stereo.
  for (size_t i = 0; i < c.samples.size(); i += 2) out.push_back(c.samples[i]);
  return out;
}

float RmsOf(const std::vector<float>& s, size_t from, size_t to) { return Rms({s.data() + from, to - from}); }

TEST(Synth, HeldNotesRingOnAndTailsWrapToTheStart) {
  Instrument organ;
  // Given no length of its own, the note lasts as long as the pattern holds it, followed by 0.2 s
  // of release.
  organ.Add(Tone(Wave::Sine, 440).Len(0).Env(0.005f, 0.0f, 1.0f, 0.2f));
  // 16 steps of 0.125 s: a note on step 0, held to step 4 or not.
  auto held = Left(*RenderMusic(OneTrack(organ, "A4 - - - . . . . . . . . . . . .")));
  auto plain = Left(*RenderMusic(OneTrack(organ, "A4 . . . . . . . . . . . . . . .")));
  size_t step = held.size() / 16;
  EXPECT_GT(RmsOf(held, 2 * step, 3 * step), 0.3f);
  // The unheld note ends after 0.125 s and its release by 0.325 s, before step 3 begins at 0.375
  // s.
  EXPECT_LT(RmsOf(plain, 3 * step, 4 * step), 0.01f);

  // A note on the last step releases past the end: its tail is heard at the loop's start.
  auto last = Left(*RenderMusic(OneTrack(organ, ". . . . . . . . . . . . . . . A4")));
  // The last note is let go at 2 s, so its release covers about the first 1.6 steps of the loop;
  // from step 4 until just before the note there must be silence.
  EXPECT_GT(RmsOf(last, 0, step / 4), 0.05f);
  EXPECT_LT(RmsOf(last, 4 * step, 14 * step), 1e-6f);
}

TEST(Synth, PatternsRepeatChordsSoundAndBadTokensRest) {
  Instrument organ;
  organ.Add(Tone(Wave::Sine, 440).Len(0).Env(0.001f, 0.0f, 1.0f, 0.01f));
  auto repeated = Left(*RenderMusic(OneTrack(organ, "A4 . . .")));  // four times in the bar
  size_t step = repeated.size() / 16;
  // Four tokens fill four steps, so the note must return at steps 0, 4, 8 and 12.
  for (int beat = 0; beat < 4; ++beat) EXPECT_GT(RmsOf(repeated, beat * 4 * step, beat * 4 * step + step / 2), 0.3f);

  auto chord = Left(*RenderMusic(OneTrack(organ, "A4+E5 . . .")));
  // Two equal tones of different pitch add in power, roughly 1.41 times the RMS of one, so 1.2
  // leaves some margin.
  EXPECT_GT(RmsOf(chord, 0, step / 2), RmsOf(repeated, 0, step / 2) * 1.2f);

  LogCapture log;
  auto bad = Left(*RenderMusic(OneTrack(organ, "Q9 . . . A4 . . .")));
  EXPECT_TRUE(log.Contains(LogLevel::Warn, "'Q9'"));
  // The unknown note still takes up its step as a rest, so the A4 after it stays on step 4.
  EXPECT_LT(RmsOf(bad, 0, step), 1e-6f);
  EXPECT_GT(RmsOf(bad, 4 * step, 5 * step), 0.3f);
}

TEST(Synth, DrumKitHitsAreUnpitchedAndAudible) {
  for (Instrument drum : {KickDrum(), SnareDrum(), HiHat(), HiHat(true)}) {
    // The letter carries no pitch here: x is a normal hit and X an accented one.
    auto a = Left(*RenderMusic(OneTrack(drum, "x . . .")));
    auto b = Left(*RenderMusic(OneTrack(drum, "X . . .")));
    EXPECT_GT(Rms(a), 0.005f);
    EXPECT_GT(Rms(b), Rms(a)) << "accents are louder";
  }
}

}  // namespace
}  // namespace engine
