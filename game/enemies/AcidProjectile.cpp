/*
 * Builds the acid shot as a resource template and decides what its hits do. BuildAcid assembles
 * the body, a disabled trigger, the drawn blob with its drip tail and a sleeping splash, then
 * hands the trigger and the splash to the AcidProjectile component. A hit on the hero posts the
 * damage, releases the splash and removes the shot, while a first touch of the world only starts a
 * countdown. Both endings go through RemoveAfter, with different delays.
 */
#include "game/enemies/AcidProjectile.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/App.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Shapes.h"
#include "game/core/KeyLayer.h"

namespace inkblade {

using engine::Color;

// The splash is a child of the shot, so it must be detached before ShotOnTarget removes its
// parent, or it would vanish too. It then needs a Destroy of its own. Its particles live at most
// 0.6 seconds, well within the linger of 1.2.
void AcidProjectile::OnHitPlayer() {
  PostDamage();
  if (parExplosion) {
    engine::GameObject& splash = parExplosion->gameObject();
    splash.transform().SetParent(nullptr, true);
    splash.SetActive(true);
    app().Destroy(&splash, kSplashLinger);
  }
  ShotOnTarget();
}

void AcidProjectile::ShotOnTarget() { RemoveAfter(0); }

// It flies on through: only the first touch sets the time it has left.
void AcidProjectile::OnHitWorld() {
  if (isDissolving) return;
  isDissolving = true;
  RemoveAfter(kDissolveAfterWorld);
}

namespace {

const Color kAcid = Color::Rgb(0x8be04a);
const Color kAcidDark = Color::Rgb(0x2f6a1c);

// World space leaves the drips hanging where they fell instead of carrying them along with the
// blob. At 26 a second, living up to 0.4 seconds, about 10 exist at once, under the cap of 20.
engine::ParticleSettings Drips() {
  engine::ParticleSettings s;
  s.looping = true;
  s.rateOverTime = 26;
  s.lifetime = {0.2f, 0.4f};
  s.speed = {0.2f, 0.6f};
  s.size = {0.05f, 0.11f};
  s.startColor = kAcid;
  s.startColorAlt = Color::Rgb(0xc8f57a);
  s.shape = engine::EmitShape::Circle;
  s.radius = 0.08f;
  s.space = engine::SimulationSpace::World;
  s.gravity = {0, -4};
  s.sizeEnd = 0.3f;
  s.colorOverLifetime = {{0, Color::White()}, {1, Color(1, 1, 1, 0)}};
  s.maxParticles = 20;
  return s;
}

// One burst of 22 at time 0 and no steady rate. The cap of 30 must stay above the burst's count,
// or part of the splash would be lost.
engine::ParticleSettings Splash() {
  engine::ParticleSettings s;
  s.looping = false;
  s.duration = 0.5f;
  s.rateOverTime = 0;
  s.bursts = {{0, 22, 1, 0.1f}};
  s.lifetime = {0.3f, 0.6f};
  s.speed = {2, 5};
  s.size = {0.08f, 0.2f};
  s.startColor = kAcid;
  s.startColorAlt = Color::Rgb(0xd6ff8a);
  s.shape = engine::EmitShape::Circle;
  s.radius = 0.12f;
  s.space = engine::SimulationSpace::World;
  s.gravity = {0, -9};
  s.drag = 1.5f;
  s.sizeEnd = 0.4f;
  s.maxParticles = 30;
  return s;
}

void BuildAcid(engine::GameObject& root) {
  engine::App& app = root.app();
  // Trigger areas on a static world need a dynamic body; ours floats.
  root.layer = KeyLayer::IgnoreRaycast;
  auto* body = root.AddComponent<engine::Rigidbody2D>();
  body->SetGravityScale(0);
  body->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
  auto* area = root.AddComponent<engine::CircleCollider2D>();
  area->isTrigger = true;
  area->radius = 0.2f;
  // A mask with one bit per layer, so each layer number is shifted into place before they are
  // joined.
  area->contactLayers = (1 << KeyLayer::Player) | (1 << KeyLayer::Default);  // the hero, walls and floors
  area->contactGroup = KeyLayer::HeroSeekers;
  area->SetEnabled(false);  // until the shot

  auto* blob = root.AddComponent<engine::CircleRenderer>();
  blob->radius = 0.19f;
  blob->fillColor = kAcid;
  blob->outlineWidth = 0.04f;
  blob->outlineColor = kAcidDark;
  blob->sortingLayer = engine::kLayerEffects;
  blob->sortingOrder = 2;
  // A bright fleck up front, the way it flies.
  auto* fleck = app.CreateObject("Fleck", &root.transform());
  // The shot is built facing +x: the fleck sits ahead of the centre and the tail at -0.12 behind
  // it.
  fleck->transform().SetLocalPosition({0.06f, 0.06f, 0});
  auto* shine = fleck->AddComponent<engine::CircleRenderer>();
  shine->radius = 0.06f;
  shine->fillColor = Color::Rgb(0xe9ffc4);
  shine->sortingLayer = engine::kLayerEffects;
  shine->sortingOrder = 3;
  // A tail of drips behind it.
  auto* tail = app.CreateObject("Tail", &root.transform());
  tail->transform().SetLocalPosition({-0.12f, 0, 0});
  tail->AddComponent<engine::ParticleSystem>()->Configure(Drips());

  auto* splash = app.CreateObject("Splash", &root.transform());
  splash->AddComponent<engine::ParticleSystem>()->Configure(Splash());
  // Sleeps until OnHitPlayer wakes it.
  splash->SetActive(false);

  auto* acid = root.AddComponent<AcidProjectile>();
  acid->speed = 5.5f;  // slow enough to jump over
  // Both references name the same collider, so disabling one disables the other.
  acid->triggerArea = area;
  acid->circleCollider2D = area;
  acid->parExplosion = splash->GetComponent<engine::ParticleSystem>();
}

}  // namespace

void RegisterAcidTemplate(engine::App& app) { app.resources().Register("Enemy/AcidProjectile", BuildAcid); }

}  // namespace inkblade
