/*
 * Assembles the melee zombie on request: the registered builder puts Zombie on the root and
 * ZombieAnim on the visual object, then links the two, with the builder setting one Ref and
 * FindKind looking up the other from the parent.
 */
#include "game/enemies/Zombie.h"

#include "engine/core/App.h"
#include "game/data/DataFigures.h"
#include "game/enemies/EnemyLayout.h"
#include "game/sound/SoundManager.h"

namespace inkblade {

void Zombie::OnStart() {
  Enemy::OnStart();
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayZombie();
}

EnemyAnim* Zombie::AnimHook() const { return zombieAnim.Get(); }

void Zombie::DeathExtras() {
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayZombieDie();
}

// Keeps the typed Ref as well as returning the base pointer, so the animation can reach Zombie's
// own members.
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
