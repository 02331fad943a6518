// The level code refers to Enemy (its lists, the spawner's figures), so it needs Enemy's
// operations to link. Until the enemy code is part of the build these do nothing; once
// game/enemies/Enemy.cpp exists this file compiles to nothing and should be deleted.
#if !__has_include("../enemies/Enemy.cpp")
#include "game/enemies/Enemy.h"

namespace inkblade {

void Enemy::Hit() {}
void Enemy::EnemyDie() {}
void Enemy::DestroyEnemy() {}
void Enemy::LineCastFindTarget() {}
void Enemy::LineCastCheckFlip() {}
void Enemy::LineCastGround() {}
void Enemy::Move() {}
void Enemy::Attack() {}
void Enemy::PlayerDie() {}
void Enemy::OnPlayerRevival() {}
void Enemy::OnStart() {}
void Enemy::OnUpdate() {}

}  // namespace inkblade
#endif
