#include "game/enemies/EnemyAnim.h"

#include <algorithm>
#include <any>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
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
  float pace = (e->isReadyAttack || e->isdie) ? 0 : std::fabs(e->t) / kClipWalkSpeed;
  animator->SetFloat(kMoveSpeed, std::min(pace, 2.5f));
}

engine::Routine MeleeSwing(engine::Ref<Enemy> enemy, engine::Ref<EnemyAnim> anim, SwingRules rules) {
  // The routine belongs to the enemy, so it never outlives it.
  Enemy* e = enemy.Get();
  if (e->isReadyAttack) {
    e->isSendDame = false;
    co_await engine::WaitSeconds{0.1f};
    if (anim) anim->Attack();
  }
  if (e->isdie) co_return;
  // A named awaitable: g++ 12 mishandles a capturing lambda temporary inside co_await.
  engine::WaitUntil released{[enemy] { return !enemy || enemy->isSendDame; }};
  co_await released;
  if (e->isReadyAttack && rules.postsDamage) EventDispatcherExtension::PostEvent<EventID::DameToPlayer>(*e, e->atk);
  if (!rules.repeats) co_return;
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

namespace figure {

engine::Attachment Block(std::string name, engine::Vector2 center, engine::Vector2 size, engine::Color fill,
                         float radius, float rotation) {
  return engine::Attachment::RoundedBox(std::move(name), center, size, radius, fill, rotation).Outline(kLine, kOutline);
}

int Part(engine::SkeletonData& d, int bone, engine::Attachment a, bool ownOutline) {
  a.OwnOutline(ownOutline);
  int slot = d.AddSlot(a.name, bone, a.name);
  d.Attach(d.DefaultSkin(), slot, std::move(a));
  return slot;
}

void Rotate(engine::SkeletonClip& c, int bone, std::initializer_list<engine::FloatKey> keys) {
  c.Bone(bone).rotate.assign(keys.begin(), keys.end());
}
void Move(engine::SkeletonClip& c, int bone, std::initializer_list<engine::Vector2Key> keys) {
  c.Bone(bone).translate.assign(keys.begin(), keys.end());
}
void Stretch(engine::SkeletonClip& c, int bone, std::initializer_list<engine::Vector2Key> keys) {
  c.Bone(bone).scale.assign(keys.begin(), keys.end());
}
void Tint(engine::SkeletonClip& c, int slot, std::initializer_list<engine::ColorKey> keys) {
  c.Slot(slot).color.assign(keys.begin(), keys.end());
}
void Event(engine::SkeletonClip& c, std::string name, float time) {
  engine::AnimationEvent e;
  e.name = std::move(name);
  e.time = time;
  c.events.push_back(std::move(e));
}

}  // namespace figure

std::shared_ptr<const engine::AnimatorController> MakeEnemyController(const std::vector<std::string>& specials,
                                                                      const std::vector<ChainLink>& chains) {
  auto c = std::make_shared<engine::AnimatorController>();
  c->Float(EnemyAnim::kMoveSpeed, 0);
  c->Layer("Base").State("Rest", "");
  auto& action = c->Layer("Action");
  action.defaultState = "Idle";
  action.State("Idle", "Idle");
  action.states.push_back({"Walk", "Walk", 1, true, EnemyAnim::kMoveSpeed});
  action.State("Attack", "Attack", false).State("Stun", "Stun", false).State("Dead", "Dead", false);
  for (const std::string& s : specials) action.State(s, s, false);
  action.Transition("Idle", "Walk").When(EnemyAnim::kMoveSpeed, engine::ConditionMode::Greater, 0.05f).Blend(0.12f);
  action.Transition("Walk", "Idle").When(EnemyAnim::kMoveSpeed, engine::ConditionMode::Less, 0.05f).Blend(0.12f);
  auto chained = [&](const std::string& from) {
    return std::any_of(chains.begin(), chains.end(), [&](const ChainLink& l) { return l.from == from; });
  };
  for (const ChainLink& l : chains) action.Transition(l.from, l.to).ExitTime(1).Blend(0.05f);
  std::vector<std::string> oneShots = {"Attack", "Stun"};
  oneShots.insert(oneShots.end(), specials.begin(), specials.end());
  for (const std::string& s : oneShots)
    if (!chained(s)) action.Transition(s, "Idle").ExitTime(1).Blend(0.15f);
  return c;
}

}  // namespace inkblade
