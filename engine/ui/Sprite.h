#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/ui/Geometry.h"

namespace engine {

class DrawList;

// Icons drawn from shapes, so the game ships no image files.
enum class Icon : std::uint8_t {
  None,
  Play,
  Pause,
  Home,
  Retry,
  Next,
  Coin,
  Heart,
  Sword,
  Crossbow,
  Dash,
  Jump,
  Music,
  MusicOff,
  Speaker,
  SpeakerOff,
  Lock,
  Star,
  AdVideo,
  Gear,
  Close,
  ArrowLeft,
  ArrowRight,
  Flag,
  Check,
  Plus,
  Info,
  Shop,
  Map,
};

enum class SpriteShape : std::uint8_t { Rect, RoundedRect, Circle, Pill, Ring, Icon };

// A procedural sprite: what an Image draws inside its rect, tinted by the image colour.
struct Sprite {
  SpriteShape shape = SpriteShape::Rect;
  float cornerRadius = 0;      // RoundedRect, canvas units
  float ringThickness = 0.2f;  // Ring: thickness as a fraction of the radius
  Icon icon = Icon::None;

  static Sprite Box() { return {}; }
  static Sprite Rounded(float radius) { return {SpriteShape::RoundedRect, radius, 0.2f, Icon::None}; }
  static Sprite Disc() { return {SpriteShape::Circle, 0, 0.2f, Icon::None}; }
  static Sprite Capsule() { return {SpriteShape::Pill, 0, 0.2f, Icon::None}; }
  static Sprite RingOf(float thickness) { return {SpriteShape::Ring, 0, thickness, Icon::None}; }
  static Sprite IconOf(Icon i) { return {SpriteShape::Icon, 0, 0.2f, i}; }
  bool operator==(const Sprite&) const = default;
};

// Draws an icon centred in `box`, fitted to its shorter side, in `color` (with shades of it).
void DrawIcon(DrawList& list, Icon icon, const Rect& box, Color color);

// Lighter (amount > 0) or darker (amount < 0) shade of a colour, alpha kept.
Color Shade(Color c, float amount);

}  // namespace engine
