#pragma once
#include <string>

#include "engine/core/Resources.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnim.h"

namespace engine {
class App;
class ParticleSystem;
}  // namespace engine

namespace inkblade {

class GhostAnim;

// Drifts back and forth in the air between two bounds and, every few seconds, hangs still to
// spit a volley of fireballs along the line to the hero. It casts no lines and never touches
// the hero itself.
class Ghost : public Enemy {
 public:
  static inline const std::string kShotRoutine = "_ShotFireBall";
  static constexpr float kVolleyEvery = 6;   // seconds of roaming between volleys
  static constexpr int kShotsPerVolley = 6;  // the count runs 1 to 6
  static constexpr float kShotWindUp = 0.1f;
  static constexpr float kHitRelease = 0.3f;  // a hit cuts the release frame; the shot goes anyway
  static constexpr float kRemoveAfterDeath = 4;
  static constexpr float kTurnBefore = 1;  // it turns this far short of each bound

  engine::Ref<GhostAnim> ghostAnim;
  engine::Ref<engine::ParticleSystem> parDie;
  engine::Ref<engine::GameObject> firePoint;
  engine::TemplatePtr fireball;
  bool isShotting = false;
  // The star tool of the flying boss; it also carries the flight bounds, so that leaving it
  // behind on the first frame leaves the bounds where they were set.
  engine::Ref<engine::GameObject> GhostTool;
  engine::Ref<engine::GameObject> Pos1;
  engine::Ref<engine::GameObject> Pos2;

  void SpawnFireBall(bool _isLeft, float _atk);
  void ShotFireBall();
  void SetTimeLapseShot();
  // Puts the bounds at these world x positions (left, right), keeping their height; a span too
  // narrow to turn in is refused and the template's bounds stay.
  void SetFlightBounds(float left, float right);

  void Hit() override;
  void EnemyDie() override;
  void Move() override;
  bool WalksLane() const override { return false; }
  void Attack() override;
  void OnPlayerRevival() override;
  void StopAttackCoroutine() override;

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  int numberFireForTest() const { return numberFire; }
  float timeLapseShotForTest() const { return timeLapseShot; }

 protected:
  EnemyAnim* AnimHook() const override;

 private:
  engine::Routine ShotRoutine();
  void EndVolley();  // the stand ends: the count starts over and the patrol goes on
  int numberFire = 0;
  float timeLapseShot = 0;
};

// Plays "Idle" on the base layer under whatever the action layer shows; the rest as every hook.
class GhostAnim : public EnemyAnim {
 public:
  static constexpr int kBaseLayer = 0;

  engine::Ref<Ghost> ghost;

  void Idle();
  void Hit() { PlayState("Hit"); }
  void OnUpdate() override {}  // it floats: there is no walk cycle to pace

 protected:
  Enemy* FindKind() override;
};

// Registers "Enemy/Fireball" and "Enemy/Ghost".
void RegisterGhostTemplate(engine::App& app);

}  // namespace inkblade
