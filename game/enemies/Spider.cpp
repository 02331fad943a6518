#include "game/enemies/Spider.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/App.h"
#include "engine/physics/Physics2D.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extension.h"
#include "game/core/KeyLayer.h"
#include "game/core/KeyTag.h"
#include "game/sound/SoundManager.h"

namespace inkblade {

using engine::Vector3;

void Spider::OnStart() {
  Enemy::OnStart();
  spiderAnim->Run(true);
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlaySpider();
}

void Spider::OnUpdate() {
  Enemy::OnUpdate();
  if (isBoss) SetTimeLapseShot();  // only a boss shoots
}

// A boss keeps its pace through a volley and never turns to the hero from here: only its sensor
// and its shots turn it.
void Spider::LineCastFindTarget() {
  if (!isBoss) {
    Enemy::LineCastFindTarget();
    return;
  }
  if (!startPoint || !endPoint) return;
  engine::RaycastHit2D hit = engine::Physics2D::Linecast(
      app(), startPoint->transform().position().xy(), endPoint->transform().position().xy(), KeyLayer::DefaultCastMask);
  seeTarget = hit && hit.gameObject->CompareTag(KeyTag::Player) && !isPlayerDie;
  if (!isShotting) t = seeTarget ? 2 * speed : speed;
}

void Spider::Attack() {
  if (spiderType == SpiderType::bigSpider) spiderAnim->Run(false);
  Enemy::Attack();
}

// The zombie's bite, except that a boss in a volley does not bite at all.
engine::Routine Spider::AttackRoutine() {
  if (isShotting && isBoss) return {};
  return MeleeSwing(this, spiderAnim, {});
}

void Spider::StopAttackCoroutine() {
  Enemy::StopAttackCoroutine();  // a volley goes on
  if (spiderType == SpiderType::bigSpider) spiderAnim->Run(true);
}

void Spider::OnPlayerRevival() {
  Enemy::OnPlayerRevival();
  if (!isBoss) return;
  isShotting = false;
  numberAcid = 0;
  timeLapseShot = kVolleyEvery;  // a fresh volley on the next frame
}

EnemyAnim* Spider::AnimHook() const { return spiderAnim.Get(); }

void Spider::EnemyDie() {
  if (isdie) return;
  switch (spiderType) {
    case SpiderType::mini:
      Enemy::EnemyDie();  // plays "Dead" too
      if (parDie) parDie->Play();
      if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlaySpiderDie();
      break;
    case SpiderType::spider:
      DieSplitting();
      break;
    case SpiderType::bigSpider:
      DieAsBoss();
      break;
  }
}

// The children pay for this one: no coins, no knock-back, and the bar is left as it was.
void Spider::DieSplitting() {
  isdie = true;
  spiderAnim->Die();
  SpawnMiniSpider();
  EventDispatcherExtension::PostEvent<EventID::EnemyDie>(*this);
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlaySpiderDie();
  Extension::StartDelayAction(*this, 1.0f, false, [this] { DestroyEnemy(); });
}

void Spider::DieAsBoss() {
  spiderAnim->Die();
  isdie = true;
  StopAllRoutines();
  HealBarControl(false, 0);
  SpawnCoin();
  EventDispatcherExtension::PostEvent<EventID::EnemyDie>(*this);
  spiderAnim->gameObject().SetActive(false);
  if (parDie) parDie->gameObject().SetActive(true);
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayBossDie();
  Extension::StartDelayAction(*this, kBossRemovalDelay, false, [this] { DestroyEnemy(); });
}

Spider* Spider::MakeMini(Vector3 at, float share) {
  if (!spiderMini) return nullptr;
  // At the top of the scene, not under the level: the level learns of it by event.
  engine::GameObject* o = app().Instantiate(*spiderMini, at, nullptr);
  auto* mini = o->GetComponent<Spider>();
  if (!mini) return nullptr;
  mini->hp = mini->starthp = share * starthp;
  mini->atk = mini->startatk = share * startatk;
  return mini;
}

void Spider::SpawnMiniSpider() {
  Vector3 p = parSpawnSpider ? parSpawnSpider->transform().position() : transform().position();
  if (parSpawnSpider) parSpawnSpider->Play();
  spiderAnim->gameObject().SetActive(false);
  Spider* left = MakeMini({p.x - kSplitGap, p.y, p.z}, 0.5f);
  Spider* right = MakeMini({p.x + kSplitGap, p.y, p.z}, 0.5f);
  for (Spider* child : {left, right})
    if (child) EventDispatcherExtension::PostEvent<EventID::EnemyNewSpawn>(*this, engine::Ref<Enemy>(child));
}

void Spider::BossSpawnMiniSpider() {
  Vector3 p1 = parSpawnSpider ? parSpawnSpider->transform().position() : transform().position();
  Vector3 p2 = parSpawnSpider1 ? parSpawnSpider1->transform().position() : p1;
  if (parSpawnSpider) parSpawnSpider->Play();
  spiderAnim->gameObject().SetActive(false);
  MakeMini({p1.x - kSplitGap, p1.y, p1.z}, 0.25f);
  MakeMini({p2.x + kSplitGap, p2.y, p2.z}, 0.25f);
}

void SpiderAnim::Run(bool isRun) {
  Kind();  // binds the animator on a first call before our own first frame
  if (animator) animator->SetFloat(kMoveAmount, isRun ? kRunning : 0.0f);
}

Enemy* SpiderAnim::FindKind() {
  if (!spider) spider = FindKindOnParent<Spider>();
  return spider.Get();
}

}  // namespace inkblade
