// Start-up cost of synthesising the game's sound set: a set the size of the game's (about 30
// effects and four music loops of 10-20 s), rendered the way start-up renders it.
//   bench_synth [--wav DIR]   DIR gets every rendered clip as a WAV file to listen to
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/ExampleSounds.h"
#include "engine/audio/Synth.h"

namespace {

// Writes a 44-byte header followed by 16-bit PCM samples. The number helpers copy bytes in the
// host's order, which matches the RIFF layout on little-endian machines.
void WriteWav(const engine::AudioClip& clip, const std::string& path) {
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  const std::uint32_t bytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  f.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the sample data.
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(static_cast<std::uint16_t>(clip.channels));
  u32(static_cast<std::uint32_t>(clip.sampleRate));
  // Bytes per second: 44100 Hz in stereo would give 44100 * 2 * 2 = 176400.
  u32(static_cast<std::uint32_t>(clip.sampleRate * clip.channels * 2));
  u16(static_cast<std::uint16_t>(clip.channels * 2));
  u16(16);
  f.write("data", 4);
  u32(bytes);
  for (float s : clip.samples) {
    // Clamping comes before the conversion because 1.2 would scale to about 39320, which does not
    // fit in 16 signed bits.
    float c = s < -1 ? -1 : (s > 1 ? 1 : s);
    // Going through the signed type first keeps the two's complement bits of negative samples;
    // converting a negative float straight to unsigned is undefined.
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(c * 32767.0f)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string wavDir;
  // The bound guarantees a value after the flag, so a trailing --wav is ignored. If the flag is
  // repeated, the last one wins.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--wav") == 0) wavDir = argv[i + 1];

  std::vector<engine::SoundRecipe> effects;
  // The size is checked only between passes over the recipe list, so the total is a whole number
  // of passes: a list of 10 would give 40. The list must not be empty, or the loop would never
  // end.
  for (std::uint32_t v = 0; effects.size() < 32; ++v)
    for (engine::SoundRecipe r : engine::ExampleSoundRecipes()) {
      r.seed += v;
      r.name.append("_").append(std::to_string(v));
      effects.push_back(r);
    }
  std::vector<engine::MusicRecipe> music;
  for (int i = 0; i < 4; ++i) {
    engine::MusicRecipe m = engine::MenuLoopRecipe();
    m.name.append("_").append(std::to_string(i));
    m.bpm = 100.0f + 12.0f * static_cast<float>(i);  // 19.2 s down to 12.9 s
    music.push_back(m);
  }

  using Clock = std::chrono::steady_clock;
  double best = 1e9, effectsMs = 0, musicMs = 0, audioSeconds = 0;
  std::vector<engine::ClipPtr> clips;
  for (int run = 0; run < 5; ++run) {
    // Dropping the previous run's clips before the clock starts keeps that work out of the timing.
    // After the loop the last run's clips remain for the length sum and the WAV files.
    clips.clear();
    auto t0 = Clock::now();
    for (const auto& r : effects) clips.push_back(engine::RenderSound(r));
    auto t1 = Clock::now();
    for (const auto& m : music) clips.push_back(engine::RenderMusic(m));
    auto t2 = Clock::now();
    double total = std::chrono::duration<double, std::milli>(t2 - t0).count();
    // Both parts are taken from the fastest run instead of each having its own minimum, so they
    // add up to the printed total.
    if (total < best) {
      best = total;
      effectsMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
      musicMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
  }
  for (const auto& c : clips) audioSeconds += c->length();
  std::printf(
      "synth: %zu effects in %.1f ms, %zu music loops in %.1f ms, total %.1f ms (best of 5) for %.1f s of audio\n",
      effects.size(), effectsMs, music.size(), musicMs, best, audioSeconds);
  if (!wavDir.empty()) {
    // std::ofstream does not create directories, so DIR has to exist beforehand.
    for (const auto& c : clips) WriteWav(*c, wavDir + "/" + c->name + ".wav");
    std::printf("wrote %zu WAV files to %s\n", clips.size(), wavDir.c_str());
  }
  return 0;
}
