/*
 * Builds two piglets from one recipe that differs only in the figure it loads. Their clips raise
 * named events, which PigletAnim turns into roll and slide states, while Piglet itself adds the
 * start and death sounds.
 */
#include "game/enemies/Piglet.h"

#include "engine/core/App.h"
#include "game/data/DataFigures.h"
#include "game/enemies/EnemyLayout.h"
#include "game/sound/SoundManager.h"

namespace inkblade {

void Piglet::OnStart() {
  Enemy::OnStart();
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayPig();
}

EnemyAnim* Piglet::AnimHook() const { return pigletAnim.Get(); }

void Piglet::DeathExtras() {
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayPigDie();
}

void PigletAnim::OnCreate() {
  EnemyAnim::OnCreate();
  // The event names must match those in the clips; the state PigRoll plays is spelled "Pigroll".
  OnClipEvent("PigRoll", [this] { PigRoll(); });
  OnClipEvent("PigSlide", [this] { PigSlide(); });
  OnClipEvent("PigSlideEnd", [this] { PigSlideEnd(); });
  // Idle and Run have empty bodies, so these two events change no state.
  OnClipEvent("Idle", [this] { Idle(); });
  OnClipEvent("Run", [this] { Run(); });
}

// Caches the piglet found on a parent as well as returning it.
Enemy* PigletAnim::FindKind() {
  piglet = FindKindOnParent<Piglet>();
  return piglet.Get();
}

namespace {

void BuildPiglet(engine::GameObject& root, bool slides) {
  auto* piglet = root.AddComponent<Piglet>();
  piglet->enemyType = EnemyType::Melee;
  EnemyShape shape;
  shape.body = {0.8f, 0.75f};
  shape.sensor = {1.3f, 1.0f};
  shape.sensorReach = 0.45f;
  shape.barWidth = 0.7f;
  shape.barGap = 0.3f;
  engine::GameObject& visual = BuildEnemyLayout(root, *piglet, shape);
  AddEnemyFigure(visual, slides ? KeyFigure::pigletSlide : KeyFigure::piglet);
  piglet->pigletAnim = visual.AddComponent<PigletAnim>();
}

}  // namespace

void RegisterPigletTemplates(engine::App& app) {
  // The builder receives just the root, so each lambda fixes the slides flag for its template.
  app.resources().Register("Enemy/Piglet", [](engine::GameObject& root) { BuildPiglet(root, false); });
  app.resources().Register("Enemy/PigletSlide", [](engine::GameObject& root) { BuildPiglet(root, true); });
}

}  // namespace inkblade
