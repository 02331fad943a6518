// The theme file's backdrop layers and particle presets.
#include "game/data/ThemeFile.h"
#include "game/data/ThemeFileParts.h"

namespace inkblade {

namespace {

using Reader = JsonReader;
using L = ThemeLimits;

float Y(const Reader& r) { return r.At("y").Float(-L::kHeight, L::kHeight); }
// The lower limit keeps out zero and negative distances as well as tiny ones that would crowd a
// layer with shapes.
float Spacing(const Reader& r) { return r.At("spacing").Float(L::kMinSpacing, L::kMaxSpacing); }

// Each kind names its numbers for what they do; they land in the layer's shared fields.
BackdropLayer ReadLayer(const Reader& r, const ThemePalette& p) {
  BackdropLayer l;
  // The index is cast straight to the enum, so these names must keep the order of BackdropKind:
  // "ridge" is index 2, and so is Ridge. Motes, the enum's last kind, has no name here because
  // ReadAmbient makes that layer.
  l.kind = static_cast<BackdropKind>(
      ReadChoice(r.At("kind"), {"sky", "sun", "ridge", "trees", "pines", "clouds", "stalactites", "crystals", "glow"}));
  l.factor = r.At("parallax").Float(0, 1);
  l.rich = r.BoolOr("rich", false);
  // Each case names its permitted keys before it reads its own numbers, so a new key has to go
  // into both the list and the reads. Fields that a kind does not set keep the defaults of
  // BackdropLayer.
  switch (l.kind) {
    case BackdropKind::Sky:
      r.OnlyKeys({"kind", "parallax", "rich", "bottom", "top"});
      l.color = ReadThemeColor(r.At("bottom"), p);
      l.accent = ReadThemeColor(r.At("top"), p);
      break;
    case BackdropKind::Sun:
      r.OnlyKeys({"kind", "parallax", "rich", "x", "y", "radius", "color", "glow"});
      // There is one sun and no row of shapes, so its x travels in spacing. It has limits of its
      // own because, unlike a distance, it may be negative.
      l.spacing = r.At("x").Float(-L::kX, L::kX);
      l.baseY = Y(r);
      l.amplitude = r.At("radius").Float(0, 20);
      l.color = ReadThemeColor(r.At("color"), p);
      l.accent = ReadThemeColor(r.At("glow"), p);
      break;
    case BackdropKind::Ridge:
      r.OnlyKeys({"kind", "parallax", "rich", "y", "height", "spacing", "color", "cap", "jagged"});
      l.baseY = Y(r);
      l.amplitude = r.At("height").Float(0, 50);
      l.spacing = Spacing(r);
      l.color = ReadThemeColor(r.At("color"), p);
      // The key's presence is the switch. Without it accent stays at its default white, which is
      // no colour from the theme, so capped has to be checked before accent is used.
      l.capped = r.Has("cap");
      if (l.capped) l.accent = ReadThemeColor(r.At("cap"), p);
      l.jagged = r.BoolOr("jagged", false);
      break;
    case BackdropKind::Glow:
      r.OnlyKeys({"kind", "parallax", "rich", "y", "strength", "color"});
      l.baseY = Y(r);
      l.amplitude = r.At("strength").Float(0, 1);
      l.accent = ReadThemeColor(r.At("color"), p);
      break;
    case BackdropKind::Stalactites:
    case BackdropKind::Crystals:
      r.OnlyKeys(
          {"kind", "parallax", "rich", "y", "spacing", "scale", l.kind == BackdropKind::Crystals ? "glow" : "color"});
      l.baseY = Y(r);
      l.spacing = Spacing(r);
      // Both min and spread may reach 10, so the largest shape is 10 + 10 * 1 = 20.
      l.scale = ReadSpread(r.At("scale"), 0, 10);
      // Stalactites are a silhouette; crystals are all glow.
      if (l.kind == BackdropKind::Crystals)
        l.accent = ReadThemeColor(r.At("glow"), p);
      else
        l.color = ReadThemeColor(r.At("color"), p);
      break;
    default:  // trees, pines, clouds
      // Trees and pines do not list "drift", and theirs stays 0.
      if (l.kind == BackdropKind::Clouds)
        r.OnlyKeys({"kind", "parallax", "rich", "y", "spacing", "scale", "color", "accent", "drift"});
      else
        r.OnlyKeys({"kind", "parallax", "rich", "y", "spacing", "scale", "color", "accent"});
      l.baseY = Y(r);
      l.spacing = Spacing(r);
      l.scale = ReadSpread(r.At("scale"), 0, 10);
      l.color = ReadThemeColor(r.At("color"), p);
      l.accent = ReadThemeColor(r.At("accent"), p);
      if (l.kind == BackdropKind::Clouds) l.drift = r.At("drift").Float(0, 10);
      break;
  }
  return l;
}

// Fills the same struct as a parallax layer, but kind, factor and height are fixed here, so the
// ambient block has no keys for them.
BackdropLayer ReadAmbient(const Reader& r, const ThemePalette& p) {
  r.OnlyKeys({"count", "speed", "fall", "color", "size", "alpha", "rich"});
  BackdropLayer l;
  l.kind = BackdropKind::Motes;
  l.factor = 1;
  l.baseY = 0;
  l.count = r.At("count").Int(1, L::kMotes);
  // The file gives the pace and "fall" gives the sign: 2 with fall set is stored as -2. The lower
  // limit of 0.01 keeps zero out, so the sign tells rising from falling in every case.
  const float speed = r.At("speed").Float(0.01, 20);
  l.speed = r.BoolOr("fall", false) ? -speed : speed;
  l.accent = ReadThemeColor(r.At("color"), p);
  l.size = ReadSpread(r.At("size"), 0, 0.5);
  l.alpha = ReadSpread(r.At("alpha"), 0, 1);
  l.rich = r.BoolOr("rich", false);
  return l;
}

// Holds both ends to the same limits, then checks their order. Equal ends pass and give a
// constant; 0.3 to 0.2 fails, and the fault is placed on min.
engine::FloatRange Range(const Reader& r, double lo, double hi) {
  r.OnlyKeys({"min", "max"});
  engine::FloatRange range{r.At("min").Float(lo, hi), r.At("max").Float(lo, hi)};
  if (range.min > range.max) r.At("min").Fail("must not be above max");
  return range;
}

// The burst of sparks when the door opens; only what a designer tunes is in the file.
engine::ParticleSettings ReadDoorSparkles(const Reader& r, const ThemePalette& p) {
  r.OnlyKeys({"duration", "lifetime", "speed", "size", "area", "gravity", "bursts", "maxParticles", "color", "colorAlt",
              "sizeEnd"});
  engine::ParticleSettings s;
  s.duration = r.At("duration").Float(0.05, 10);
  s.looping = false;
  s.playOnAwake = false;
  s.lifetime = Range(r.At("lifetime"), 0.01, 10);
  s.speed = Range(r.At("speed"), 0, 50);
  s.size = Range(r.At("size"), 0, 2);
  s.shape = engine::EmitShape::Box;
  const engine::Vector2 area = r.At("area").PositivePair(0.01, 1);  // share of the doorway
  // The box follows the door's constants: an area of 0.5 by 0.5 gives 1.2 by 1.7, and a full share
  // of 1 covers the doorway exactly.
  s.boxSize = {kDoorWidth * area.x, kDoorHeight * area.y};
  s.direction = 90;
  s.gravity = r.At("gravity").Pair(-50, 50);
  // With no steady rate, the sparks come from the bursts alone.
  s.rateOverTime = 0;
  Reader bursts = r.At("bursts");
  for (size_t i = 0, n = bursts.ArraySize(L::kBursts); i < n; ++i) {
    Reader b = bursts.Index(i);
    b.OnlyKeys({"time", "count", "cycles", "interval"});
    s.bursts.push_back({b.At("time").Float(0, 10), b.At("count").Int(0, L::kBurstCount),
                        b.At("cycles").Int(1, L::kBurstCycles), b.At("interval").Float(0, 10)});
  }
  s.maxParticles = r.At("maxParticles").Int(1, L::kParticles);
  s.startColor = ReadThemeColor(r.At("color"), p);
  s.startColorAlt = ReadThemeColor(r.At("colorAlt"), p);
  // White at both ends, so this curve carries only the fade to clear; the tint comes from the two
  // start colours.
  s.colorOverLifetime = {{0, engine::Color::White()}, {1, engine::Color{1, 1, 1, 0}}};
  s.sizeEnd = r.At("sizeEnd").Float(0, 10);
  s.look = engine::ParticleLook::Spark;
  s.space = engine::SimulationSpace::World;
  return s;
}

}  // namespace

BackdropRecipe ReadBackdrop(const JsonReader& r, const ThemePalette& palette) {
  r.OnlyKeys({"seed", "layers"});
  BackdropRecipe b;
  b.seed = r.At("seed").Int(0, L::kSeed);
  Reader layers = r.At("layers");
  const size_t n = layers.ArraySize(L::kLayers);
  if (n == 0) layers.Fail("needs at least one layer");
  // File order is kept and matters beyond depth, since the layers take consecutive seeds: with
  // seed 40 the third gets 42. Inserting a layer shifts the seed of those after it and so changes
  // their shapes.
  for (size_t i = 0; i < n; ++i) b.layers.push_back(ReadLayer(layers.Index(i), palette));
  return b;
}

ParticlePresets ReadParticlePresets(const JsonReader& r, const ThemePalette& palette) {
  r.OnlyKeys({"doorSparkles", "ambient"});
  ParticlePresets presets;
  presets.doorSparkles = ReadDoorSparkles(r.At("doorSparkles"), palette);
  // Left out, ambient stays an empty optional, so users must test it before reading the layer.
  if (r.Has("ambient")) presets.ambient = ReadAmbient(r.At("ambient"), palette);
  return presets;
}

}  // namespace inkblade
