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

class SpiderAnim;

// Size decides how a spider attacks and dies.
enum class SpiderType : int { mini = 0, spider = 1, bigSpider = 2 };

// One creature in three sizes. All bite like the zombie; the middle one bursts into two small
// ones when killed; a boss stops every 6 s to spit a volley of four acid shots.
class Spider : public Enemy {
 public:
  static inline const std::string kShotRoutine = "_ShotAcid";
  static constexpr float kVolleyEvery = 6;  // seconds counted between volleys
  static constexpr int kLastShot = 3;       // the count runs 1..4: four shots a volley
  static constexpr float kShotWindUp = 0.1f;
  static constexpr float kSplitGap = 1;          // each child this far to one side
  static constexpr float kBossRemovalDelay = 4;  // the boss's goo lingers longer

  engine::Ref<SpiderAnim> spiderAnim;
  SpiderType spiderType = SpiderType::spider;
  engine::Ref<engine::ParticleSystem> parSpawnSpider;
  engine::Ref<engine::ParticleSystem> parSpawnSpider1;
  engine::Ref<engine::ParticleSystem> parDie;
  engine::TemplatePtr spiderMini;
  engine::Ref<engine::GameObject> AcidPoint;
  engine::TemplatePtr acidProjectile;
  bool isShotting = false;

  void OnStart() override;
  void OnUpdate() override;
  void LineCastFindTarget() override;
  void Attack() override;
  void StopAttackCoroutine() override;
  void EnemyDie() override;
  void OnPlayerRevival() override;

  void SetTimeLapseShot();
  void ShotAcid();
  void SpawnAcid(bool _isLeft, float _atk);
  void SpawnMiniSpider();
  void BossSpawnMiniSpider();  // nothing calls it: the boss never splits

  int numberAcidForTest() const { return numberAcid; }
  float timeLapseShotForTest() const { return timeLapseShot; }

 protected:
  EnemyAnim* AnimHook() const override;
  engine::Routine AttackRoutine() override;

 private:
  engine::Routine ShotAcidRoutine();
  void DieSplitting();
  void DieAsBoss();
  Spider* MakeMini(engine::Vector3 at, float share);

  int numberAcid = 0;
  float timeLapseShot = 0;
};

class SpiderAnim : public EnemyAnim {
 public:
  static inline const std::string kMoveAmount = "MoveAmount";
  static constexpr float kRunning = 0.5f;

  engine::Ref<Spider> spider;

  void Run(bool isRun);
  void Attack_Shot() { PlayState("Spider_Attack_Shot"); }

 protected:
  Enemy* FindKind() override;
};

// Registers "Enemy/SpiderMini", "Enemy/Spider" and "Enemy/SpiderWow".
void RegisterSpiderTemplates(engine::App& app);

}  // namespace inkblade
