#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Math.h"

namespace inkblade {

// Door dimensions shared by the level builder, the drawing and the door sparkles' area.
inline constexpr float kDoorWidth = 2.4f;
inline constexpr float kDoorHeight = 3.4f;

// One theme's look as read from assets/looks/<theme>.json: every number checked at load, every
// colour resolved, so the renderers only read fields. The drawing itself stays in the renderers.

// The colours of one theme, shared by the ground, the gates, the door and the backdrop.
struct ThemePalette {
  engine::Color skyTop, skyBottom;
  engine::Color far, mid, near;       // backdrop silhouettes, back to front
  engine::Color top, topShade;        // grass, moss, brick cap or snow
  engine::Color body, bodyDeep;       // the ground under it
  engine::Color detail, detailShade;  // stones, cracks, mortar
  engine::Color wood, woodDark, iron, stone, stoneDark;
  engine::Color glow;  // sun, crystals, lava, moonlight
  engine::Color outline;
};

// A size that varies per decoration: min + spread * a repeatable 0..1 value.
struct Spread {
  float min = 0, spread = 0;
};

// Chances are kept as the threshold the repeatable 0..1 value must pass: a decoration with
// chance c appears where the value is above 1 - c.
inline float ThresholdOf(double chance) { return static_cast<float>(1.0 - chance); }

// ---- ground and platforms ----

enum class TopStyle { Turf, Cap, Drifts };  // grass or moss; a brick cap; snow

struct TurfTop {
  float band = 0;         // depth of the turf
  Spread scallop;         // radius of the bumps along its underside
  float strandAbove = 1;  // hanging strands of moss
  Spread strandLength;
  int bladesPerCell = 0;
  Spread bladeHeight;
  float flowerAbove = 1;
  std::vector<engine::Color> petals;
  engine::Color flowerHeart;
};

struct CapTop {
  float shade = 0, band = 0;  // depth of the shadow under the cap, and of the cap
  float glowMix = 0;          // how much the top edge takes of the glow
  float emberAbove = 1;
  engine::Vector2 emberSize;
  float emberAlpha = 0;
};

struct DriftTop {
  float shade = 0, band = 0;    // depth of the shaded snow, and of the lit snow over it
  Spread lower, middle, crest;  // the three puffs of a drift, bottom to top
  float sparkleAbove = 1;
  float sparkleRadius = 0;
};

struct TopRecipe {
  TopStyle style = TopStyle::Turf;
  float cell = 0.5f;  // one scallop, drift or ember slot per cell
  TurfTop turf;
  CapTop cap;
  DriftTop drifts;
};

enum class BodyStyle { Earth, Bricks };

struct EarthBody {
  int strata = 0;  // darker bands following the surface
  float strataSpacing = 1, strataThickness = 0, strataAlpha = 0;
  float stoneCell = 1;  // one stone per cell and layer
  int stoneLayers = 0;
  float stoneDepth = 0, stoneLayerSpacing = 0, stoneDepthJitter = 0;
  Spread stoneRadius;
  float crystalAbove = 1;  // a glowing crystal instead of a stone
};

struct BrickBody {
  float width = 1, height = 0.5f;
  float fade = 0;  // how far deeper courses darken towards bodyDeep
  float glowAbove = 1;
  float glowMix = 0;
};

struct BodyRecipe {
  BodyStyle style = BodyStyle::Earth;
  float depth = 6;  // how deep under the top the body is decorated
  EarthBody earth;
  BrickBody bricks;
};

enum class UndersideStyle { Roots, Teeth };  // under platforms: roots, or rock teeth and icicles

struct UndersideRecipe {
  UndersideStyle style = UndersideStyle::Teeth;
  float spacing = 1;
  Spread length;
  engine::Color color;
};

struct GroundRecipe {
  TopRecipe top;
  BodyRecipe body;
  UndersideRecipe underside;
};

// ---- cliffs, gates and the door ----

enum class LedgeStyle { Tufts, Embers };  // what rests on a cliff's ledges

struct CliffRecipe {
  float slab = 1;  // height of one jutting slab
  float ledgeAbove = 1;
  LedgeStyle ledge = LedgeStyle::Tufts;
};

struct GateRecipe {
  int planks = 1, grainLines = 0, teeth = 0;
  float bandSpacing = 1;
};

struct DoorRecipe {
  engine::Color opening;
  int glowRings = 0;
  float glowAlpha = 0;
  float pulseRest = 1, pulseDepth = 0, pulseSpeed = 0;
};

// ---- the backdrop ----

enum class BackdropKind { Sky, Sun, Ridge, Trees, Pines, Clouds, Stalactites, Crystals, Glow, Motes };

// One parallax layer as authored; what each number means depends on the kind (see Backdrop.h).
struct BackdropLayer {
  BackdropKind kind = BackdropKind::Ridge;
  float factor = 0.5f;
  float baseY = 2;
  float amplitude = 0;  // ridges: peak height; sun: radius; glow: strength
  float spacing = 6;    // ridges, trees, clouds, spikes: distance between them; sun: its x
  engine::Color color = engine::Color::White();
  engine::Color accent = engine::Color::White();
  bool capped = false, jagged = false;
  bool rich = false;   // only at high quality
  Spread scale;        // repeated shapes: their size
  float drift = 0;     // clouds: how fast they sail
  int count = 0;       // motes: how many
  float speed = 0;     // motes: above 0 they rise (embers), below 0 they fall (snow)
  Spread size, alpha;  // motes
};

struct BackdropRecipe {
  int seed = 1;  // the layers built take seed, seed + 1, ... in order
  std::vector<BackdropLayer> layers;
};

// ---- particles ----

struct ParticlePresets {
  std::optional<BackdropLayer> ambient;   // motes, snow or embers over the whole view
  engine::ParticleSettings doorSparkles;  // the door opening
};

struct ThemeLook {
  std::string name;
  ThemePalette palette;
  GroundRecipe ground;
  CliffRecipe cliff;
  GateRecipe gate;
  DoorRecipe door;
  BackdropRecipe backdrop;
  ParticlePresets particles;
};

}  // namespace inkblade
