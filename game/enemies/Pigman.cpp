#include "game/enemies/Pigman.h"

#include <any>

#include "engine/core/App.h"
#include "game/core/EventDispatcher.h"
#include "game/data/DataFigures.h"
#include "game/enemies/EnemyLayout.h"

namespace inkblade {

EnemyAnim* Pigman::AnimHook() const { return pigmanAnim.Get(); }

engine::Routine Pigman::AttackRoutine() { return MeleeSwing(this, pigmanAnim, {.postsDamage = false}); }

void Pigman::SendDame() {
  if (!isdie && isReadyAttack) EventDispatcherExtension::PostEvent<EventID::DameToPlayer>(*this, atk);
}

void PigmanAnim::SendDamage() {
  EnemyAnim::SendDamage();
  if (pigman) pigman->SendDame();
}

Enemy* PigmanAnim::FindKind() {
  pigman = FindKindOnParent<Pigman>();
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
