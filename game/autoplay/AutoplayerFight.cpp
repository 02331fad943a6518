// The autoplayer's fighting half: which enemy or pick-up to go after, and the moves that get
// the hero there.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/autoplay/Autoplayer.h"
#include "game/autoplay/LevelProbes.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/Ghost.h"
#include "game/enemies/StarDame.h"
#include "game/level/Door.h"
#include "game/player/Player.h"

namespace inkblade {
namespace {

constexpr float kBodyMiddle = 0.84f;  // the hero's body centre above its feet
constexpr float kStepHeight = 1.2f;   // higher than this is up on a ledge, lower is down off one

float Distance(engine::Vector2 a, engine::Vector2 b) { return std::fabs(b.x - a.x) + 0.5f * std::fabs(b.y - a.y); }

// The flying boss hangs out of the sword's reach: its stars are what hurt it.
bool OutOfReachBoss(const Enemy* e) { return e && e->isBoss && dynamic_cast<const Ghost*>(e); }

// The nearest star lying on the ground for the hero to set off, or none.
StarDame* NearestLandedStar(engine::App& app, engine::Vector2 me) {
  StarDame* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (StarDame* s : app.FindObjectsOfType<StarDame>()) {
    if (!s->grounded() || s->flying()) continue;
    const float d = Distance(me, s->transform().position().xy());
    if (d < bestDistance) best = s, bestDistance = d;
  }
  return best;
}

}  // namespace

bool Autoplayer::Shunned(const Enemy* e, double now) const {
  for (const Shun& s : shunned_)
    if (s.enemy.Get() == e && now < s.until) return true;
  return false;
}

void Autoplayer::NotePickupsReached(engine::Vector2 me) {
  std::erase_if(pickups_, [this, me](const engine::Ref<engine::GameObject>& p) {
    if (!p || !p->activeInHierarchy()) return true;  // taken, once a video pays for it
    const engine::Vector2 at = p->transform().position().xy();
    if (std::fabs(at.x - me.x) >= 0.7f || std::fabs(at.y - (me.y + kBodyMiddle)) >= 1.3f) return false;
    // Walked through: until adverts pay for pick-ups there is nothing more to do with it.
    ++pickupsReached_;
    engine::LogDebug("Bot: walked through the " + p->tag + " pick-up at x " + std::to_string(std::lround(at.x)));
    return true;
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
    if (d < best.distance && !Shunned(e, now) && !probes::WallBetween(app, me, at)) best = {e, nullptr, at, d};
  }
  if (!best.enemy) best = anyEnemy;  // none left on this side, or every one shunned: try them anyway
  if (OutOfReachBoss(best.enemy)) {
    if (StarDame* star = NearestLandedStar(app, me)) {
      const engine::Vector2 at = star->transform().position().xy();
      best = {nullptr, &star->gameObject(), at, Distance(me, at)};
    }
  }
  if (!best.enemy || best.distance > kEnemyClose) {
    const Player* hero = app.FindObjectOfType<Player>();
    for (const auto& p : pickups_) {
      if (hero && Downgrade(*hero, *p)) continue;
      const engine::Vector2 at = p->transform().position().xy();
      const float d = Distance(me, at);
      if (std::fabs(at.x - me.x) < kPickupReach && std::fabs(at.y - me.y) < 4 && d < best.distance &&
          !probes::WallBetween(app, me, at))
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
  if (goal.enemy && plan_ != Plan::Detour && FightTitan(app, hero, *goal.enemy)) return;
  if (plan_ == Plan::Detour) {
    direction = detour_;
  } else if (hasGoal) {  // hunt the nearest one down, however far: the stage waits for it
    const float dx = goal.at.x - me.x, dy = goal.at.y - me.y;
    direction = dx < 0 ? -1 : 1;
    if (int off = hero.onGround && dy < -kStepHeight ? probes::WayOffLedge(app, me, goal.at.x) : 0) {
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
  if (now >= nextJump_ && hero.onGround && (blocked || !probes::GroundAhead(app, me, direction))) {
    Tap(app, "btnJump", Finger::Action);
    nextJump_ = now + 0.35;
  } else if (!hero.onGround && hero.jumpStep == 1 && now >= nextJump_ && !probes::GroundAhead(app, me, direction)) {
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
  const std::optional<probes::Span> ledge = probes::SpanBelow(app, target + engine::Vector2{0, 0.3f}, 3.3f);
  if (!ledge) return HoldMove(app, target.x < me.x ? -1 : 1);
  const float center = ledge->center, half = ledge->half;
  int side = me.x < center ? -1 : 1;           // which end of the ledge the hero climbs from
  if (plan_ == Plan::OtherSide) side = -side;  // that end has not worked: try the far one
  const float edge = center + static_cast<float>(side) * half;
  const float outside = (me.x - edge) * static_cast<float>(side);  // > 0: beyond the end
  if (!climbing_ && hero.onGround && outside < 1.0f) return HoldMove(app, side);
  climbing_ = true;
  const float vy = hero._rigidbody ? hero._rigidbody->velocity().y : 0;
  if (hero.onGround) {
    // Take off only with open sky above: under the ledge's corner the jump only bumps the head.
    if (probes::RoofAbove(app, me)) return HoldMove(app, outside > 1.6f ? -side : side);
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
