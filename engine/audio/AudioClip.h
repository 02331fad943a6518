#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory as interleaved float PCM (-1..1), mono or stereo. Clips are shared:
// sources and the mixer keep them alive while they sound.
struct AudioClip {
  static constexpr int kDefaultRate = 44100;

  std::string name;
  int sampleRate = kDefaultRate;
  int channels = 1;            // 1 or 2
  std::vector<float> samples;  // frames × channels, interleaved
  // A stand-in keeps only its length: where nothing is ever mixed (the virtual mixer of
  // headless runs) a clip need not hold megabytes of samples to be played and timed.
  size_t lengthOnlyFrames = 0;

  size_t frames() const {
    if (channels <= 0) return 0;
    return samples.empty() ? lengthOnlyFrames : samples.size() / static_cast<size_t>(channels);
  }
  float length() const { return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f; }
  bool empty() const { return frames() == 0; }
  bool holdsSamples() const { return !samples.empty(); }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

ClipPtr MakeClip(std::string name, std::vector<float> samples, int channels = 1,
                 int sampleRate = AudioClip::kDefaultRate);

// Root mean square and peak over every sample: loudness checks and normalisation.
float Rms(std::span<const float> samples);
float Peak(std::span<const float> samples);

}  // namespace engine
