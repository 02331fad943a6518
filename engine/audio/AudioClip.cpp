/*
 * Builds shared clips and measures their loudness, treating interleaved channels as one run of
 * samples.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

ClipPtr MakeClip(std::string name, std::vector<float> samples, int channels, int sampleRate) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->channels = std::clamp(channels, 1, 2);
  clip->sampleRate = sampleRate;
  clip->samples = std::move(samples);
  return clip;
}

float Rms(std::span<const float> samples) {
  if (samples.empty()) return 0;
  // Summed in double so long clips keep precision; 0.6 and -0.8 give sqrt(1.0 / 2), about 0.707,
  // while Peak gives 0.8.
  double sum = 0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

float Peak(std::span<const float> samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

}  // namespace engine
