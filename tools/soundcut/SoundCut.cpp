/*
 * Turns typed ranges into frame positions, copies those frames out of interleaved audio, and reads
 * and writes the WAV files. A range passes through ParseRange, which checks only its form, then
 * ToFrames, which checks it against a clip, and then Cut, which trusts the span it is given.
 * Problems found on the way are thrown as CutError with the range or path in the message.
 */
#include "SoundCut.h"

#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace soundcut {

namespace {

// Accepts `s` only if strtod uses all of it; `whole` serves the message alone. The empty test is
// needed because strtod stops at once on an empty string, where *end is already '\0'. The finite
// test turns away "inf", "nan" and values too large for a double.
double ParseNumber(const std::string& s, const std::string& whole) {
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (s.empty() || *end != '\0' || !std::isfinite(v))
    throw CutError("range '" + whole + "': '" + s + "' is not a number (write START:END)");
  return v;
}

std::string Describe(const Range& r, Unit unit) {
  return "range '" + r.text + "' (" + (unit == Unit::Seconds ? "seconds" : "samples") + ")";
}

using SndFilePtr = std::unique_ptr<SNDFILE, decltype(&sf_close)>;

}  // namespace

Range ParseRange(const std::string& text) {
  // Splits at the first colon, so a second one ends up in the end number and is refused there.
  size_t colon = text.find(':');
  if (colon == std::string::npos) throw CutError("range '" + text + "': write START:END");
  return {ParseNumber(text.substr(0, colon), text), ParseNumber(text.substr(colon + 1), text), text};
}

FrameSpan ToFrames(const Range& r, Unit unit, int sampleRate, size_t frames) {
  double first = r.start, last = r.end;
  if (unit == Unit::Seconds) {
    // Seconds go to the nearest frame: 1.00001 s at 44100 Hz is 44100.441, so frame 44100. A start
    // just below zero can round to frame 0 and is then accepted.
    first = std::round(r.start * sampleRate);
    last = std::round(r.end * sampleRate);
  } else if (first != std::floor(first) || last != std::floor(last)) {
    throw CutError(Describe(r, unit) + ": sample positions are whole numbers");
  }
  // The checks run on doubles, before the casts at the end, because converting a negative or
  // oversized double to size_t is undefined.
  if (first < 0) throw CutError(Describe(r, unit) + ": starts before the clip");
  if (last <= first) throw CutError(Describe(r, unit) + ": its end must come after its start");
  if (last > static_cast<double>(frames)) {
    std::ostringstream msg;
    msg << Describe(r, unit) << ": ends after the clip, which has " << frames << " samples ("
        << static_cast<double>(frames) / sampleRate << " s)";
    throw CutError(msg.str());
  }
  return {static_cast<size_t>(first), static_cast<size_t>(last)};
}

// Copies the sample rate, channel count and format flag along with the input, then replaces the
// samples. The span must lie within the clip, as ToFrames ensures.
Pcm Cut(const Pcm& in, FrameSpan span) {
  Pcm out = in;
  const size_t ch = static_cast<size_t>(in.channels);
  // Frames become sample positions by the channel count: in stereo, frames 2000 to 4000 are
  // samples 4000 to 8000.
  out.samples.assign(in.samples.begin() + static_cast<std::ptrdiff_t>(span.first * ch),
                     in.samples.begin() + static_cast<std::ptrdiff_t>(span.last * ch));
  return out;
}

Pcm ReadWav(const std::string& path) {
  SF_INFO info{};
  // The smart pointer closes the file on each way out, including the throws below. With no handle
  // yet, sf_strerror takes null to give the error of the failed open.
  SndFilePtr f(sf_open(path.c_str(), SFM_READ, &info), &sf_close);
  if (!f) throw CutError("cannot read '" + path + "': " + sf_strerror(nullptr));
  if (info.channels < 1 || info.samplerate < 1 || info.frames < 0)
    throw CutError("cannot read '" + path + "': no audio in it");
  Pcm pcm;
  pcm.sampleRate = info.samplerate;
  pcm.channels = info.channels;
  // The format packs container and sample encoding into one int, and the mask keeps the encoding.
  // Double files count as float, so a cut from one is written as 32-bit float.
  const int sub = info.format & SF_FORMAT_SUBMASK;
  pcm.floatFormat = sub == SF_FORMAT_FLOAT || sub == SF_FORMAT_DOUBLE;
  pcm.samples.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  sf_count_t got = sf_readf_float(f.get(), pcm.samples.data(), info.frames);
  // A short read is an error, so a truncated file does not pass as a clip ending in silence.
  if (got != info.frames) throw CutError("cannot read '" + path + "': " + sf_strerror(f.get()));
  return pcm;
}

void WriteWav(const std::string& path, const Pcm& pcm) {
  SF_INFO info{};
  info.samplerate = pcm.sampleRate;
  info.channels = pcm.channels;
  info.format = SF_FORMAT_WAV | (pcm.floatFormat ? SF_FORMAT_FLOAT : SF_FORMAT_PCM_16);
  SndFilePtr f(sf_open(path.c_str(), SFM_WRITE, &info), &sf_close);
  if (!f) throw CutError("cannot write '" + path + "': " + sf_strerror(nullptr));
  // Out-of-range floats clip instead of wrapping round when written as integers.
  sf_command(f.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
  // frames() rounds down, so leftover samples that do not fill a frame are not written.
  const sf_count_t frames = static_cast<sf_count_t>(pcm.frames());
  if (sf_writef_float(f.get(), pcm.samples.data(), frames) != frames)
    throw CutError("cannot write '" + path + "': " + sf_strerror(f.get()));
}

std::string OutputPath(const std::string& out, size_t index, size_t count) {
  if (count <= 1) return out;
  size_t dot = out.rfind('.');
  size_t slash = out.rfind('/');
  // A dot before the last slash belongs to a folder, and then the number goes at the end:
  // "x.y/out" with index 0 of 2 gives "x.y/out_1", while "a/b.wav" with index 1 of 3 gives
  // "a/b_2.wav".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = out.size();
  return out.substr(0, dot) + "_" + std::to_string(index + 1) + out.substr(dot);
}

}  // namespace soundcut
