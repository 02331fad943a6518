/*
 * Starts the hero up and runs its movement, jumps and dash. Keys are polled in OnUpdate and
 * OnPhysicsStep; events from elsewhere reach the same methods or set the move flags, and the
 * physics step turns held keys and flags into movement. Ground contact closes the loop: Jump
 * switches the ground sensor off, the start of a fall switches it on again, and the sensor then
 * writes onGround, isFalling and jumpStep back. Attacks, hits, death and the dash block running
 * through shared flags that Move checks on each call.
 */
#include "game/player/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extension.h"
#include "game/core/KeyLayer.h"
#include "game/core/KeySave.h"
#include "game/data/DataPlayer.h"
#include "game/data/DataSkins.h"
#include "game/data/GameData.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerColliderUnder.h"
#include "game/sound/SoundManager.h"

namespace inkblade {

namespace Ext = EventDispatcherExtension;

void Player::OnStart() {
  _rigidbody = gameObject().GetComponent<engine::Rigidbody2D>();
  atkCombo = 1;
  jumpStep = 0;
  // Attack and Move both refuse while this is false, so it has to start out true.
  isEndAnim = true;
  isCanControl = true;
  curSpeed = speed;
  // Stats come before the weapon and the listeners, so a damage event cannot be overwritten by the
  // starting health.
  LoadDataPlayer();
  LoadWeapon();
  // Facing follows the sign of the x scale that FlipPlayer negates; the two must agree or the hero
  // moves one way and looks the other.
  isFaceLeft = !(transform().localScale().x > 0);
  RegisterEvents();
  StartRoutine("WaitToFirstAnim", WaitToFirstAnim());
}

// Pointers that are already set win over GameData. With no table or an empty one the stats keep
// their earlier values; with rows, current health and attack are reset to the full values of the
// saved level.
void Player::LoadDataPlayer() {
  if (!dataPlayer || !dataSkins)
    if (const GameData* data = GameData::Find(app())) {
      if (!dataPlayer) dataPlayer = &data->dataPlayer;
      if (!dataSkins) dataSkins = &data->dataSkins;
    }
  playerLevel = app().prefs().GetInt(KeySave::PlayerLevel, 1);
  if (dataPlayer && dataPlayer->Count() > 0) {
    const PlayerProperties& row = dataPlayer->RowForLevel(playerLevel);
    totalHp = currentHp = row.Hp;
    totalAtk = currentAtk = row.Atk;
  }
  int skin = app().prefs().GetInt(KeySave::CurrentSkin, 0);
  if (skeletonMecanim && dataSkins && dataSkins->Count() > 0) {
    skeletonMecanim->SetSkin(dataSkins->SkinName(skin));
    skeletonMecanim->SetSlotsToSetupPose();  // the new skin's attachments show at once
  }
}

// Movement events end in the same methods as the keys, so the guards in Jump, DashEnable and
// Attack hold for both sources. The two damage events carry their amount and go to separate
// handlers.
void Player::RegisterEvents() {
  Ext::RegisterListener<EventID::DameToPlayer>(*this, [this](float dame) { ChangeHp(dame); });
  Ext::RegisterListener<EventID::BotHitPlayer>(*this, [this](float dame) { ChangeHpByBot(dame); });
  Ext::RegisterListener<EventID::PlayerWin>(*this, [this] { Win(); });
  Ext::RegisterListener<EventID::PlayerRevival>(*this, [this] { Revival(); });
  Ext::RegisterListener<EventID::PlayerMoveLeft>(*this, [this] { SetbMoveLeft(); });
  Ext::RegisterListener<EventID::PlayerMoveRight>(*this, [this] { SetbMoveRight(); });
  Ext::RegisterListener<EventID::PlayerStopMove>(*this, [this] { SetStopMove(); });
  Ext::RegisterListener<EventID::PlayerJump>(*this, [this] { Jump(); });
  Ext::RegisterListener<EventID::PlayerDash>(*this, [this] { DashEnable(); });
  Ext::RegisterListener<EventID::PlayerAttack>(*this, [this] { Attack(); });
  Ext::RegisterListener<EventID::EnemyDie>(*this, [this] { CheckListEnemies(); });
}

// Owned by this component: it ends with it, so `this` outlives every resumption.
engine::Routine Player::WaitToFirstAnim() {
  // The ground sensor sets onGround, so the opening animation waits for the landing and then
  // another 0.3 seconds.
  co_await engine::WaitUntil{[this] { return onGround; }};
  co_await engine::WaitSeconds{0.3f};
  if (playerAnimation) playerAnimation->FirstAnim();
}

bool Player::IsPaused() const { return app().time().timeScale <= 0; }

void Player::SetbMoveLeft() {
  if (IsPaused()) return;
  // 2 marks a run started by event, 1 asks OnUpdate for a stop, and 0 means nothing is pending.
  stopMove = 2;
  bMoveLeft = true;
  bMoveRight = false;
}

void Player::SetbMoveRight() {
  if (IsPaused()) return;
  stopMove = 2;
  bMoveLeft = false;
  bMoveRight = true;
}

// Not held back by the pause, unlike the two starts: a release that was dropped here would leave
// the hero running after the pause.
void Player::SetStopMove() {
  stopMove = 1;
  bMoveLeft = false;
  bMoveRight = false;
}

void Player::OnUpdate() {
  auto* input = IsPaused() ? nullptr : app().GetSubsystem<engine::Input>();
  if (input) {
    horizontalInput = input->GetAxis("Horizontal");
    verticalInput = input->GetAxis("Vertical");
    if (input->GetKeyDown(engine::Key::Space)) Jump();
  }
  auto* keys = app().GetSubsystem<engine::Input>();  // a key let go while paused still stops the run
  bool released = keys && (keys->GetKeyUp(engine::Key::A) || keys->GetKeyUp(engine::Key::D));
  if (released || stopMove == 1) {
    // Consumes the request, so one stop event calls StopRun once and not on each later frame.
    stopMove = 0;
    StopRun();
  }
  if (input && input->GetKeyDown(engine::Key::F)) Attack();
}

void Player::OnPhysicsStep() {
  if (_rigidbody) {
    engine::Vector2 v = _rigidbody->velocity();
    // The small negative threshold ignores a body that is barely sinking, and isFalling lets this
    // run once per descent. Walking off a ledge comes through here as well as the way down from a
    // jump.
    if (v.y < kFallSpeed && !isFalling && !onGround && !isDie) {
      isFalling = true;
      SetGroundSensorActive(true);
      if (playerAnimation) playerAnimation->Fall();
    }
  }
  auto* input = app().GetSubsystem<engine::Input>();
  if (input && input->GetKeyDown(engine::Key::C)) DashEnable();
  // The dash goes first: on the step that ends it isDashing is cleared, so a held direction moves
  // the hero again in that same step.
  if (isDashing && !isDie) Dash(isFaceLeft);
  if ((input && input->GetKey(engine::Key::A)) || bMoveLeft) Move(true);
  if ((input && input->GetKey(engine::Key::D)) || bMoveRight) Move(false);
  SlipPastLedgeCorner();
}

namespace {

constexpr float kSkin = 0.01f;  // Box2D keeps every polygon this far out from its faces

// Solid things the hero can bump into: what its layer collides with, less itself and sensors.
int SolidMask(engine::Physics2D& physics, int ownLayer) {
  int mask = 0;
  for (int l = 0; l < 32; ++l)
    if (l != ownLayer && l != KeyLayer::IgnoreRaycast && !physics.GetIgnoreLayerCollision(ownLayer, l)) mask |= 1 << l;
  return mask;
}

engine::RaycastHit2D SolidCast(engine::Physics2D& physics, engine::Vector2 from, engine::Vector2 to, int mask) {
  engine::RaycastHit2D hit = physics.Linecast(from, to, mask);
  return hit && !hit.collider->isTrigger ? hit : engine::RaycastHit2D{};
}

// Half the width of the hero's solid colliders (the foot is wider than the body) and the height
// of their top above its feet, both with the skin a ledge keeps.
struct Outline {
  float half = 0;
  float top = 0;
};

Outline SolidOutline(engine::GameObject& under, engine::Vector3 scale) {
  Outline o;
  // A hero facing the other way has a negative x scale, which would turn the widths negative.
  float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
  for (auto& c : under.components()) {
    if (auto* box = dynamic_cast<engine::BoxCollider2D*>(c.get()); box && box->enabled() && !box->isTrigger) {
      // Two skins are added for a box, its own and the ledge's; a circle adds only the ledge's. A
      // box 0.6 wide at scale 1 gives 0.3 + 0.02 = 0.32.
      o.half = std::max(o.half, 0.5f * box->size.x * sx + 2 * kSkin);
      o.top = std::max(o.top, (box->offset.y + 0.5f * box->size.y) * sy + kSkin);
    } else if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(c.get());
               circle && circle->enabled() && !circle->isTrigger) {
      o.half = std::max(o.half, circle->radius * std::max(sx, sy) + kSkin);
      o.top = std::max(o.top, (circle->offset.y + circle->radius) * sy);
    }
  }
  return o;
}

}  // namespace

// A rising hero whose middle is clear of a ledge slips out from under the ledge's corner
// instead of stopping dead on it. Stopped there, it stood right under the same corner, and every
// jump from that spot hit it again.
void Player::SlipPastLedgeCorner() {
  auto* physics = engine::Physics2D::Of(app());
  if (!_rigidbody || !UnderColl || !UnderColl->activeInHierarchy() || isDie || !physics) return;
  const float vy = _rigidbody->velocity().y;
  if (vy <= 0) return;
  const engine::Vector3 p = transform().position();
  const Outline o = SolidOutline(*UnderColl, UnderColl->transform().lossyScale());
  // Reach is the rise of one physics step plus a skin: at a speed of 13 and a step of 0.02 that is
  // 0.26 + 0.01 = 0.27.
  const float top = UnderColl->transform().position().y + o.top, reach = vy * app().time().fixedDeltaTime + kSkin;
  const int mask = SolidMask(*physics, gameObject().layer);
  // Only an underside above the head: a ledge beside the head (its end face) is a wall.
  auto ceiling = [&](float x) {
    // The ray starts two skins below the top of the outline, so an underside the head already
    // rests against still lies ahead of it. A hit at fraction 0 begins at or inside the collider
    // and is dropped.
    engine::RaycastHit2D hit = SolidCast(*physics, {x, top - 2 * kSkin}, {x, top + reach}, mask);
    return hit && hit.fraction > 0 ? hit : engine::RaycastHit2D{};
  };
  if (ceiling(p.x)) return;  // over the middle: a ceiling that stops the jump
  for (float side : {-1.0f, 1.0f}) {
    engine::RaycastHit2D corner = ceiling(p.x + side * o.half);
    // Just one side may be covered. With both covered the gap is narrower than the hero, and no
    // shift would free it.
    if (!corner || ceiling(p.x - side * o.half)) continue;
    // One skin above the underside, a sideways ray from the clear middle runs into the end face of
    // the ledge and finds where it stops.
    const float y = corner.point.y + kSkin;
    engine::RaycastHit2D end = SolidCast(*physics, {p.x, y}, {p.x + side * o.half, y}, mask);
    if (!end) continue;
    // Places the outline one skin clear of the end face. For a ledge on the right ending at x = 5
    // and a half width of 0.32, the hero's centre goes to 5 - 0.33 = 4.67.
    const float x = end.point.x - side * (o.half + kSkin);
    // The far edge of the new place, taken 0.05 below the underside so that the ledge itself does
    // not count as an obstacle.
    engine::Vector2 room{x - side * o.half, corner.point.y - 0.05f};
    if (SolidCast(*physics, {p.x, room.y}, room, mask)) return;  // a wall behind: stay and bump
    transform().SetPosition({x, p.y, p.z});
    return;
  }
}

void Player::SetGroundSensorActive(bool on) {
  if (PlayerColliderUnder) PlayerColliderUnder->gameObject().SetActive(on);
}

void Player::Move(bool isLeft) {
  // A refused move also ends the run, so neither its animation nor its sound goes on through an
  // attack, a hit or a dash.
  if (!isEndAnim || isDie || isHit || isDashing || !isCanControl) {
    StopRun();
    return;
  }
  // In the air the hero still moves sideways but does not start the run; the first Move after
  // landing does.
  if (!isRunning && onGround) {
    isRunning = true;
    if (playerAnimation) playerAnimation->Run(true);
    if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayRun();
  }
  if (isLeft != isFaceLeft) FlipPlayer();
  float dt = app().time().deltaTime;
  if (movebyphysics) {
    if (!_rigidbody) return;
    // This path takes its pace from velocity and ignores curSpeed; the direction comes from isLeft
    // alone, so velocity.x is expected to be positive.
    engine::Vector2 step = velocity * app().time().fixedDeltaTime;
    _rigidbody->MovePosition(_rigidbody->position() + (isLeft ? -step : step));
    return;
  }
  engine::Vector3 p = transform().position();
  // The goal is one unit away, which also caps a single step at one unit however long the frame
  // was.
  engine::Vector3 goal{p.x + (isLeft ? -1.0f : 1.0f), p.y, p.z};
  p.x = engine::math::MoveTowards(p.x, goal.x, curSpeed * dt);
  transform().SetPosition(p);
}

void Player::StopRun() {
  isRunning = false;
  if (playerAnimation) playerAnimation->Run(false);
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->StopRun();
}

void Player::FlipPlayer() {
  engine::Vector3 s = transform().localScale();
  transform().SetLocalScale({-s.x, s.y, s.z});
  isFaceLeft = !isFaceLeft;
}

void Player::Jump() {
  if (!isCanControl || IsPaused()) return;
  // From the ground the count goes 0 to 1, a second jump in the air makes it 2, and a third is
  // refused. After walking off a ledge it is still 0 from the landing, so two jumps remain.
  if (onGround)
    jumpStep = 0;
  else if (jumpStep > 1)
    return;
  if (_rigidbody) {
    float vy = _rigidbody->velocity().y;
    if (vy >= 0)
      _rigidbody->AddForce({0, kJumpImpulse}, engine::ForceMode2D::Impulse);
    else if (vy < -0.1f)
      _rigidbody->AddForce({0, kJumpImpulse - vy}, engine::ForceMode2D::Impulse);
    // A slow sink (-0.1 <= vy < 0) gets no impulse but still spends the jump.
  }
  // Must be cleared, or after a second jump made while falling the fall branch of OnPhysicsStep
  // would not run and the sensor switched off below would stay off.
  isFalling = false;
  jumpStep += 1;
  SetGroundSensorActive(false);  // ends the ground contact: onGround becomes false
  if (playerAnimation) {
    playerAnimation->Run(false);
    playerAnimation->Jump();
  }
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayJump();
}

void Player::DashEnable() {
  // timeDash leaves 0 with the first dash step and returns there only after the cooldown, so this
  // one test covers both the dash and the wait.
  if (!isCanControl || IsPaused() || timeDash != 0) return;
  isDashing = true;
  if (playerAnimation) playerAnimation->Dash();
  if (parDash) parDash->Play();
  StopRun();
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlaySlide();
}

void Player::Dash(bool isLeft) {
  if (timeDash >= kDashTime - kTimeSlack) {  // summed steps drift: 10 x 0.02f is not quite 0.2f
    DashDisable();
    return;
  }
  float dt = app().time().deltaTime;
  engine::Vector3 p = transform().position();
  // At 25 units a second a step of 0.02 covers 0.5 units, so ten steps make a dash of 5 units; the
  // eleventh call ends it.
  float x = engine::math::MoveTowards(p.x, p.x + (isLeft ? -1.0f : 1.0f), kDashSpeed * dt);
  transform().SetPosition({x, p.y, 0});
  timeDash += dt;
}

void Player::DashDisable() {
  isDashing = false;
  if (parDash) parDash->Stop();
  // timeDash keeps its full value until the delay runs out, and that is what makes DashEnable
  // refuse during the cooldown.
  Extension::StartDelayAction(*this, kDashCoolDown, false, [this] { timeDash = 0; });
}

}  // namespace inkblade
