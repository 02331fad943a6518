#include "game/enemies/Pigman.h"

#include <any>

#include "engine/core/App.h"
#include "game/core/EventDispatcher.h"
#include "game/data/DataFigures.h"
#include "game/enemies/EnemyLayout.h"

namespace inkblade {


void Pigman::Attack() {
  Enemy::Attack();
  if (isdie) return;
  StartRoutine(kAttackRoutine, MeleeSwing(this, pigmanAnim, {.postsDamage = false}));
}

void Pigman::Hit() {
  Enemy::Hit();
  if (!isdie) pigmanAnim->Stun();
}

void Pigman::StopAttackCoroutine() { StopRoutine(kAttackRoutine); }

void Pigman::EnemyDie() {
  if (isdie) return;
  Enemy::EnemyDie();
  pigmanAnim->Die();
}

void Pigman::SendDame() {
  if (!isdie && isReadyAttack) EventDispatcherExtension::PostEvent(*this, EventID::DameToPlayer, std::any(atk));
}

void PigmanAnim::SendDamage() {
  if (!pigman) return;
  pigman->isSendDame = true;
  pigman->SendDame();
}

Enemy* PigmanAnim::FindKind() {
  pigman = gameObject().transform().parent()->gameObject().GetComponent<Pigman>();
  return pigman.Get();
}

namespace {

void BuildPigman(engine::GameObject& root) {
  auto* pigman = root.AddComponent<Pigman>();
  pigman->enemyType = EnemyType::Melee;
  EnemyShape shape;
  shape.body = {0.75f, 1.85f};
  shape.sensor = {1.5f, 1.4f};  // the blade reaches a little further than a fist
  shape.sensorReach = 0.6f;
  engine::GameObject& visual = BuildEnemyLayout(root, *pigman, shape);
  AddEnemyFigure(visual, KeyFigure::pigman);
  pigman->pigmanAnim = visual.AddComponent<PigmanAnim>();
}

}  // namespace

void RegisterPigmanTemplate(engine::App& app) { app.resources().Register("Enemy/Pigman", BuildPigman); }

}  // namespace inkblade
