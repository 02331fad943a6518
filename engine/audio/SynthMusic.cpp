// Music loops from note patterns: each track's pattern becomes timed note events, each event
// voices the track's instrument, and the tracks are panned into a stereo loop.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <sstream>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthMix.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// `step` counts from the start of the pattern, not of the loop; `steps` includes the holds that
// follow, and several `hz` values form a chord.
struct NoteEvent {
  int step = 0;
  int steps = 1;
  std::vector<float> hz;  // empty for an unpitched hit
  float velocity = 0.8f;
};

constexpr float kHit = 0.7f, kAccent = 1.0f, kNote = 0.8f;

// Parses one step token into `ev`; false when it is not a note, chord or hit.
bool ParseStep(std::string tok, NoteEvent& ev) {
  ev.velocity = kNote;
  // Hits leave `hz` empty, and RenderTrack then plays the layers at ratio 1.
  if (tok == "x") {
    ev.velocity = kHit;
    return true;
  }
  if (tok == "X") {
    ev.velocity = kAccent;
    return true;
  }
  // The mark is removed before the split, so "C4+E4!" accents the whole chord.
  if (!tok.empty() && tok.back() == '!') {
    ev.velocity = kAccent;
    tok.pop_back();
  }
  std::stringstream parts(tok);
  for (std::string note; std::getline(parts, note, '+');) {
    float hz = NoteHz(note);
    // One bad name rejects the whole chord; the caller then drops the event with any notes already
    // stored.
    if (hz <= 0) return false;
    ev.hz.push_back(hz);
  }
  return !ev.hz.empty();
}

// The pattern's events in step order; `steps` gets its length in steps.
std::vector<NoteEvent> ParsePattern(const std::string& pattern, const std::string& where, int& steps) {
  std::vector<NoteEvent> events;
  std::istringstream in(pattern);
  int step = 0;
  bool open = false;  // the last event can still be held with '-'
  for (std::string tok; in >> tok;) {
    if (tok == "|") continue;
    if (tok == "-") {
      // A hold after a rest or a rejected token extends nothing but still takes up a step.
      if (open) ++events.back().steps;
    } else if (tok == ".") {
      open = false;
    } else {
      NoteEvent ev;
      ev.step = step;
      open = ParseStep(tok, ev);
      if (open)
        events.push_back(std::move(ev));
      else
        LogWarn("Music " + where + ": '" + tok + "' is not a note, chord or hit; rest instead");
    }
    // Bar lines skip this line, so they take no time. "C4 - | . x" gives C4 at step 0 for 2 steps,
    // a hit at step 3 and a length of 4.
    ++step;
  }
  steps = step;
  return events;
}

// Needs a non-empty track because of the modulo. A voice longer than the loop wraps as often as it
// must.
void AddWrapped(const std::vector<float>& voice, size_t at, std::vector<float>& track) {
  const size_t n = track.size();
  size_t j = at % n;
  for (float s : voice) {
    track[j] += s;
    if (++j == n) j = 0;
  }
}

void RenderTrack(const MusicRecipe& r, size_t index, int rate, std::vector<float>& track) {
  const MusicTrack& t = r.tracks[index];
  int patternSteps = 0;
  const std::vector<NoteEvent> events =
      ParsePattern(t.pattern, r.name + " track " + std::to_string(index), patternSteps);
  // Having an event means patternSteps is at least 1, so the loop over `base` below moves forward.
  if (events.empty()) return;
  const float stepSec = r.stepSeconds();
  const int total = r.steps();
  std::vector<float> voice;
  std::uint32_t serial = 0;
  for (int base = 0; base < total; base += patternSteps)
    for (const NoteEvent& ev : events) {
      int step = base + ev.step;
      // Events are in step order, so the first one past the end finishes a pattern that does not
      // fit the loop evenly.
      if (step >= total) break;
      // At 120 bpm with 4 steps per beat a step is 0.125 s, so a 2-step note has a gate of 0.2375
      // s.
      const float gate = static_cast<float>(ev.steps) * stepSec * 0.95f;  // a breath between notes
      // Worked out from the step number in double instead of adding up stepSec, so rounding errors
      // do not build up along the loop.
      const size_t at = static_cast<size_t>(std::llround(60.0 * step / r.bpm / r.stepsPerBeat * rate));
      // An unpitched instrument gets one voice per event, even when the token is a chord.
      std::vector<float> pitches = ev.hz.empty() || !t.instrument.pitched ? std::vector<float>{440.0f} : ev.hz;
      for (float hz : pitches)
        for (size_t li = 0; li < t.instrument.layers.size(); ++li) {
          const SoundLayer& layer = t.instrument.layers[li];
          // RenderLayer adds to what it is given, so the previous voice must be cleared first.
          voice.assign(0, 0.0f);
          // `serial` changes with every voice, so repeated noise hits differ from each other yet
          // come out the same on the next render.
          std::uint32_t seed = r.seed + static_cast<std::uint32_t>(index) * 1000003u + (serial++) * 7919u;
          RenderLayer(layer, hz / 440.0f, layer.length > 0 ? layer.length : gate, ev.velocity, seed, rate, voice);
          AddWrapped(voice, at, track);
        }
    }
  ApplyEcho(track, t.echo, rate, true);
}

}  // namespace

float NoteHz(std::string_view name) {
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) return 0;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return 0;
  int semi = kSemitone[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    ++semi;
    ++i;
  } else if (name[i] == 'b') {
    // semi may leave 0..11 here: Cb4 becomes 59, the same as B3.
    --semi;
    ++i;
  }
  if (i >= name.size()) return 0;
  bool negative = name[i] == '-';
  if (negative) ++i;
  // Exactly one digit must remain, so "C10" is rejected.
  if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
  int octave = (name[i] - '0') * (negative ? -1 : 1);
  // C4 is 60 and A4 is 69, which gives 440 Hz; F#3 is 54, about 185 Hz.
  int midi = 12 * (octave + 1) + semi;
  return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

size_t MusicFrames(const MusicRecipe& recipe, int sampleRate) {
  if (recipe.bpm <= 0 || recipe.stepsPerBeat <= 0) return 0;
  // The same formula as the note offsets in RenderTrack, so the loop length agrees with them: 64
  // steps at 120 bpm and 4 per beat last 8 s.
  const double seconds = 60.0 * recipe.steps() / recipe.bpm / recipe.stepsPerBeat;
  return static_cast<size_t>(std::llround(seconds * sampleRate));
}

ClipPtr RenderMusic(const MusicRecipe& recipe, int sampleRate) {
  const size_t frames = MusicFrames(recipe, sampleRate);
  std::vector<float> stereo(frames * 2, 0.0f);
  if (frames == 0) return MakeClip(recipe.name, std::move(stereo), 2, sampleRate);
  std::vector<float> track(frames);
  for (size_t i = 0; i < recipe.tracks.size(); ++i) {
    std::fill(track.begin(), track.end(), 0.0f);
    RenderTrack(recipe, i, sampleRate, track);
    // Constant-power pan.
    const float angle = (std::clamp(recipe.tracks[i].pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    // Centre gives both sides 0.707 of the gain, and -1 gives all of it to the left; the squares
    // add up to gain squared at any pan.
    const float left = std::cos(angle) * recipe.tracks[i].gain, right = std::sin(angle) * recipe.tracks[i].gain;
    for (size_t f = 0; f < frames; ++f) {
      stereo[2 * f] += track[f] * left;
      stereo[2 * f + 1] += track[f] * right;
    }
  }
  // Both channels are scaled by one factor, which keeps the panning intact.
  Normalize(stereo, recipe.peak);
  return MakeClip(recipe.name, std::move(stereo), 2, sampleRate);
}

}  // namespace engine
