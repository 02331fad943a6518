/*
 * Scales interleaved audio in place, one frame at a time, with a gain that falls instantly and
 * recovers linearly across calls.
 */
#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(float ceiling, float releaseSeconds, int sampleRate)
    : ceiling_(ceiling), releasePerFrame_(1.0f / std::max(1.0f, releaseSeconds * static_cast<float>(sampleRate))) {}

void Limiter::Process(float* samples, size_t frames, int channels, float makeup) {
  const size_t ch = static_cast<size_t>(std::max(1, channels));
  for (size_t f = 0; f < frames; ++f) {
    float* frame = samples + f * ch;
    float peak = 0;
    for (size_t c = 0; c < ch; ++c) {
      frame[c] *= makeup;
      peak = std::max(peak, std::fabs(frame[c]));
    }
    // Linked channels: the stereo image holds while the level is pulled down.
    gain_ = std::min(1.0f, gain_ + releasePerFrame_);
    // With a ceiling of 0.89, a peak of 1.78 sets the gain to 0.5; climbing back to 1 takes half
    // the release time.
    if (peak * gain_ > ceiling_) gain_ = ceiling_ / peak;
    for (size_t c = 0; c < ch; ++c) frame[c] *= gain_;
  }
}

}  // namespace engine
