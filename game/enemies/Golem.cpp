/*
 * Puts together the golem and lets its animation clip drive the smash warning. BuildGolem lays out
 * the body, a hidden ground marker and the figure, then adds the GolemAnim hook beside them. Two
 * clip events reach that hook: one shows the marker, the other hides it and posts a low camera
 * shake. The hook finds its golem through FindKind, so both handlers check the reference before
 * using it.
 */
#include "game/enemies/Golem.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/App.h"
#include "engine/render/Shapes.h"
#include "game/core/EventDispatcher.h"
#include "game/data/DataFigures.h"
#include "game/enemies/EnemyLayout.h"
#include "game/sound/SoundManager.h"

namespace inkblade {

using engine::Color;

void Golem::OnStart() {
  Enemy::OnStart();
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayZombie();
}

EnemyAnim* Golem::AnimHook() const { return golemAnim.Get(); }

void Golem::DeathExtras() {
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayZombieDie();
}

void GolemAnim::OnCreate() {
  EnemyAnim::OnCreate();
  OnClipEvent("ActiveWarning", [this] { ActiveWarning(); });
  OnClipEvent("DisableWarning", [this] { DisableWarning(); });
}

void GolemAnim::ActiveWarning() {
  if (golem && golem->warningArea) golem->warningArea->SetActive(true);
}

void GolemAnim::DisableWarning() {
  // Without a golem the shake is skipped too; a golem that merely lacks a marker still shakes the
  // camera.
  if (!golem) return;
  if (golem->warningArea) golem->warningArea->SetActive(false);
  EventDispatcherExtension::PostEvent<EventID::ShakeCameraLow>(*this);
}

// Looking up the kind also fills in golem, which the two warning handlers rely on.
Enemy* GolemAnim::FindKind() {
  golem = FindKindOnParent<Golem>();
  return golem.Get();
}

namespace {

engine::GameObject* WarningMarker(engine::GameObject& root, float front) {
  engine::App& app = root.app();
  auto* area = app.CreateObject("WarningArea", &root.transform());
  // Front is half the body width: a body 1.2 wide gives 0.6, which puts the marker at x = 1.35
  // ahead of the root.
  area->transform().SetLocalPosition({front + 0.75f, 0.04f, 0});
  auto* glow = area->AddComponent<engine::RectRenderer>();
  glow->size = {1.9f, 0.16f};
  glow->cornerRadius = 0.08f;
  glow->fillColor = Color::Rgb(0xff3b2f, 0.55f);
  glow->outlineWidth = 0.04f;
  glow->outlineColor = Color::Rgb(0xffe0a0, 0.9f);
  glow->sortingLayer = engine::kLayerEffects;
  for (int i = -1; i <= 1; ++i) {
    auto* chevron = app.CreateObject("Chevron", &area->transform());
    chevron->transform().SetLocalPosition({static_cast<float>(i) * 0.55f, 0.22f, 0});
    auto* mark = chevron->AddComponent<engine::PolygonRenderer>();
    mark->points = {{-0.14f, 0.12f}, {0, -0.06f}, {0.14f, 0.12f}, {0, 0.02f}};
    mark->fillColor = Color::Rgb(0xff5a3a, 0.9f);
    mark->sortingLayer = engine::kLayerEffects;
  }
  // Starts hidden, so nothing shows until the clip's ActiveWarning event.
  area->SetActive(false);
  return area;
}

void BuildGolem(engine::GameObject& root) {
  auto* golem = root.AddComponent<Golem>();
  golem->enemyType = EnemyType::Melee;
  EnemyShape shape;
  shape.body = {1.2f, 2.5f};
  shape.sensor = {1.6f, 1.6f};
  shape.sensorReach = 0.6f;
  shape.obstacleLook = 0.6f;
  shape.barWidth = 1.3f;
  shape.barGap = 0.35f;
  engine::GameObject& visual = BuildEnemyLayout(root, *golem, shape);
  golem->warningArea = WarningMarker(root, shape.body.x / 2);
  AddEnemyFigure(visual, KeyFigure::golem);
  golem->golemAnim = visual.AddComponent<GolemAnim>();
}

}  // namespace

void RegisterGolemTemplate(engine::App& app) { app.resources().Register("Enemy/Golem", BuildGolem); }

}  // namespace inkblade
