// The autoplayer's fighting half: which enemy or pick-up to go after, and the moves that get
// the hero there.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/App.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/autoplay/Autoplayer.h"
#include "game/core/KeyTag.h"
#include "game/enemies/Enemy.h"
#include "game/level/Door.h"
#include "game/player/Player.h"

namespace inkblade {
namespace {

constexpr int kGeometry = 1 << 0;     // ground, platforms and walls; enemies, coins and sensors are elsewhere
constexpr float kBodyMiddle = 0.84f;  // the hero's body centre above its feet
constexpr float kStepHeight = 1.2f;   // higher than this is up on a ledge, lower is down off one
constexpr float kLedgeHalfWidth = 6;  // wider than this is a floor, not a ledge to step off

float Distance(engine::Vector2 a, engine::Vector2 b) { return std::fabs(b.x - a.x) + 0.5f * std::fabs(b.y - a.y); }

}  // namespace

bool Autoplayer::GroundAhead(engine::App& app, engine::Vector2 from, int direction) const {
  engine::Vector2 probe{from.x + 1.2f * static_cast<float>(direction), from.y + 0.5f};
  // Level geometry only: an enemy or a coin below is not a floor.
  auto hit = engine::Physics2D::Linecast(app, probe, probe - engine::Vector2{0, 6}, kGeometry);
  return hit && hit.gameObject && hit.gameObject->CompareTag(KeyTag::Ground);
}

bool Autoplayer::RoofAbove(engine::App& app, engine::Vector2 feet) const {
  // Rays across the shoulders and a little beyond, for the drift of a take-off: one ray from the
  // middle misses a ledge's corner right above the head, and the jump only bumps it.
  for (float dx : {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f}) {
    const engine::Vector2 from = feet + engine::Vector2{dx, 1.8f};
    if (engine::Physics2D::Linecast(app, from, from + engine::Vector2{0, 2.7f}, kGeometry)) return true;
  }
  return false;
}

bool Autoplayer::WallBetween(engine::App& app, engine::Vector2 me, engine::Vector2 at) const {
  if (std::fabs(at.x - me.x) < 0.05f) return false;
  const engine::Vector2 chest = me + engine::Vector2{0, 1};
  auto hit = engine::Physics2D::Linecast(app, chest, {at.x, chest.y}, kGeometry);
  return hit && hit.gameObject && hit.gameObject->CompareTag(KeyTag::Wall);
}

int Autoplayer::WayOffLedge(engine::App& app, engine::Vector2 me, float belowX) const {
  // The round foot still stands on the corner with the middle past the end: look under its width.
  engine::RaycastHit2D under;
  for (float dx : {0.0f, -0.3f, 0.3f}) {
    const engine::Vector2 from = me + engine::Vector2{dx, 0.3f};
    if ((under = engine::Physics2D::Linecast(app, from, from - engine::Vector2{0, 0.9f}, kGeometry))) break;
  }
  auto* box = under ? dynamic_cast<engine::BoxCollider2D*>(under.collider) : nullptr;
  if (!box) return 0;
  const engine::Transform& t = under.gameObject->transform();
  const float center = t.position().x + box->offset.x;
  const float half = 0.5f * box->size.x * std::fabs(t.lossyScale().x);
  // The floor of the level is no ledge, and a goal well past the ledge's end is reached anyway.
  if (half > kLedgeHalfWidth || std::fabs(belowX - center) > half + 1) return 0;
  return belowX < center ? -1 : 1;
}

bool Autoplayer::Shunned(const Enemy* e, double now) const {
  for (const Shun& s : shunned_)
    if (s.enemy.Get() == e && now < s.until) return true;
  return false;
}

void Autoplayer::NotePickupsReached(engine::Vector2 me) {
  std::erase_if(pickups_, [me](const engine::Ref<engine::GameObject>& p) {
    if (!p || !p->activeInHierarchy()) return true;  // taken, once a video pays for it
    const engine::Vector2 at = p->transform().position().xy();
    return std::fabs(at.x - me.x) < 0.7f && std::fabs(at.y - (me.y + kBodyMiddle)) < 1.3f;
  });
}

// The nearest enemy the plan allows, or a pick-up close by while no enemy presses.
Autoplayer::Goal Autoplayer::ChooseGoal(engine::App& app, engine::Vector2 me) {
  const double now = app.time().time;
  // Enemies behind a closed wall belong to a later stage: this one waits for those on our side.
  Goal best, anyEnemy;
  best.distance = anyEnemy.distance = std::numeric_limits<float>::max();
  for (Enemy* e : app.FindObjectsOfType<Enemy>()) {
    if (e->isdie) continue;
    const engine::Vector2 at = e->transform().position().xy();
    const float d = Distance(me, at);
    if (d < anyEnemy.distance) anyEnemy = {e, nullptr, at, d};
    if (d < best.distance && !Shunned(e, now) && !WallBetween(app, me, at)) best = {e, nullptr, at, d};
  }
  if (!best.enemy) best = anyEnemy;  // none left on this side, or every one shunned: try them anyway
  if (!best.enemy || best.distance > kEnemyClose) {
    for (const auto& p : pickups_) {
      const engine::Vector2 at = p->transform().position().xy();
      const float d = Distance(me, at);
      if (std::fabs(at.x - me.x) < kPickupReach && std::fabs(at.y - me.y) < 4 && d < best.distance &&
          !WallBetween(app, me, at))
        best = {nullptr, p.Get(), at, d};
    }
  }
  target_ = best.enemy;
  pickupTarget_ = best.pickup;
  return best;
}

void Autoplayer::Fight(engine::App& app, Player& hero) {
  const engine::Vector2 me = hero.transform().position().xy();
  NotePickupsReached(me);
  const Goal goal = ChooseGoal(app, me);
  const bool hasGoal = goal.enemy || goal.pickup;
  if (hero.onGround && !(hasGoal && goal.at.y - me.y > kStepHeight)) climbing_ = false;
  int direction = 1;  // the way on is to the right, or back to the exit once it opens
  if (Door* door = app.FindObjectOfType<Door>(); door && door->unlocked())
    direction = door->transform().position().x < me.x ? -1 : 1;
  if (plan_ == Plan::Detour) {
    direction = detour_;
  } else if (hasGoal) {  // hunt the nearest one down, however far: the stage waits for it
    const float dx = goal.at.x - me.x, dy = goal.at.y - me.y;
    direction = dx < 0 ? -1 : 1;
    if (int off = hero.onGround && dy < -kStepHeight ? WayOffLedge(app, me, goal.at.x) : 0) {
      direction = off;  // below, under the ledge: walk off its nearer end, not to and fro above it
    } else if (std::fabs(dx) < 4.5f && dy > kStepHeight) {
      return ClimbTo(app, hero, goal.at);  // above, on a ledge: take a run-up and jump from the side
    } else if (goal.enemy && std::fabs(dx) < attackReach && std::fabs(dy) < kStepHeight) {
      return FaceAndStrike(app, hero, dx);
    }
  }
  heading_ = direction;
  HoldMove(app, direction);
  JumpAndDash(app, hero, direction, goal.enemy && goal.distance <= 8);
}

void Autoplayer::FaceAndStrike(engine::App& app, Player& hero, float dx) {
  const double now = app.time().time;
  const int toward = dx < 0 ? -1 : 1;
  const bool facing = (dx < 0) == hero.isFaceLeft;
  // A swing lands only on what the hero's reach holds; an enemy standing just past it would trade
  // blows it never takes, so step up to it.
  const bool inReach =
      std::any_of(hero.enemies.begin(), hero.enemies.end(), [](const engine::Ref<Enemy>& e) { return e && !e->isdie; });
  if (facing && !inReach) return HoldMove(app, toward);
  HoldMove(app, facing ? 0 : toward);  // a touch of the stick turns the hero
  if (facing && hero.onGround && now >= nextAttack_) {
    Tap(app, "btnAttack", Finger::Action);
    nextAttack_ = now + tapEvery + app.random().Range(0.0f, 0.08f);
  }
}

// Jump gaps and whatever blocks the way; dash across open ground.
void Autoplayer::JumpAndDash(engine::App& app, Player& hero, int direction, bool enemyNear) {
  const double now = app.time().time;
  const engine::Vector2 me = hero.transform().position().xy();
  const bool stuck = std::fabs(me.x - lastX_) < 0.01f;
  lastX_ = me.x;
  if (!stuck)
    stuckSince_ = -1;
  else if (stuckSince_ < 0)
    stuckSince_ = now;
  // Standing still because a swing is finishing is not being blocked.
  const bool blocked = hero.isEndAnim && stuckSince_ >= 0 && now - stuckSince_ > 0.4;
  if (now >= nextJump_ && hero.onGround && (blocked || !GroundAhead(app, me, direction))) {
    Tap(app, "btnJump", Finger::Action);
    nextJump_ = now + 0.35;
  } else if (!hero.onGround && hero.jumpStep == 1 && now >= nextJump_ && !GroundAhead(app, me, direction)) {
    Tap(app, "btnJump", Finger::Action);  // second jump over a wide gap
    nextJump_ = now + 0.6;
  }
  const bool facingTheWay = hero.isFaceLeft == (direction < 0);  // a dash goes where the hero faces
  if (!enemyNear && facingTheWay && hero.isEndAnim && now >= nextDash_ && hero.onGround) {
    Tap(app, "btnDash", Finger::Action);
    nextDash_ = now + 1.5 + app.random().Range(0.0f, 0.5f);
  }
}

// Jumping straight up under a ledge only bumps the head: step out past the ledge's end, then
// jump twice, the second time near the top of the first, and over onto it.
void Autoplayer::ClimbTo(engine::App& app, Player& hero, engine::Vector2 target) {
  const double now = app.time().time;
  const engine::Vector2 me = hero.transform().position().xy();
  auto ledge =
      engine::Physics2D::Linecast(app, target + engine::Vector2{0, 0.3f}, target - engine::Vector2{0, 3}, kGeometry);
  auto* box = ledge ? dynamic_cast<engine::BoxCollider2D*>(ledge.collider) : nullptr;
  if (!box) return HoldMove(app, target.x < me.x ? -1 : 1);
  const engine::Transform& t = ledge.gameObject->transform();
  const float center = t.position().x + box->offset.x;
  const float half = 0.5f * box->size.x * std::fabs(t.lossyScale().x);
  int side = me.x < center ? -1 : 1;           // which end of the ledge the hero climbs from
  if (plan_ == Plan::OtherSide) side = -side;  // that end has not worked: try the far one
  const float edge = center + static_cast<float>(side) * half;
  const float outside = (me.x - edge) * static_cast<float>(side);  // > 0: beyond the end
  if (!climbing_ && hero.onGround && outside < 1.0f) return HoldMove(app, side);
  climbing_ = true;
  const float vy = hero._rigidbody ? hero._rigidbody->velocity().y : 0;
  if (hero.onGround) {
    // Take off only with open sky above: under the ledge's corner the jump only bumps the head.
    if (RoofAbove(app, me)) return HoldMove(app, outside > 1.6f ? -side : side);
    HoldMove(app, 0);  // straight up first, clear of the ledge's underside
    if (now >= nextJump_) {
      Tap(app, "btnJump", Finger::Action);
      nextJump_ = now + 0.25;
    }
    return;
  }
  if (hero.jumpStep == 1 && vy < 1.5f && now >= nextJump_) {
    Tap(app, "btnJump", Finger::Action);  // near the top: the second jump, and over onto the ledge
    nextJump_ = now + 0.25;
  }
  HoldMove(app, hero.jumpStep >= 2 ? -side : 0);
}

}  // namespace inkblade
