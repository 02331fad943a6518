#include "game/enemies/Skeleton.h"

#include "engine/anim/Animator.h"
#include "engine/core/App.h"
#include "game/data/DataFigures.h"
#include "game/enemies/Arrow.h"
#include "game/enemies/EnemyLayout.h"

namespace inkblade {

EnemyAnim* Skeleton::AnimHook() const { return skeletonAnim.Get(); }

void Skeleton::Attack() {
  Enemy::Attack();
  if (skeletonAnim) skeletonAnim->Run(false);
}

void Skeleton::StopAttackCoroutine() {
  Enemy::StopAttackCoroutine();
  if (skeletonAnim) skeletonAnim->Run(true);
}

// The melee swing, except that its hit frame looses an arrow.
engine::Routine Skeleton::AttackRoutine() {
  return MeleeSwing(this, skeletonAnim, {.blow = [this] { SpawnArrow(isFaceLeft, atk); }});
}

void Skeleton::SpawnArrow(bool _isLeft, float _atk) {
  if (!arrow || !ArrowPoint) return;
  engine::GameObject* shot = app().Instantiate(*arrow, ArrowPoint->transform().position(), &ArrowPoint->transform());
  if (Arrow* a = shot ? shot->GetComponent<Arrow>() : nullptr) a->Shot(_isLeft, _atk);
}

void SkeletonAnim::Run(bool isRun) {
  if (animator) animator->SetFloat(kMoveAmount, isRun ? kRunAmount : 0.0f);
}

Enemy* SkeletonAnim::FindKind() {
  skeleton = FindKindOnParent<Skeleton>();
  return skeleton.Get();
}

namespace {

// Where the nocked arrow lies at the release, from the feet: level with the drawn bow.
constexpr engine::Vector2 kArrowPoint{0.41f, 1.46f};

void BuildSkeleton(engine::GameObject& root) {
  auto* skeleton = root.AddComponent<Skeleton>();
  skeleton->enemyType = EnemyType::Ranged;
  EnemyShape shape;
  shape.body = {0.6f, 1.9f};
  shape.sight = 9;
  // The range reaches far ahead and a little behind, centred near the body: a hero anywhere in
  // it is faced and shot at, and one that steps close in front does not turn the archer away.
  shape.sensor = {9.0f, 1.4f};
  shape.sensorReach = 4.7f;
  engine::GameObject& visual = BuildEnemyLayout(root, *skeleton, shape);
  AddEnemyFigure(visual, KeyFigure::skeleton);
  skeleton->skeletonAnim = visual.AddComponent<SkeletonAnim>();
  auto* point = root.app().CreateObject("ArrowPoint", &root.transform());
  point->transform().SetLocalPosition({kArrowPoint.x, kArrowPoint.y, 0});
  skeleton->ArrowPoint = point;
  skeleton->arrow = root.app().resources().Load("Enemy/Arrow");
}

}  // namespace

void RegisterSkeletonTemplate(engine::App& app) {
  RegisterArrowTemplate(app);  // first: the skeleton's template looks it up when it is built
  app.resources().Register("Enemy/Skeleton", BuildSkeleton);
}

}  // namespace inkblade
