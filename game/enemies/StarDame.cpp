/*
 * Runs the flying boss's falling stars and the tool that drops them. TheGhostTool spawns a star
 * and hands it the boss as its target; from then on the star's trigger contacts move it from
 * falling to lying to flying, while OnUpdate carries the flight. The three flags are never reset,
 * so a star goes through this once. The target must be set before the star's first update, or the
 * star removes itself.
 */
#include "game/enemies/StarDame.h"

#include <cmath>

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/App.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/Extension.h"
#include "game/core/KeyTag.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/Ghost.h"

namespace inkblade {

namespace {
// Steps at most maxStep and lands exactly on the goal when it is nearer: with a step of 0.28, a
// star 0.2 away arrives instead of overshooting.
engine::Vector3 MoveTowards(engine::Vector3 from, engine::Vector3 to, float maxStep) {
  const engine::Vector3 d = to - from;
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (length <= maxStep || length == 0) return to;
  return from + d * (maxStep / length);
}
}  // namespace

void StarDame::OnStart() {
  // The count runs on through landing and flight; nothing here restarts it.
  Extension::StartDelayAction(*this, kLifetime, false, [this] { AutoDestroy(); });
  if (colliderBlock) colliderBlock->SetEnabled(false);
}

void StarDame::OnTriggerKeep(engine::Collider2D& other) {
  engine::GameObject& o = other.gameObject();
  if (o.CompareTag(KeyTag::Ground) && !isGround) {
    isGround = true;
    if (colliderBlock) colliderBlock->SetEnabled(true);
    if (groundGlow) {
      groundGlow->SetActive(true);
      engine::TweenScale(groundGlow->transform(), 1.3f, 0.45f).SetLoops(-1, engine::LoopType::Yoyo);
    }
  }
  // Only a star lying on the ground answers the hero's touch.
  if (o.CompareTag(KeyTag::Player) && !isShot && isGround) SetOff();
  // There is no isShot test, so a star that is still falling strikes its own boss too; other
  // enemies are ignored.
  if (o.CompareTag(KeyTag::Enemy)) {
    auto* enemy = o.GetComponent<Enemy>();
    if (enemy && enemy == target.Get() && !isHit) Strike(*enemy);
  }
}

// From here OnUpdate sets the position, so the body turns kinematic and loses its fall speed, and
// the block goes off so that the floor cannot hold the star.
void StarDame::SetOff() {
  if (_rigidbody2D) {
    _rigidbody2D->SetBodyType(engine::RigidbodyType2D::Kinematic);
    _rigidbody2D->SetVelocity({0, 0});
  }
  if (colliderBlock) colliderBlock->SetEnabled(false);
  isShot = true;
  if (effspawn) effspawn->SetActive(false);
  if (groundGlow) groundGlow->SetActive(false);
  Rotate();
}

void StarDame::Strike(Enemy& boss) {
  isHit = true;
  if (parExplosion) {
    // Left where it struck, to play out after the star is gone.
    parExplosion->transform().SetParent(nullptr, true);
    parExplosion->SetActive(true);
    app().Destroy(parExplosion.Get(), 1.2f);
  }
  boss.ChangeHp(atk);
  // isHit prevents a second blow during this delay. OnUpdate may remove the star sooner if the
  // boss is dead.
  Extension::StartDelayAction(*this, kRemoveAfterHit, false, [this] { app().Destroy(&gameObject()); });
}

void StarDame::OnUpdate() {
  if (isShot && target) {
    engine::Vector3 p = transform().position();
    engine::Vector3 aim = target->transform().position();
    transform().SetPosition(MoveTowards(p, aim, speed * app().time().deltaTime));
  }
  if (!target || target->isdie) app().Destroy(&gameObject());
}

void StarDame::Rotate() {
  if (!star) return;
  // Linear easing and incremental loops join the turns without a pause.
  engine::TweenLocalRotate(star->transform(), 360, kTurnTime, engine::RotateMode::Beyond360)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Incremental);
}

void StarDame::AutoDestroy() { app().Destroy(&gameObject()); }

void TheGhostTool::OnStart() {
  // An ordinary ghost carries the tool unused.
  if (!BossFly || !BossFly->isBoss) return;
  if (auto* ghost = dynamic_cast<Ghost*>(BossFly.Get())) DressAsFlyingBoss(*ghost);
  StartRoutine(kSpawnAuto, SpawnAuto());
}

// The first star drops at once. The boss is checked after each wait, so none follows its death.
engine::Routine TheGhostTool::SpawnAuto() {
  while (true) {
    SpawnStar();
    co_await engine::WaitSeconds{kSpawnEvery};
    if (!BossFly || BossFly->isdie) co_return;
  }
}

StarDame* TheGhostTool::SpawnStar() {
  if (!starDame || spawnPointStars.size() < 2) return nullptr;
  // Starts at 1 to skip entry 0, which is why fewer than two points are refused above.
  const int index = app().random().Range(1, static_cast<int>(spawnPointStars.size()));
  const engine::Ref<engine::GameObject>& point = spawnPointStars[static_cast<size_t>(index)];
  if (!point) return nullptr;
  engine::GameObject* obj = app().Instantiate(*starDame, point->transform().position(), &point->transform());
  auto* s = obj->GetComponent<StarDame>();
  if (s) s->target = BossFly;
  return s;
}

}  // namespace inkblade
