#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The sound synthesizer: the game's effects and music are written as small recipes and
// rendered into clips at start-up, so no sound files ship. Rendering is deterministic: the
// same recipe always gives the same samples.

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterKind { None, LowPass, HighPass, BandPass };

// Attack, decay to the sustain level, hold while the gate is open, release after it closes.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.08f;
};

// One oscillator with its pitch sweep, envelope, filter and grit. Effects are stacks of layers;
// instruments are layers voiced at each note's pitch. Setters chain:
//   Tone(Wave::Square, 988).Len(0.05f).Env(0.001f, 0.05f, 0.6f, 0.2f).Gain(0.5f)
struct SoundLayer {
  Wave wave = Wave::Sine;
  float startHz = 440;    // noise: 0 = white, else a new random value per period (crunchier)
  float endHz = 0;        // 0 = no sweep
  float sweepTime = 0;    // 0 = the whole layer; exponential from startHz to endHz
  float duty = 0.5f;      // square pulse width
  float detuneCents = 0;  // a second oscillator this far above, for thickness
  float vibratoHz = 0;
  float vibratoSemitones = 0;

  float delay = 0;      // seconds from the start of the sound
  float length = 0.1f;  // gate time; in an instrument, 0 = the note's own length
  Envelope env;
  float gain = 1;

  FilterKind filter = FilterKind::None;
  float cutoffHz = 1000;
  float cutoffEndHz = 0;     // 0 = fixed cutoff; else an exponential sweep over the layer
  float resonance = 0.707f;  // filter Q

  float drive = 0;    // tanh distortion, 0 = clean
  int crushBits = 0;  // quantise to this many bits, 0 = off
  int crushHold = 1;  // keep each sample this many samples (sample-rate reduction)

  SoundLayer& Sweep(float toHz, float seconds = 0) {
    endHz = toHz;
    sweepTime = seconds;
    return *this;
  }
  SoundLayer& Len(float seconds) {
    length = seconds;
    return *this;
  }
  SoundLayer& At(float seconds) {
    delay = seconds;
    return *this;
  }
  SoundLayer& Env(float a, float d, float s, float r) {
    env = {a, d, s, r};
    return *this;
  }
  SoundLayer& Gain(float g) {
    gain = g;
    return *this;
  }
  SoundLayer& Duty(float d) {
    duty = d;
    return *this;
  }
  SoundLayer& Detune(float cents) {
    detuneCents = cents;
    return *this;
  }
  SoundLayer& Vibrato(float hz, float semitones) {
    vibratoHz = hz;
    vibratoSemitones = semitones;
    return *this;
  }
  SoundLayer& LowPass(float hz, float toHz = 0, float q = 0.707f) { return Filter(FilterKind::LowPass, hz, toHz, q); }
  SoundLayer& HighPass(float hz, float toHz = 0, float q = 0.707f) { return Filter(FilterKind::HighPass, hz, toHz, q); }
  SoundLayer& BandPass(float hz, float toHz = 0, float q = 1.5f) { return Filter(FilterKind::BandPass, hz, toHz, q); }
  SoundLayer& Drive(float amount) {
    drive = amount;
    return *this;
  }
  SoundLayer& Crush(int bits, int hold = 1) {
    crushBits = bits;
    crushHold = hold;
    return *this;
  }
  SoundLayer& Filter(FilterKind k, float hz, float toHz, float q) {
    filter = k;
    cutoffHz = hz;
    cutoffEndHz = toHz;
    resonance = q;
    return *this;
  }

  float duration() const { return delay + length + env.release; }
};

inline SoundLayer Tone(Wave wave, float hz) {
  SoundLayer l;
  l.wave = wave;
  l.startHz = hz;
  return l;
}
inline SoundLayer Noise(float hz = 0) { return Tone(Wave::Noise, hz); }

// A feedback echo after the mix.
struct Echo {
  float delay = 0;  // seconds, 0 = off
  float feedback = 0.35f;
  float mix = 0.3f;
};

// An effect: layers mixed, optionally echoed, then scaled so its loudest sample is `peak`.
struct SoundRecipe {
  std::string name;
  std::vector<SoundLayer> layers;
  float peak = 0.8f;  // 0 = leave the level alone
  Echo echo;
  std::uint32_t seed = 1;

  SoundRecipe& Add(const SoundLayer& layer) {
    layers.push_back(layer);
    return *this;
  }
  SoundRecipe& Peak(float p) {
    peak = p;
    return *this;
  }
  SoundRecipe& WithEcho(float delay, float feedback, float mix) {
    echo = {delay, feedback, mix};
    return *this;
  }
  SoundRecipe& Seed(std::uint32_t s) {
    seed = s;
    return *this;
  }
};

inline SoundRecipe Sound(std::string name) {
  SoundRecipe r;
  r.name = std::move(name);
  return r;
}

// An instrument voices its layers at each note: a pitched one scales their frequencies by
// note ÷ 440 Hz (write the layers at A4); an unpitched one (drums) plays them as written.
struct Instrument {
  std::vector<SoundLayer> layers;
  bool pitched = true;

  Instrument& Add(const SoundLayer& layer) {
    layers.push_back(layer);
    return *this;
  }
};

// One voice of a music loop. The pattern is one token per step, repeated to fill the loop:
//   C4  F#3  Bb2   a note (A4 = 440 Hz)       C4+E4+G4  a chord
//   x   X          a hit / an accented hit    .  rest      -  hold the previous note
//   a trailing ! accents a note; | is ignored (bar lines for the reader)
struct MusicTrack {
  Instrument instrument;
  std::string pattern;
  float gain = 1;
  float pan = 0;  // -1 left .. 1 right
  Echo echo;      // delay in seconds, wrapping around the loop
};

// A seamless loop: notes ringing past the end come back in at the start.
struct MusicRecipe {
  std::string name;
  float bpm = 120;
  int beatsPerBar = 4;
  int stepsPerBeat = 4;  // 4 = sixteenth notes
  int bars = 4;
  std::vector<MusicTrack> tracks;
  float peak = 0.7f;
  std::uint32_t seed = 1;

  float stepSeconds() const { return 60.0f / bpm / static_cast<float>(stepsPerBeat); }
  int steps() const { return bars * beatsPerBar * stepsPerBeat; }
  float lengthSeconds() const { return stepSeconds() * static_cast<float>(steps()); }
  MusicRecipe& Track(Instrument inst, std::string pattern, float gain = 1, float pan = 0, Echo echo = {}) {
    tracks.push_back({std::move(inst), std::move(pattern), gain, pan, echo});
    return *this;
  }
};

// A note name ("C4", "F#3", "Bb2") in Hz, or 0 when it is not one.
float NoteHz(std::string_view name);

ClipPtr RenderSound(const SoundRecipe& recipe, int sampleRate = AudioClip::kDefaultRate);  // mono
ClipPtr RenderMusic(const MusicRecipe& recipe, int sampleRate = AudioClip::kDefaultRate);  // stereo
// How many frames RenderMusic makes of it, without rendering.
size_t MusicFrames(const MusicRecipe& recipe, int sampleRate = AudioClip::kDefaultRate);

// Adds one layer, voiced at `pitchRatio` with gate `gate` (≤ 0 = its own length), into `out`
// starting at its delay. The building block of both renderers.
void RenderLayer(const SoundLayer& layer, float pitchRatio, float gate, float velocity, std::uint32_t seed,
                 int sampleRate, std::vector<float>& out);

}  // namespace engine
