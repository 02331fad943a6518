/*
 * Turns layer settings into mono float samples. RenderLayer runs each sample through oscillator,
 * drive, crush, filter and finally envelope and gain, then adds it to the caller's buffer.
 * RenderSound stacks a recipe's layers in one buffer, lengthens it for the echo tail and
 * normalizes last, so the peak covers the repeats too. Pitch, cutoff and envelope targets are
 * worked out once per 16-sample block, while oscillators and filter keep their state from sample
 * to sample. That state is local to one RenderLayer call, so calls share nothing but the read-only
 * sine table.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/audio/SynthMix.h"

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr int kSineSize = 4096;
constexpr int kControlBlock = 16;  // samples between filter-coefficient updates

// Table sine with linear interpolation: several times faster than std::sin and exact enough.
const std::array<float, kSineSize + 1>& SineTable() {
  static const auto table = [] {
    // The extra last entry lets FastSin read index i + 1 at i = 4095 without wrapping.
    std::array<float, kSineSize + 1> t{};
    for (int i = 0; i <= kSineSize; ++i)
      t[static_cast<size_t>(i)] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSineSize));
    return t;
  }();
  return table;
}

// Takes the phase in turns, not radians: 0.25 gives x = 1024, the table's peak of 1.
float FastSin(float phase01) {
  const auto& t = SineTable();
  float x = phase01 * kSineSize;
  int i = static_cast<int>(x);
  float f = x - static_cast<float>(i);
  // The fraction is taken before this mask, so a phase of exactly 1 reads entry 0 with f = 0.
  i &= kSineSize - 1;
  return t[static_cast<size_t>(i)] + (t[static_cast<size_t>(i) + 1] - t[static_cast<size_t>(i)]) * f;
}

// Softens the jump of a naive saw or square: removes most of the aliasing for the price of a
// couple of multiplies.
float PolyBlep(float t, float dt) {
  // t is the phase and dt its step per sample, so the correction touches about one sample on each
  // side of the wrap. After it the value climbs from -1 to 0, before it from 0 to 1. A dt of 0
  // fails both tests, so nothing is divided by zero.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// The state must not be 0: xorshift maps 0 to itself and Next would return -1 forever.
struct Rng {
  std::uint32_t s;
  float Next() {  // xorshift32 in -1..1
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // The top 24 bits fit a float exactly, so the result reaches -1 but stays just below 1.
    return static_cast<float>(s >> 8) * (2.0f / 16777216.0f) - 1.0f;
  }
};

struct Oscillator {
  Wave wave;
  float duty;
  float phase = 0;
  float held = 0;
  Rng rng;

  // Returns the value at the current phase and then advances; `inc` is cycles per sample.
  float Next(float inc) {
    float v = 0;
    switch (wave) {
      case Wave::Sine:
        v = FastSin(phase);
        break;
      case Wave::Saw:
        v = 2.0f * phase - 1.0f - PolyBlep(phase, inc);
        break;
      case Wave::Square: {
        // p2 is the phase counted from the falling edge: it is 0 when phase equals duty, so the
        // second PolyBlep smooths that edge.
        float p2 = phase + 1.0f - duty;
        p2 -= std::floor(p2);
        // Minus the pulse's average, so narrow pulses do not push the mix off centre.
        v = (phase < duty ? 1.0f : -1.0f) + PolyBlep(phase, inc) - PolyBlep(p2, inc) - (2.0f * duty - 1.0f);
        break;
      }
      case Wave::Triangle:
        v = 1.0f - 4.0f * std::fabs(phase - 0.5f);
        break;
      case Wave::Noise:
        v = inc <= 0 ? rng.Next() : held;
        break;
    }
    phase += inc;
    if (phase >= 1.0f) {
      // Removes all whole turns, so the phase is back in range even when inc exceeds 1.
      phase -= std::floor(phase);
      if (wave == Wave::Noise) held = rng.Next();
    }
    return v;
  }
};

// RBJ biquad in direct form I.
struct Biquad {
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  // Replaces the coefficients but leaves the sample history alone, so a cutoff sweep can call it
  // between blocks without restarting the filter.
  void Set(FilterKind kind, float hz, float q, float rate) {
    // The upper clamp keeps w at or below 0.9 pi, where sin(w) and therefore alpha stay positive.
    float w = kTwoPi * std::clamp(hz, 10.0f, rate * 0.45f) / rate;
    float cw = std::cos(w), alpha = std::sin(w) / (2.0f * std::max(q, 0.1f));
    float n0 = 0, n1 = 0, n2 = 0;
    switch (kind) {
      case FilterKind::LowPass:
        n0 = n2 = (1 - cw) / 2;
        n1 = 1 - cw;
        break;
      case FilterKind::HighPass:
        n0 = n2 = (1 + cw) / 2;
        n1 = -(1 + cw);
        break;
      case FilterKind::BandPass:
        n0 = alpha;
        n1 = 0;
        n2 = -alpha;
        break;
      case FilterKind::None:
        // The numerator equals the denominator, so b0 = 1, b1 = a1 and b2 = a2, and from a cleared
        // history the output equals the input.
        n0 = 1 + alpha;
        n1 = -2 * cw;
        n2 = 1 - alpha;
        break;  // identity
    }
    float a0 = 1 + alpha;
    b0 = n0 / a0;
    b1 = n1 / a0;
    b2 = n2 / a0;
    a1 = -2 * cw / a0;
    a2 = (1 - alpha) / a0;
  }
  float Process(float x) {
    float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// Level of the envelope at time t for a gate of `gate` seconds.
float EnvelopeAt(const Envelope& e, float gate, float t) {
  // Level while the gate is open: a linear attack, then a squared fall to sustain. With attack
  // 0.005, decay 0.05 and sustain 0.7, u = 0.03 gives p = 0.5 and a level of 0.7 + 0.3 * 0.25 =
  // 0.775. Zero attack or decay skips its branch and so its division.
  auto held = [&](float u) {
    if (u < e.attack) return u / e.attack;
    u -= e.attack;
    if (u < e.decay) {
      float p = 1.0f - u / e.decay;
      return e.sustain + (1.0f - e.sustain) * p * p;
    }
    return e.sustain;
  };
  if (t < gate) return held(t);
  if (e.release <= 0) return 0.0f;
  // The release starts from the level reached when the gate closed, even in mid-attack, so a short
  // gate causes no jump. Halfway through, a quarter of that level is left.
  float p = 1.0f - (t - gate) / e.release;
  return p <= 0 ? 0.0f : held(gate) * p * p;
}

// Exponential glide from a to b as p goes 0..1 (linear when either end is not positive).
float Glide(float a, float b, float p) {
  // Equal steps of p give equal ratios: from 400 to 100, p = 0.5 gives 200, not 250.
  if (a > 0 && b > 0) return a * std::pow(b / a, p);
  return a + (b - a) * p;
}

float Crush(float v, int bits) {
  // For 3 bits there are 4 levels per side, so 0.3 becomes round(1.2) / 4 = 0.25.
  float levels = static_cast<float>(1 << (std::clamp(bits, 1, 16) - 1));
  return std::round(v * levels) / levels;
}

}  // namespace

void RenderLayer(const SoundLayer& layer, float pitchRatio, float gate, float velocity, std::uint32_t seed,
                 int sampleRate, std::vector<float>& out) {
  const float rate = static_cast<float>(sampleRate);
  const float len = gate > 0 ? gate : layer.length;
  const float total = len + std::max(0.0f, layer.env.release);
  // A negative delay counts as 0, so dst cannot point before the buffer.
  const size_t start = static_cast<size_t>(std::max(0.0f, layer.delay) * rate);
  const size_t count = static_cast<size_t>(total * rate);
  if (count == 0) return;
  if (out.size() < start + count) out.resize(start + count, 0.0f);

  Rng rng{seed * 2654435761u + 0x6d2b79f5u};
  if (rng.s == 0) rng.s = 1;
  Oscillator a{layer.wave, std::clamp(layer.duty, 0.05f, 0.95f), 0, 0, rng};
  // b starts in phase with a and drifts away by the detune; its noise state is changed so that two
  // noise oscillators do not match.
  Oscillator b = a;
  b.rng.s ^= 0x9e3779b9u;
  if (b.rng.s == 0) b.rng.s = 1;
  const bool detuned = layer.detuneCents != 0;
  // 1200 cents make an octave, so 9 cents give a ratio of about 1.0052.
  const float detune = std::exp2(layer.detuneCents / 1200.0f);
  const float sweepTime = layer.sweepTime > 0 ? layer.sweepTime : len;
  const int hold = std::max(1, layer.crushHold);
  // Brings full scale back to 1 after the tanh: drive 2 gives tanh(2) = 0.964, so the factor is
  // about 1.037.
  const float driveNorm = layer.drive > 0 ? 1.0f / std::tanh(layer.drive) : 1.0f;
  const float amp = layer.gain * velocity;
  const bool filtered = layer.filter != FilterKind::None;
  Biquad filter;
  if (filtered) filter.Set(layer.filter, layer.cutoffHz, layer.resonance, rate);
  float heldValue = 0;
  // Taken after the resize above, which may move the buffer.
  float* dst = out.data() + start;

  // Pitch, envelope and cutoff move at control rate, once per block; the envelope is ramped
  // linearly across the block so it never steps.
  float envStart = EnvelopeAt(layer.env, len, 0);
  for (size_t block = 0; block < count; block += kControlBlock) {
    const size_t n = std::min<size_t>(kControlBlock, count - block);
    const float t = static_cast<float>(block) / rate;
    const float envEnd = EnvelopeAt(layer.env, len, static_cast<float>(block + n) / rate);
    // The cutoff glides over gate plus release, whereas the pitch sweep defaults to the gate
    // alone. The cutoff is not scaled by pitchRatio.
    if (filtered && layer.cutoffEndHz > 0)
      filter.Set(layer.filter, Glide(layer.cutoffHz, layer.cutoffEndHz, std::min(1.0f, t / total)), layer.resonance,
                 rate);
    float hz = layer.endHz > 0 ? Glide(layer.startHz, layer.endHz, std::min(1.0f, t / sweepTime)) : layer.startHz;
    hz *= pitchRatio;
    // fmod keeps the phase within one turn for FastSin. A depth of 0.12 semitones moves hz by at
    // most 2^0.01, about 0.7 %.
    if (layer.vibratoHz > 0)
      hz *= std::exp2(layer.vibratoSemitones / 12.0f * FastSin(std::fmod(layer.vibratoHz * t, 1.0f)));
    const float inc = hz / rate;
    const float envStep = (envEnd - envStart) / static_cast<float>(n);
    float env = envStart;
    for (size_t k = 0; k < n; ++k, env += envStep) {
      const size_t i = block + k;
      float v = a.Next(inc);
      if (detuned) v = 0.5f * (v + b.Next(inc * detune));
      if (layer.drive > 0) v = std::tanh(v * layer.drive) * driveNorm;
      // With a hold of 20, values are taken at i = 0, 20, 40; i counts from the start of the
      // layer, so block edges do not disturb the pattern.
      if (hold == 1 && layer.crushBits == 0) {
        heldValue = v;
      } else if (static_cast<int>(i % static_cast<size_t>(hold)) == 0) {
        heldValue = layer.crushBits > 0 ? Crush(v, layer.crushBits) : v;
      }
      // Filtering comes after the crush, so a low-pass also softens the steps it makes.
      v = filtered ? filter.Process(heldValue) : heldValue;
      dst[i] += v * env * amp;
    }
    envStart = envEnd;
  }
}

// Leaves `buf` unchanged when the delay rounds down to 0 samples, is not shorter than the buffer,
// or has no feedback. d < n also keeps the wrapped index n + i - d in range.
void ApplyEcho(std::vector<float>& buf, const Echo& echo, int sampleRate, bool wrap) {
  size_t d = static_cast<size_t>(echo.delay * static_cast<float>(sampleRate));
  if (d == 0 || d >= buf.size() || echo.feedback <= 0) return;
  const std::vector<float> dry = buf;
  std::vector<float> wet(buf.size(), 0.0f);
  const size_t n = buf.size();
  // Two passes around a loop let the tail of the end feed back into the start.
  for (int pass = 0; pass < (wrap ? 2 : 1); ++pass)
    for (size_t i = 0; i < n; ++i) {
      float back = i >= d ? dry[i - d] + wet[i - d] : (wrap ? dry[n + i - d] + wet[n + i - d] : 0.0f);
      // A lone sample of 1 with feedback 0.5 gives wet values 0.5 and 0.25; with mix 0.3 the
      // scaling below turns them into 0.3 and 0.15.
      wet[i] = back * echo.feedback;
    }
  // Scaled so the first repeat sounds at `mix` of the dry level, each later one `feedback` lower.
  for (size_t i = 0; i < n; ++i) buf[i] = dry[i] + wet[i] * echo.mix / std::max(echo.feedback, 1e-3f);
}

void Normalize(std::vector<float>& buf, float peak) {
  if (peak <= 0) return;
  float p = Peak(buf);
  // Near silence is left alone, which avoids a division by zero and a huge gain on rounding noise.
  if (p <= 1e-6f) return;
  float k = peak / p;
  for (float& s : buf) s *= k;
}

ClipPtr RenderSound(const SoundRecipe& recipe, int sampleRate) {
  std::vector<float> mix;
  // A gate of 0 selects each layer's own length. The seed differs per layer, so stacked noise
  // layers do not repeat each other.
  for (size_t i = 0; i < recipe.layers.size(); ++i)
    RenderLayer(recipe.layers[i], 1.0f, 0.0f, 1.0f, recipe.seed + static_cast<std::uint32_t>(i) * 7919u, sampleRate,
                mix);
  if (recipe.echo.delay > 0 && recipe.echo.feedback > 0) {
    // Room for the repeats until they fall under 1 %.
    int repeats = static_cast<int>(std::ceil(std::log(0.01f) / std::log(std::min(recipe.echo.feedback, 0.95f))));
    // Feedback 0.35 needs ceil(4.39) = 5 repeats, so a 0.2 s delay adds one second. The 0.95 cap
    // keeps the logarithm below 0 and the count at 90 or less.
    mix.resize(mix.size() + static_cast<size_t>(recipe.echo.delay * static_cast<float>(sampleRate) *
                                                static_cast<float>(repeats)),
               0.0f);
    ApplyEcho(mix, recipe.echo, sampleRate, false);
  }
  Normalize(mix, recipe.peak);
  return MakeClip(recipe.name, std::move(mix), 1, sampleRate);
}

}  // namespace engine
