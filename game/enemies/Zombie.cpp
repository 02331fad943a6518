#include "game/enemies/Zombie.h"

#include "engine/core/App.h"
#include "game/data/DataFigures.h"
#include "game/enemies/EnemyLayout.h"

namespace inkblade {

void Zombie::OnStart() {
  Enemy::OnStart();
  // SoundManager::instance->PlayZombie() goes here once the sound manager exists.
}

void Zombie::Attack() {
  Enemy::Attack();
  if (isdie) return;
  StartRoutine(kAttackRoutine, MeleeSwing(this, zombieAnim, {}));
}

void Zombie::Hit() {
  Enemy::Hit();
  if (!isdie) zombieAnim->Stun();
}

void Zombie::StopAttackCoroutine() { StopRoutine(kAttackRoutine); }

void Zombie::EnemyDie() {
  if (isdie) return;
  Enemy::EnemyDie();
  zombieAnim->Die();
  // SoundManager::instance->PlayZombieDie() goes here once the sound manager exists.
}

void ZombieAnim::SendDamage() {
  if (zombie) zombie->isSendDame = true;
}

Enemy* ZombieAnim::FindKind() {
  zombie = gameObject().transform().parent()->gameObject().GetComponent<Zombie>();
  return zombie.Get();
}

namespace {

void BuildZombie(engine::GameObject& root) {
  auto* zombie = root.AddComponent<Zombie>();
  zombie->enemyType = EnemyType::Melee;
  EnemyShape shape;
  shape.body = {0.7f, 1.8f};
  engine::GameObject& visual = BuildEnemyLayout(root, *zombie, shape);
  AddEnemyFigure(visual, KeyFigure::zombie);
  zombie->zombieAnim = visual.AddComponent<ZombieAnim>();
}

}  // namespace

void RegisterZombieTemplate(engine::App& app) { app.resources().Register("Enemy/Zombie", BuildZombie); }

}  // namespace inkblade
