#pragma once
#include <optional>

#include "engine/core/Math.h"

namespace engine {
class App;
}

namespace inkblade {

// What the autoplayer reads off the level with line casts, against level geometry only
// (ground, platforms, walls): enemies, coins and trigger areas are on other layers. `feet` is
// the hero's position, at the bottom of its figure.
namespace probes {

// A box of level geometry seen from above: its middle and half its width.
struct Span {
  float center = 0, half = 0;
};

// Floor within `depth` below `from`, looking down straight from it.
std::optional<Span> SpanBelow(engine::App& app, engine::Vector2 from, float depth);
// Ground to land on a step ahead.
bool GroundAhead(engine::App& app, engine::Vector2 feet, int direction);
// Anything over the head up to the height of a jump, across the hero's shoulders.
bool RoofAbove(engine::App& app, engine::Vector2 feet);
// A wall (a closed stage gate, a cliff) between the hero and the point, at chest height.
bool WallBetween(engine::App& app, engine::Vector2 feet, engine::Vector2 at);
// With the goal below at `belowX`: the way off the ledge the hero stands on, by its end nearer
// the goal; 0 on the floor, or when the goal is well past the ledge anyway.
int WayOffLedge(engine::App& app, engine::Vector2 feet, float belowX);

}  // namespace probes
}  // namespace inkblade
