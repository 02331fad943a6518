#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

// Cutting sample ranges out of audio and reading and writing WAV files (through libsndfile).
namespace soundcut {

// Any failure the user should read: bad input, a range outside the clip, a file not written.
struct CutError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Pcm {
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;  // interleaved
  bool floatFormat = false;    // written as 32-bit float rather than 16-bit PCM
  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

enum class Unit { Seconds, Samples };

// A range as typed: "START:END", in seconds or in samples (frames, whatever the channels).
struct Range {
  double start = 0;
  double end = 0;
  std::string text;
};
Range ParseRange(const std::string& text);  // throws CutError

// The frames [first, last) a range selects in audio of `frames` frames at `sampleRate`;
// throws CutError when the range is empty, reversed, fractional in samples, or outside the clip.
struct FrameSpan {
  size_t first = 0;
  size_t last = 0;
};
FrameSpan ToFrames(const Range& range, Unit unit, int sampleRate, size_t frames);

Pcm Cut(const Pcm& in, FrameSpan span);

Pcm ReadWav(const std::string& path);  // throws CutError naming the file and the reason
void WriteWav(const std::string& path, const Pcm& pcm);

// `out` itself for a single range; else "name_1.wav", "name_2.wav", ... beside it.
std::string OutputPath(const std::string& out, size_t index, size_t count);

}  // namespace soundcut
