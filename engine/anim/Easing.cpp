/*
 * Maps a progress value to an eased one and converts easing curves to and from names. Evaluate
 * clamps its input to 0..1 and picks a formula; the helpers rely on that clamp. Many Out and InOut
 * curves are In curves mirrored or halved. Names and enum values are tied together purely by their
 * position in kNames.
 */
#include "engine/anim/Easing.h"

#include <array>
#include <cctype>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr float kBack = 1.70158f;

// Four parabolas that meet at height 1, at t of 1/d, 2/d and 2.5/d. Between the hits the value
// drops to 0.75, then 0.9375, then 0.984375, and the last arc ends on 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Expects p of at least 1 and multiplies p - 1 times.
float InPower(float t, int p) {
  float r = t;
  for (int i = 1; i < p; ++i) r *= t;
  return r;
}
// The In curve turned by half a circle: for p = 2, t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
float OutPower(float t, int p) { return 1 - InPower(1 - t, p); }
// Two half-size copies that meet at 0.5: for p = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float InOutPower(float t, int p) { return t < 0.5f ? InPower(2 * t, p) / 2 : 1 - InPower(2 - 2 * t, p) / 2; }

float InElastic(float t) {
  // The ends are pinned because the formula alone gives about -0.0005 at 0.
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * math::Pi / 3));
}
float OutElastic(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * math::Pi / 3)) + 1;
}
float InOutElastic(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  constexpr float c = 2 * math::Pi / 4.5f;
  float s = std::sin((20 * t - 11.125f) * c);
  return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * s) / 2 : std::pow(2.0f, -20 * t + 10) * s / 2 + 1;
}

// Without the special case the curve would start at 2^-10, about 0.001, instead of 0.
float InExpo(float t) { return t <= 0 ? 0.0f : std::pow(2.0f, 10 * t - 10); }
float OutExpo(float t) { return t >= 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t); }
float InOutExpo(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
}

// Beyond 1 the root would be taken of a negative number and give NaN, so t must already be
// clamped.
float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }
float OutCirc(float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
float InOutCirc(float t) {
  return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
}

// Goes below 0 before it rises: t = 0.5 gives about -0.088.
float InBack(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
float OutBack(float t) {
  float u = t - 1;
  return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}
// The larger constant makes up for the halving: t = 0.25 still dips to about -0.1.
float InOutBack(float t) {
  constexpr float c = kBack * 1.525f;
  if (t < 0.5f) return (4 * t * t * ((c + 1) * 2 * t - c)) / 2;
  float u = 2 * t - 2;
  return (u * u * ((c + 1) * u + c) + 2) / 2;
}

// Must follow the order of Ease, since ParseEase casts the index to the enum and EaseName indexes
// with it.
constexpr std::array<std::string_view, 32> kNames{
    "linear",    "inSine",     "outSine",    "inOutSine",    "inQuad",     "outQuad",   "inOutQuad",   "inCubic",
    "outCubic",  "inOutCubic", "inQuart",    "outQuart",     "inOutQuart", "inQuint",   "outQuint",    "inOutQuint",
    "inExpo",    "outExpo",    "inOutExpo",  "inCirc",       "outCirc",    "inOutCirc", "inBack",      "outBack",
    "inOutBack", "inElastic",  "outElastic", "inOutElastic", "inBounce",   "outBounce", "inOutBounce", "stepped"};

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The unsigned char casts matter because tolower is undefined for negative char values.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

// Only the input is clamped; back and elastic curves may return values outside 0..1.
float Evaluate(Ease ease, float t) {
  t = math::Clamp01(t);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * math::Pi / 2);
    case Ease::OutSine:
      return std::sin(t * math::Pi / 2);
    case Ease::InOutSine:
      return -(std::cos(math::Pi * t) - 1) / 2;
    case Ease::InQuad:
      return InPower(t, 2);
    case Ease::OutQuad:
      return OutPower(t, 2);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return InPower(t, 3);
    case Ease::OutCubic:
      return OutPower(t, 3);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return InPower(t, 4);
    case Ease::OutQuart:
      return OutPower(t, 4);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return InPower(t, 5);
    case Ease::OutQuint:
      return OutPower(t, 5);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    case Ease::InExpo:
      return InExpo(t);
    case Ease::OutExpo:
      return OutExpo(t);
    case Ease::InOutExpo:
      return InOutExpo(t);
    case Ease::InCirc:
      return InCirc(t);
    case Ease::OutCirc:
      return OutCirc(t);
    case Ease::InOutCirc:
      return InOutCirc(t);
    case Ease::InBack:
      return InBack(t);
    case Ease::OutBack:
      return OutBack(t);
    case Ease::InOutBack:
      return InOutBack(t);
    case Ease::InElastic:
      return InElastic(t);
    case Ease::OutElastic:
      return OutElastic(t);
    case Ease::InOutElastic:
      return InOutElastic(t);
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half runs a bounce at double speed and half height: t = 0.25 uses OutBounce(0.5) =
      // 0.765625 and gives about 0.117.
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Stepped:
      return t >= 1 ? 1.0f : 0.0f;
  }
  // A value outside the enum acts as linear, matching the fallback in EaseName.
  return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (SameName(name, kNames[i])) return static_cast<Ease>(i);
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  auto i = static_cast<size_t>(ease);
  return i < kNames.size() ? kNames[i] : "linear";
}

}  // namespace engine
