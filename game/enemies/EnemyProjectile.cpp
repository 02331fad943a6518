/*
 * Carries an enemy's shot from launch to removal. BeginShot sets isShot, which OnUpdate and
 * OnTriggerBegin both test, so a shot neither flies nor hits before launch or after EndShot. The
 * lifetime timer starts in OnStart, whether or not the shot has been launched.
 */
#include "game/enemies/EnemyProjectile.h"

#include "engine/core/App.h"
#include "engine/physics/Collider2D.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extension.h"
#include "game/core/KeyTag.h"

namespace inkblade {

void EnemyProjectile::BeginShot(bool _isLeft, float _atk) {
  transform().SetParent(nullptr, true);  // flies on its own, whatever the shooter does next
  atk = _atk;
  isLeft = _isLeft;
  isShot = true;
  if (triggerArea) triggerArea->SetEnabled(true);
}

void EnemyProjectile::EndShot() {
  isShot = false;
  if (triggerArea) triggerArea->SetEnabled(false);
}

void EnemyProjectile::OnStart() {
  Extension::StartDelayAction(*this, kLifeTime, false, [this] { app().Destroy(&gameObject()); });
}

engine::Vector3 EnemyProjectile::FlightGoal() const {
  engine::Vector3 p = transform().position();
  return {p.x + (isLeft ? -1.0f : 1.0f), p.y, p.z};
}

void EnemyProjectile::OnUpdate() {
  if (!isShot) return;
  float step = speed * app().time().deltaTime;
  engine::Vector3 p = transform().position();
  engine::Vector3 goal = FlightGoal();
  engine::Vector3 d = goal - p;
  float dist = d.Magnitude();
  // At speed 8 and a frame of 0.02 s the shot moves 0.16. A step longer than dist lands on the
  // goal, and the zero test avoids dividing by 0.
  transform().SetPosition(dist <= step || dist <= 0 ? goal : p + d * (step / dist));
}

void EnemyProjectile::OnTriggerBegin(engine::Collider2D& other) {
  if (!isShot) return;
  engine::GameObject& hit = other.gameObject();
  if (hit.CompareTag(KeyTag::Player)) OnHitPlayer();
  // isShot is read again because OnHitPlayer may have ended the shot, which must not then hit the
  // world too.
  if (isShot && (hit.CompareTag(KeyTag::Wall) || hit.CompareTag(KeyTag::Ground))) OnHitWorld();
}

void EnemyProjectile::PostDamage() { EventDispatcherExtension::PostEvent<EventID::DameToPlayer>(*this, atk); }

void EnemyProjectile::RemoveAfter(float seconds) {
  if (seconds <= 0) {
    EndShot();
    app().Destroy(&gameObject());
    return;
  }
  // Until the delay ends the shot still flies and hits, unless the kind calls EndShot first.
  Extension::StartDelayAction(*this, seconds, false, [this] {
    EndShot();
    app().Destroy(&gameObject());
  });
}

}  // namespace inkblade
