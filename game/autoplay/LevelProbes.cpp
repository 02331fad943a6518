#include "game/autoplay/LevelProbes.h"

#include <cmath>

#include "engine/core/App.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/core/KeyTag.h"

namespace inkblade::probes {
namespace {

constexpr int kGeometry = 1 << 0;
constexpr float kLedgeHalfWidth = 6;  // wider than this is a floor, not a ledge to step off

engine::RaycastHit2D Cast(engine::App& app, engine::Vector2 from, engine::Vector2 to) {
  return engine::Physics2D::Linecast(app, from, to, kGeometry);
}

std::optional<Span> SpanOf(const engine::RaycastHit2D& hit) {
  auto* box = hit ? dynamic_cast<engine::BoxCollider2D*>(hit.collider) : nullptr;
  if (!box) return std::nullopt;
  const engine::Transform& t = hit.gameObject->transform();
  return Span{t.position().x + box->offset.x, 0.5f * box->size.x * std::fabs(t.lossyScale().x)};
}

}  // namespace

std::optional<Span> SpanBelow(engine::App& app, engine::Vector2 from, float depth) {
  return SpanOf(Cast(app, from, from - engine::Vector2{0, depth}));
}

bool GroundAhead(engine::App& app, engine::Vector2 feet, int direction) {
  const engine::Vector2 probe{feet.x + 1.2f * static_cast<float>(direction), feet.y + 0.5f};
  auto hit = Cast(app, probe, probe - engine::Vector2{0, 6});
  return hit && hit.gameObject && hit.gameObject->CompareTag(KeyTag::Ground);
}

bool RoofAbove(engine::App& app, engine::Vector2 feet) {
  // Rays across the shoulders and a little beyond, for the drift of a take-off: one ray from the
  // middle misses a ledge's corner right above the head, and the jump only bumps it.
  for (float dx : {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f}) {
    const engine::Vector2 from = feet + engine::Vector2{dx, 1.8f};
    if (Cast(app, from, from + engine::Vector2{0, 2.7f})) return true;
  }
  return false;
}

bool WallBetween(engine::App& app, engine::Vector2 feet, engine::Vector2 at) {
  if (std::fabs(at.x - feet.x) < 0.05f) return false;
  const engine::Vector2 chest = feet + engine::Vector2{0, 1};
  auto hit = Cast(app, chest, {at.x, chest.y});
  return hit && hit.gameObject && hit.gameObject->CompareTag(KeyTag::Wall);
}

int WayOffLedge(engine::App& app, engine::Vector2 feet, float belowX) {
  // The round foot still stands on the corner with the middle past the end: look under its width.
  std::optional<Span> ledge;
  for (float dx : {0.0f, -0.3f, 0.3f})
    if ((ledge = SpanBelow(app, feet + engine::Vector2{dx, 0.3f}, 0.9f))) break;
  if (!ledge || ledge->half > kLedgeHalfWidth || std::fabs(belowX - ledge->center) > ledge->half + 1) return 0;
  return belowX < ledge->center ? -1 : 1;
}

}  // namespace inkblade::probes
