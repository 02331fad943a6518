#include "game/enemies/Arrow.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/App.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Shapes.h"
#include "game/core/KeyLayer.h"
#include "game/data/DataFigures.h"

namespace inkblade {

using engine::Color;

void Arrow::Shot(bool _isLeft, float _atk) {
  BeginShot(_isLeft, _atk);
  if (parSmoke) parSmoke->gameObject().SetActive(true);
}

void Arrow::ShotOnTarget() { RemoveAfter(0); }

void Arrow::OnHitPlayer() {
  PostDamage();
  ShotOnTarget();
}

void Arrow::OnHitWorld() {
  EndShot();  // it stays where it struck
  if (parSmoke) parSmoke->Stop();
  RemoveAfter(kStuckTime);
}

namespace {

// Drawn in the figures' palette and line, like the archer that shoots it.
engine::PolygonRenderer* Shape(engine::GameObject& root, const char* name, std::vector<engine::Vector2> points,
                               const char* fill, const char* outline) {
  auto* o = root.app().CreateObject(name, &root.transform());
  o->layer = root.layer;
  auto* shape = o->AddComponent<engine::PolygonRenderer>();
  shape->points = std::move(points);
  shape->fillColor = StyleColour(root.app(), fill);
  shape->outlineWidth = StyleOutline(root.app(), outline);
  shape->outlineColor = StyleColour(root.app(), "ink");
  shape->sortingLayer = engine::kLayerEffects;
  return shape;
}

// Grey wisps left hanging in the air behind the shaft.
engine::ParticleSettings Trail() {
  engine::ParticleSettings s;
  s.looping = true;
  s.rateOverTime = 70;
  s.lifetime = {0.3f, 0.55f};
  s.speed = {0.05f, 0.25f};
  s.size = {0.05f, 0.1f};
  s.startColor = Color::Rgb(0xc4bdd2, 0.8f);
  s.startColorAlt = Color::Rgb(0x8a8398, 0.65f);
  s.gravity = {0, 0.5f};
  s.space = engine::SimulationSpace::World;
  s.colorOverLifetime = {{0, Color::White()}, {1, Color(1, 1, 1, 0)}};
  s.sizeStart = 1;
  s.sizeEnd = 2.2f;
  s.maxParticles = 40;
  return s;
}

// Points along +x; a shot to the left is mirrored with its shooter.
void BuildArrow(engine::GameObject& root) {
  engine::App& app = root.app();
  // Casts look through it, so a passing arrow never turns a walker or hides the hero from it.
  root.layer = KeyLayer::IgnoreRaycast;
  auto* body = root.AddComponent<engine::Rigidbody2D>();
  body->SetBodyType(engine::RigidbodyType2D::Kinematic);
  auto* box = root.AddComponent<engine::BoxCollider2D>();
  box->isTrigger = true;
  box->size = {0.62f, 0.12f};
  box->offset = {0.04f, 0};
  // It reacts to the hero and to walls and floors only: nothing else is worth a contact.
  box->contactLayers = KeyLayer::EnemyShotMeets;
  box->contactGroup = KeyLayer::HeroSeekers;
  box->SetEnabled(false);

  Shape(root, "Shaft", {{-0.3f, 0.03f}, {0.2f, 0.03f}, {0.2f, -0.03f}, {-0.3f, -0.03f}}, "boneShade", "fine");
  Shape(root, "Head", {{0.16f, 0.08f}, {0.36f, 0}, {0.16f, -0.08f}, {0.2f, 0}}, "slate", "fine");
  Shape(root, "Fletching", {{-0.34f, 0.09f}, {-0.18f, 0.03f}, {-0.18f, -0.03f}, {-0.34f, -0.09f}, {-0.28f, 0}},
        "plumMid", "hair");

  auto* smoke = app.CreateObject("Smoke", &root.transform());
  smoke->layer = root.layer;
  smoke->transform().SetLocalPosition({-0.32f, 0, 0});
  auto* trail = smoke->AddComponent<engine::ParticleSystem>();
  trail->Configure(Trail());
  smoke->SetActive(false);

  auto* arrow = root.AddComponent<Arrow>();
  arrow->triggerArea = box;
  arrow->boxCollider2D = box;
  arrow->parSmoke = trail;
  arrow->speed = 9;
}

}  // namespace

void RegisterArrowTemplate(engine::App& app) { app.resources().Register("Enemy/Arrow", BuildArrow); }

}  // namespace inkblade
