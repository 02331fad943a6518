#include "game/enemies/Zombie.h"

#include "engine/core/App.h"
#include "game/data/DataFigures.h"
#include "game/enemies/EnemyLayout.h"

namespace inkblade {

void Zombie::OnStart() {
  Enemy::OnStart();
  // SoundManager::instance->PlayZombie() goes here, and PlayZombieDie() in DeathExtras, once the sound
  // manager exists.
}

EnemyAnim* Zombie::AnimHook() const { return zombieAnim.Get(); }

Enemy* ZombieAnim::FindKind() {
  zombie = FindKindOnParent<Zombie>();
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
