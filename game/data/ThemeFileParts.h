#pragma once
// The pieces the theme file reader is made of, shared by its two sources.
#include "game/data/JsonReader.h"
#include "game/data/ThemeLook.h"

namespace inkblade {

// "#rrggbb" only: the palette itself.
engine::Color ReadHexColor(const JsonReader& r);
// "#rrggbb", a palette name ("glow"), {"color": c, "alpha": a} or {"mix": [c1, c2], "by": t}
// (optionally with "alpha" too).
engine::Color ReadThemeColor(const JsonReader& r, const ThemePalette& palette);
// {"min": m, "spread": s}: m from lo to hi, s from 0 to hi.
Spread ReadSpread(const JsonReader& r, double lo, double hi);
// A chance from 0 to 1, kept as its threshold (see ThresholdOf).
float ReadChance(const JsonReader& r);
// One of `names`, as its index.
int ReadChoice(const JsonReader& r, std::initializer_list<const char*> names);

BackdropRecipe ReadBackdrop(const JsonReader& r, const ThemePalette& palette);
ParticlePresets ReadParticlePresets(const JsonReader& r, const ThemePalette& palette);

}  // namespace inkblade
