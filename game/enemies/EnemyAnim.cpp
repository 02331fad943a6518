/*
 * Links an enemy's animation to its fighting. Enemy calls the hook to play states, and the clip's
 * SendDamage event comes back to set isSendDame, the flag MeleeSwing waits on before it deals the
 * blow. The animator and the enemy are looked up once, on first need. FigureMaterial works apart
 * from this, recolouring slots late in the frame.
 */
#include "game/enemies/EnemyAnim.h"

#include <algorithm>
#include <any>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "game/core/EventDispatcher.h"
#include "game/enemies/Enemy.h"

namespace inkblade {

void EnemyAnim::OnCreate() {
  OnClipEvent("SendDamage", [this] { SendDamage(); });
}

void EnemyAnim::OnClipEvent(std::string name, std::function<void()> op) {
  engine::RegisterAnimationEvent(*this, std::move(name), std::move(op));
}

// Called from each entry point, since a state may be asked for before OnStart. bound_ is set
// first, so a failed search is not repeated.
void EnemyAnim::Bind() {
  if (bound_) return;
  bound_ = true;
  animator = gameObject().GetComponent<engine::Animator>();
  kind_ = FindKind();
}

void EnemyAnim::ReportNoKind(bool hasParent) {
  if (reportedNoKind_) return;
  reportedNoKind_ = true;
  engine::LogWarn("Animation hook on " + gameObject().name +
                  (hasParent ? ": its parent is not its enemy kind" : ": no parent to find its enemy kind on"));
}

void EnemyAnim::OnStart() { Bind(); }

void EnemyAnim::SendDamage() {
  if (Enemy* e = Kind()) e->isSendDame = true;
}

Enemy* EnemyAnim::Kind() {
  Bind();
  return kind_.Get();
}

void EnemyAnim::PlayState(std::string_view state) {
  Bind();
  if (animator) animator->Play(state, kLayer, 0.0f);
}

std::string EnemyAnim::CurrentState() const { return animator ? animator->CurrentState(kLayer).name : std::string{}; }

void EnemyAnim::OnUpdate() {
  Enemy* e = Kind();
  if (!animator || !e) return;
  // A chase at t = 4 plays the walk at 2, twice its drawn speed; attacking or dead enemies get 0.
  float pace = (e->isReadyAttack || e->isdie) ? 0 : std::fabs(e->t) / kClipWalkSpeed;
  animator->SetFloat(kMoveSpeed, std::min(pace, 2.5f));
}

engine::Routine MeleeSwing(engine::Ref<Enemy> enemy, engine::Ref<EnemyAnim> anim, SwingRules rules) {
  // The routine belongs to the enemy, so it never outlives it.
  Enemy* e = enemy.Get();
  if (e->isReadyAttack) {
    // Cleared before the wait, or the last swing's hit frame would release this one at once.
    e->isSendDame = false;
    co_await engine::WaitSeconds{0.1f};
    if (anim) anim->Attack();
  }
  if (e->isdie) co_return;
  // A named awaitable: g++ 12 mishandles a capturing lambda temporary inside co_await.
  engine::WaitUntil released{[enemy] { return !enemy || enemy->isSendDame; }};
  co_await released;
  // Tested again because the hero may have left the sensor during the wind-up; then the swing
  // misses.
  if (e->isReadyAttack) {
    if (rules.blow)
      rules.blow();
    else if (rules.postsDamage)
      EventDispatcherExtension::PostEvent<EventID::DameToPlayer>(*e, e->atk);
  }
  if (!rules.repeats) co_return;
  // A speedAtk of 2 gives a pause of 0.5 s.
  co_await engine::WaitSeconds{1.0f / e->speedAtk};
  e->Attack();
}

void FigureMaterial::OnLateUpdate() {
  auto* figure = gameObject().GetComponent<engine::SkeletonAnimation>();
  if (!figure || !figure->hasData()) return;
  engine::Skeleton& s = figure->skeleton();
  for (const std::string& name : slots) {
    int i = s.data().FindSlot(name);
    if (i >= 0) s.slots()[static_cast<size_t>(i)].color = color;
  }
}

}  // namespace inkblade
