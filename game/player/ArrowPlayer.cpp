/*
 * Flies a bolt and ends it on contact. Shot detaches it, sets its course and turns on its box;
 * OnUpdate then moves it until a trigger contact calls EndShot, which stops both movement and
 * contacts. The lifetime counts from OnStart, not from Shot.
 */
#include "game/player/ArrowPlayer.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/App.h"
#include "engine/physics/Collider2D.h"
#include "game/core/Extension.h"
#include "game/core/KeyTag.h"
#include "game/enemies/BlowReaction.h"
#include "game/enemies/Enemy.h"

namespace inkblade {

void ArrowPlayer::Shot(bool _isLeft, float _atk, engine::GameObject* _target, bool _isSeeTarget) {
  transform().SetParent(nullptr, true);  // keeps the hero's facing
  target = _target;
  atk = _atk;
  isLeft = _isLeft;
  isSeeTarget = _isSeeTarget;
  isShot = true;
  if (parSmoke) parSmoke->gameObject().SetActive(true);
  // Enabled after the attack value is set, since a contact reads it.
  if (boxCollider2D) boxCollider2D->SetEnabled(true);
}

void ArrowPlayer::OnStart() { AutoDestroy(); }

void ArrowPlayer::AutoDestroy() {
  Extension::StartDelayAction(*this, kLifeTime, false, [this] { app().Destroy(&gameObject()); });
}

void ArrowPlayer::OnUpdate() {
  if (!isShot) return;
  float step = speed * app().time().deltaTime;
  engine::Vector3 p = transform().position();
  // A homing bolt whose target is gone flies straight on.
  if (isSeeTarget && (!target || target->destroyRequested())) isSeeTarget = false;
  engine::Vector3 goal =
      isSeeTarget ? target->transform().position() : engine::Vector3{p.x + (isLeft ? -1.0f : 1.0f), p.y, p.z};
  engine::Vector3 d = goal - p;
  float dist = d.Magnitude();
  // Landing on the goal when it is within a step prevents overshooting and a division by zero. In
  // straight flight the goal is one unit ahead, so a frame moves at most one unit.
  transform().SetPosition(dist <= step || dist <= 0 ? goal : p + d * (step / dist));
}

void ArrowPlayer::EndShot() {
  isShot = false;
  if (boxCollider2D) boxCollider2D->SetEnabled(false);
}

void ArrowPlayer::ShotOnTarget() {
  EndShot();
  app().Destroy(&gameObject());
}

// The box is enabled only while the bolt flies, so a stopped bolt meets nothing more.
void ArrowPlayer::OnTriggerBegin(engine::Collider2D& other) {
  engine::GameObject& hit = other.gameObject();
  if (hit.CompareTag(KeyTag::Enemy)) {
    if (auto* enemy = hit.GetComponent<Enemy>()) StrikeEnemy(*enemy, atk, false, transform().position().x);
    ShotOnTarget();
  } else if (hit.CompareTag(KeyTag::Wall) || hit.CompareTag(KeyTag::Ground)) {
    EndShot();
    // The lifetime timer keeps running: a bolt that sticks at 4.5 s is gone at 5.
    Extension::StartDelayAction(*this, kStuckTime, false, [this] { app().Destroy(&gameObject()); });
  }
}

}  // namespace inkblade
