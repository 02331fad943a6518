/*
 * Turns the text of one theme file into a ThemeLook. ParseThemeLook parses the JSON and hands it
 * to ReadTheme, which reads the palette first and then passes it to the section readers that need
 * it, so that they can name colours by role. Each section reader refuses unknown keys and reads
 * its numbers within fixed limits. Any failure is thrown as a JsonKeyError and becomes a DataError
 * in ParseThemeLook. The small readers at the end, for colours, spreads, chances and choices, are
 * shared by the sections.
 */
#include "game/data/ThemeFile.h"

#include <nlohmann/json.hpp>

#include "game/data/DataFile.h"
#include "game/data/ThemeFileParts.h"

namespace inkblade {

namespace {

using nlohmann::json;
using Reader = JsonReader;
using engine::Color;

// Ties a colour's key in the file to the palette member it fills, through a pointer to member.
struct Role {
  const char* name;
  Color ThemePalette::*field;
};
// The one list behind reading the palette, looking up a role and naming the roles in error
// messages. A role added here becomes a required key in every theme file.
constexpr Role kRoles[] = {
    {"skyTop", &ThemePalette::skyTop},
    {"skyBottom", &ThemePalette::skyBottom},
    {"far", &ThemePalette::far},
    {"mid", &ThemePalette::mid},
    {"near", &ThemePalette::near},
    {"top", &ThemePalette::top},
    {"topShade", &ThemePalette::topShade},
    {"body", &ThemePalette::body},
    {"bodyDeep", &ThemePalette::bodyDeep},
    {"detail", &ThemePalette::detail},
    {"detailShade", &ThemePalette::detailShade},
    {"wood", &ThemePalette::wood},
    {"woodDark", &ThemePalette::woodDark},
    {"iron", &ThemePalette::iron},
    {"stone", &ThemePalette::stone},
    {"stoneDark", &ThemePalette::stoneDark},
    {"glow", &ThemePalette::glow},
    {"outline", &ThemePalette::outline},
};

std::string RoleList() {
  std::string list;
  for (const Role& role : kRoles) list += (list.empty() ? "" : ", ") + std::string(role.name);
  return list;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A colour named by a text: "#rrggbb", or a palette role when `palette` is given.
Color NamedColor(const Reader& r, const ThemePalette* palette) {
  const std::string s = r.String();
  if (!s.empty() && s[0] == '#') {
    unsigned hex = 0;
    // Exactly six digits are needed, so the short form #fff is refused.
    bool ok = s.size() == 7;
    for (size_t i = 1; ok && i < s.size(); ++i) {
      const int d = HexDigit(s[i]);
      ok = d >= 0;
      // Each digit shifts the earlier ones up by four bits: "1a" gives 1, then 1 * 16 + 10 = 26. A
      // bad digit's -1 wraps here, but ok is then false and the value is dropped.
      hex = hex * 16 + static_cast<unsigned>(d);
    }
    if (!ok) r.Fail("must be a colour written #rrggbb");
    return Color::Rgb(hex);
  }
  // Without a palette, as when the palette itself is being read, a role name cannot be resolved
  // and only the hex form is accepted.
  if (!palette) r.Fail("must be a colour written #rrggbb");
  for (const Role& role : kRoles)
    if (s == role.name) return palette->*role.field;
  // Fail throws and is declared noreturn, so no return is needed after it.
  r.Fail("must be #rrggbb or a palette colour (" + RoleList() + ")");
}

ThemePalette ReadPalette(const Reader& r) {
  ThemePalette palette;
  for (const Role& role : kRoles) palette.*role.field = ReadHexColor(r.At(role.name));
  // The loop above has found every role, so an equal count means that there is nothing else. The
  // slower search runs only to name the extra key.
  if (r.json().size() != std::size(kRoles)) {
    for (auto it = r.json().begin(); it != r.json().end(); ++it) {
      bool known = false;
      for (const Role& role : kRoles) known = known || it.key() == role.name;
      if (!known) r.At(it.key()).Fail("is not a palette colour (" + RoleList() + ")");
    }
  }
  return palette;
}

// ---- ground ----

TurfTop ReadTurf(const Reader& r, const ThemePalette& p) {
  // The style and cell keys are read by ReadTop from this same object, so they must be listed here
  // or they would be refused.
  r.OnlyKeys({"style", "cell", "band", "scallop", "strands", "blades", "flowers"});
  TurfTop t;
  t.band = r.At("band").Float(0, 2);
  t.scallop = ReadSpread(r.At("scallop"), 0, 1);
  // An optional group: left out, the members keep their defaults; present, it must hold all its
  // keys.
  if (r.Has("strands")) {
    Reader s = r.At("strands");
    s.OnlyKeys({"chance", "length"});
    // The file gives a chance, the recipe keeps a threshold: a chance of 0.25 is stored as 0.75.
    t.strandAbove = ReadChance(s.At("chance"));
    t.strandLength = ReadSpread(s.At("length"), 0, 3);
  }
  if (r.Has("blades")) {
    Reader b = r.At("blades");
    b.OnlyKeys({"perCell", "height"});
    // A count of 0 is refused; a theme without blades leaves the whole group out.
    t.bladesPerCell = b.At("perCell").Int(1, ThemeLimits::kBladesPerCell);
    t.bladeHeight = ReadSpread(b.At("height"), 0, 2);
  }
  if (r.Has("flowers")) {
    Reader f = r.At("flowers");
    f.OnlyKeys({"chance", "petals", "heart"});
    t.flowerAbove = ReadChance(f.At("chance"));
    Reader petals = f.At("petals");
    const size_t n = petals.ArraySize(ThemeLimits::kPetals);
    // ArraySize sets only an upper limit, so an empty list has to be caught here.
    if (n == 0) petals.Fail("needs at least one colour");
    for (size_t i = 0; i < n; ++i) t.petals.push_back(ReadThemeColor(petals.Index(i), p));
    t.flowerHeart = ReadThemeColor(f.At("heart"), p);
  }
  return t;
}

CapTop ReadCap(const Reader& r) {
  r.OnlyKeys({"style", "cell", "shade", "band", "glowMix", "embers"});
  CapTop c;
  c.shade = r.At("shade").Float(0, 2);
  c.band = r.At("band").Float(0, 2);
  c.glowMix = r.At("glowMix").Float(0, 1);
  if (r.Has("embers")) {
    Reader e = r.At("embers");
    e.OnlyKeys({"chance", "size", "alpha"});
    c.emberAbove = ReadChance(e.At("chance"));
    // Both sides must be above 0, unlike most sizes here, which may be 0.
    c.emberSize = e.At("size").PositivePair(0.001, 2);
    c.emberAlpha = e.At("alpha").Float(0, 1);
  }
  return c;
}

DriftTop ReadDrifts(const Reader& r) {
  r.OnlyKeys({"style", "cell", "shade", "band", "lower", "middle", "crest", "sparkles"});
  DriftTop d;
  d.shade = r.At("shade").Float(0, 2);
  d.band = r.At("band").Float(0, 2);
  d.lower = ReadSpread(r.At("lower"), 0, 1);
  d.middle = ReadSpread(r.At("middle"), 0, 1);
  d.crest = ReadSpread(r.At("crest"), 0, 1);
  // Without this group the sparkle members keep their defaults; the three spreads above are
  // required.
  if (r.Has("sparkles")) {
    Reader s = r.At("sparkles");
    s.OnlyKeys({"chance", "radius"});
    d.sparkleAbove = ReadChance(s.At("chance"));
    d.sparkleRadius = s.At("radius").Float(0, 0.5);
  }
  return d;
}

TopRecipe ReadTop(const Reader& r, const ThemePalette& p) {
  TopRecipe top;
  // ReadChoice returns a position, so these names must stand in the order of the TopStyle values.
  // The same holds for the other style casts in this file.
  top.style = static_cast<TopStyle>(ReadChoice(r.At("style"), {"turf", "cap", "drifts"}));
  top.cell = r.At("cell").Float(ThemeLimits::kMinCell, 10);
  // Only the chosen style's part is filled. Its reader gets the whole object and refuses keys of
  // the other styles, so "scallop" in a "cap" top is an error.
  switch (top.style) {
    case TopStyle::Turf:
      top.turf = ReadTurf(r, p);
      break;
    case TopStyle::Cap:
      top.cap = ReadCap(r);
      break;
    case TopStyle::Drifts:
      top.drifts = ReadDrifts(r);
      break;
  }
  return top;
}

BodyRecipe ReadBody(const Reader& r) {
  BodyRecipe body;
  body.style = static_cast<BodyStyle>(ReadChoice(r.At("style"), {"earth", "bricks"}));
  body.depth = r.At("depth").Float(0.5, 20);
  // The permitted keys depend on the style, so OnlyKeys can run only after the style is known,
  // once in each branch.
  if (body.style == BodyStyle::Bricks) {
    r.OnlyKeys({"style", "depth", "width", "height", "fade", "glowChance", "glowMix"});
    BrickBody& b = body.bricks;
    b.width = r.At("width").Float(0.25, 10);
    b.height = r.At("height").Float(0.15, 5);
    b.fade = r.At("fade").Float(0, 1);
    b.glowAbove = ReadChance(r.At("glowChance"));
    b.glowMix = r.At("glowMix").Float(0, 1);
    return body;
  }
  r.OnlyKeys({"style", "depth", "strata", "stones"});
  EarthBody& e = body.earth;
  Reader strata = r.At("strata");
  strata.OnlyKeys({"count", "spacing", "thickness", "alpha"});
  // 0 is accepted for no strata, but the other three keys must still be given. Stone layers below
  // work the same way.
  e.strata = strata.At("count").Int(0, ThemeLimits::kStrata);
  e.strataSpacing = strata.At("spacing").Float(0.1, 10);
  e.strataThickness = strata.At("thickness").Float(0, 5);
  e.strataAlpha = strata.At("alpha").Float(0, 1);
  Reader stones = r.At("stones");
  stones.OnlyKeys({"cell", "layers", "depth", "layerSpacing", "depthJitter", "radius", "crystalChance"});
  e.stoneCell = stones.At("cell").Float(0.3, 10);
  e.stoneLayers = stones.At("layers").Int(0, ThemeLimits::kStoneLayers);
  e.stoneDepth = stones.At("depth").Float(0, 10);
  e.stoneLayerSpacing = stones.At("layerSpacing").Float(0, 10);
  e.stoneDepthJitter = stones.At("depthJitter").Float(0, 5);
  e.stoneRadius = ReadSpread(stones.At("radius"), 0, 2);
  e.crystalAbove = ReadChance(stones.At("crystalChance"));
  return body;
}

UndersideRecipe ReadUnderside(const Reader& r, const ThemePalette& p) {
  r.OnlyKeys({"style", "spacing", "length", "color"});
  UndersideRecipe u;
  u.style = static_cast<UndersideStyle>(ReadChoice(r.At("style"), {"roots", "teeth"}));
  u.spacing = r.At("spacing").Float(ThemeLimits::kMinCell, 10);
  u.length = ReadSpread(r.At("length"), 0, 5);
  // Takes any form ReadThemeColor knows, so it may name a palette role.
  u.color = ReadThemeColor(r.At("color"), p);
  return u;
}

// ---- cliffs, gates and the door ----

CliffRecipe ReadCliff(const Reader& r) {
  r.OnlyKeys({"slab", "ledgeChance", "ledge"});
  CliffRecipe c;
  c.slab = r.At("slab").Float(0.2, 10);
  // Stored as a threshold, like the other chances.
  c.ledgeAbove = ReadChance(r.At("ledgeChance"));
  c.ledge = static_cast<LedgeStyle>(ReadChoice(r.At("ledge"), {"tufts", "embers"}));
  return c;
}

GateRecipe ReadGate(const Reader& r) {
  r.OnlyKeys({"planks", "grainLines", "bandSpacing", "teeth"});
  GateRecipe g;
  // A gate has at least one plank, while grain lines and teeth may be 0.
  g.planks = r.At("planks").Int(1, ThemeLimits::kPlanks);
  g.grainLines = r.At("grainLines").Int(0, ThemeLimits::kGrainLines);
  g.bandSpacing = r.At("bandSpacing").Float(0.5, 20);
  g.teeth = r.At("teeth").Int(0, ThemeLimits::kTeeth);
  return g;
}

DoorRecipe ReadDoor(const Reader& r, const ThemePalette& p) {
  r.OnlyKeys({"opening", "glowRings", "glowAlpha", "pulseRest", "pulseDepth", "pulseSpeed"});
  DoorRecipe d;
  // Resolved to a plain colour now, so the recipe keeps no link to the palette.
  d.opening = ReadThemeColor(r.At("opening"), p);
  d.glowRings = r.At("glowRings").Int(0, ThemeLimits::kGlowRings);
  d.glowAlpha = r.At("glowAlpha").Float(0, 1);
  d.pulseRest = r.At("pulseRest").Float(0, 2);
  d.pulseDepth = r.At("pulseDepth").Float(0, 2);
  d.pulseSpeed = r.At("pulseSpeed").Float(0, 50);
  return d;
}

ThemeLook ReadTheme(const Reader& root) {
  if (!root.json().is_object()) root.Fail("the theme must be a JSON object");
  root.OnlyKeys({"version", "palette", "ground", "cliff", "gate", "door", "backdrop", "particles"});
  if (root.At("version").Int(1, 1000000) > ThemeLimits::kVersion)
    root.At("version").Fail("is newer than this game reads (version " + std::to_string(ThemeLimits::kVersion) + ")");
  ThemeLook look;
  // Must come before the sections below, which look up role names in it through p.
  look.palette = ReadPalette(root.At("palette"));
  const ThemePalette& p = look.palette;
  Reader ground = root.At("ground");
  ground.OnlyKeys({"top", "body", "underside"});
  // Braces evaluate their parts from left to right, so with several mistakes the top's is reported
  // first, then the body's, then the underside's.
  look.ground = {ReadTop(ground.At("top"), p), ReadBody(ground.At("body")), ReadUnderside(ground.At("underside"), p)};
  look.cliff = ReadCliff(root.At("cliff"));
  look.gate = ReadGate(root.At("gate"));
  look.door = ReadDoor(root.At("door"), p);
  look.backdrop = ReadBackdrop(root.At("backdrop"), p);
  look.particles = ReadParticlePresets(root.At("particles"), p);
  // The look's name is not set here; ReadLevelLooks fills it in from the index.
  return look;
}

}  // namespace

engine::Color ReadHexColor(const JsonReader& r) { return NamedColor(r, nullptr); }

engine::Color ReadThemeColor(const JsonReader& r, const ThemePalette& palette) {
  // Anything but an object goes to NamedColor, which refuses what is not a text. An object is
  // either a colour or a mix of two, each with an optional alpha.
  if (!r.json().is_object()) return NamedColor(r, &palette);
  Color c;
  if (r.Has("mix")) {
    r.OnlyKeys({"mix", "by", "alpha"});
    Reader mix = r.At("mix");
    if (!mix.json().is_array() || mix.json().size() != 2) mix.Fail("must be [color, color]");
    // Both ends go through NamedColor, so each is a hex text or a role; a mix cannot contain
    // another mix.
    c = Color::Lerp(NamedColor(mix.Index(0), &palette), NamedColor(mix.Index(1), &palette), r.At("by").Float(0, 1));
  } else {
    r.OnlyKeys({"color", "alpha"});
    c = NamedColor(r.At("color"), &palette);
  }
  // Replaces the alpha that came with the named or mixed colour instead of scaling it.
  if (r.Has("alpha")) c.a = r.At("alpha").Float(0, 1);
  return c;
}

Spread ReadSpread(const JsonReader& r, double lo, double hi) {
  r.OnlyKeys({"min", "spread"});
  // The limit applies to each number alone, not to their sum: with a hi of 5, min 4 and spread 3
  // are both accepted.
  return {r.At("min").Float(lo, hi), r.At("spread").Float(0, hi)};
}

// From the number as written, not its float: the threshold is then the float nearest 1 - c.
float ReadChance(const JsonReader& r) { return ThresholdOf(r.Double(0, 1)); }

// Returns the position of the text in names: "cap" among turf, cap and drifts gives 1. The list
// for the error message is built on the way, and i++ yields 0 for the first name, which therefore
// gets no comma.
int ReadChoice(const JsonReader& r, std::initializer_list<const char*> names) {
  const std::string s = r.String();
  int i = 0;
  std::string list;
  for (const char* name : names) {
    if (s == name) return i;
    list += (i++ ? ", " : "") + std::string(name);
  }
  r.Fail("must be one of " + list);
}

std::optional<DataError> ParseThemeLook(const std::string& text, const std::string& file, ThemeLook& out) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    // A syntax error can be given a place in the text. A wrong key or value, caught below, has
    // line and column 0, and its message carries the key path instead.
    std::optional<DataError> error = FindJsonSyntaxError(text);
    if (!error) error = DataError{{}, 0, 0, "not valid JSON"};
    error->file = file;
    return error;
  }
  try {
    // ReadTheme returns only a complete look, so when it throws, out keeps its old value.
    out = ReadTheme(Reader(doc, ""));
  } catch (const JsonKeyError& e) {
    return DataError{file, 0, 0, e.what()};
  }
  return std::nullopt;
}

}  // namespace inkblade
