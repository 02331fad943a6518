#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"

namespace engine {
class App;
class CircleCollider2D;
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace inkblade {

class Enemy;
class Ghost;

// A star the flying boss's tool drops. It falls through everything until it first touches the
// ground, and lies there; the hero's touch then sends it spinning into its own boss.
class StarDame : public engine::Component {
 public:
  static constexpr float kLifetime = 20;
  static constexpr float kTurnTime = 0.3f;  // one full turn while it flies
  static constexpr float kRemoveAfterHit = 0.15f;

  engine::Ref<engine::Rigidbody2D> _rigidbody2D;
  engine::Ref<Enemy> target;
  engine::Ref<engine::GameObject> star;
  engine::Ref<engine::GameObject> parExplosion;
  engine::Ref<engine::CircleCollider2D> colliderBlock;
  engine::Ref<engine::GameObject> effspawn;
  engine::Ref<engine::GameObject> groundGlow;  // shown while it lies waiting for the hero
  float atk = 0;
  float speed = 0;

  void Rotate();
  void AutoDestroy();

  bool grounded() const { return isGround; }
  bool flying() const { return isShot; }

  void OnStart() override;
  void OnTriggerKeep(engine::Collider2D& other) override;
  void OnUpdate() override;

 private:
  void SetOff();
  void Strike(Enemy& boss);
  bool isGround = false;
  bool isShot = false;
  bool isHit = false;
};

// The flying boss's star tool: from its first frame until the boss dies it drops a star every
// 3 s at one of its drop points. Entry 0 is never used, so a tool has at least two. A ghost that
// is not a boss carries the tool too, and it drops nothing.
class TheGhostTool : public engine::Component {
 public:
  static inline const std::string kSpawnAuto = "_spawnAuto";
  static constexpr float kSpawnEvery = 3;

  std::vector<engine::Ref<engine::GameObject>> spawnPointStars;
  engine::TemplatePtr starDame;
  engine::Ref<Enemy> BossFly;

  StarDame* SpawnStar();

  void OnStart() override;

 private:
  engine::Routine SpawnAuto();
};

// Gives a ghost's tool its drop points and star, serving that ghost.
void AddStarTool(Ghost& ghost, engine::GameObject& tool);
// Makes a ghost that is to fight as the flying boss look the part: bigger, darker, crowned, with
// a bar the player reads from across the screen.
void DressAsFlyingBoss(Ghost& ghost);

// Registers "Enemy/StarDame".
void RegisterStarTemplate(engine::App& app);

}  // namespace inkblade
