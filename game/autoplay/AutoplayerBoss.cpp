// The autoplayer against the titan: it cannot be stood up to, so the hero strikes its back and
// its daze, and jumps over it whenever it turns to charge.
#include <cmath>

#include "engine/core/App.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/autoplay/Autoplayer.h"
#include "game/enemies/BossTitan.h"
#include "game/player/Player.h"

namespace inkblade {
namespace {
constexpr float kJumpOverAt = 3.4f;  // how close a charging titan is when the hero takes off
constexpr float kKeepBehind = 1.6f;  // how close behind it the hero follows, striking
}  // namespace

bool Autoplayer::FightTitan(engine::App& app, Player& hero, Enemy& enemy) {
  auto* titan = dynamic_cast<BossTitan*>(&enemy);
  if (!titan || titan->isdie) return false;
  const double now = app.time().time;
  const engine::Vector2 me = hero.transform().position().xy();
  const float dx = titan->transform().position().x - me.x;
  const int toward = dx < 0 ? -1 : 1;
  const bool facesHero = titan->isFaceLeft == (dx > 0);
  if (titan->isStun && std::fabs(dx) < attackReach + 0.4f) {
    FaceAndStrike(app, hero, dx);
    return true;
  }
  if (!hero.onGround) {
    // Over it: the second jump near the top of the first, carried on past it.
    const float vy = hero._rigidbody ? hero._rigidbody->velocity().y : 0;
    if (hero.jumpStep == 1 && vy < 2.0f && now >= nextJump_) {
      Tap(app, "btnJump", Finger::Action);
      nextJump_ = now + 0.3;
    }
    HoldMove(app, heading_);
    return true;
  }
  if (facesHero && !titan->isStun) {
    if (std::fabs(dx) < kJumpOverAt && now >= nextJump_) {
      heading_ = toward;
      HoldMove(app, toward);
      Tap(app, "btnJump", Finger::Action);
      nextJump_ = now + 0.25;
      return true;
    }
    HoldMove(app, std::fabs(dx) < kJumpOverAt + 2 ? toward : 0);  // wait for it, then go over
    return true;
  }
  if (std::fabs(dx) > kKeepBehind) {
    heading_ = toward;
    HoldMove(app, toward);
    return true;
  }
  FaceAndStrike(app, hero, dx);
  return true;
}

}  // namespace inkblade
