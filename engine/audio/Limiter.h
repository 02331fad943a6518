#pragma once
#include <cstddef>

namespace engine {

// A peak limiter for the final mix: the gain drops at once to keep every sample within the
// ceiling and recovers over `releaseSeconds`, so many effects at once never clip. Runs on
// whatever thread mixes; it holds only its own state.
class Limiter {
 public:
  explicit Limiter(float ceiling = 0.89f, float releaseSeconds = 0.12f, int sampleRate = 44100);

  // `frames` interleaved frames of `channels` samples, in place, after multiplying by `makeup`.
  void Process(float* samples, size_t frames, int channels, float makeup = 1.0f);
  float gain() const { return gain_; }

 private:
  float ceiling_;
  float releasePerFrame_;
  float gain_ = 1.0f;
};

}  // namespace engine
