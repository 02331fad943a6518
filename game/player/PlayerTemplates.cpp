/*
 * Builds the hero and its crossbow bolt in code, as templates registered with the App's resources.
 * Small helpers make child objects, boxes and particle effects, so the two builders mostly state
 * sizes and links. The hero's builder hangs its parts under one root and ties them to a single
 * Player component, which holds references back to them. The bolt has to be registered first,
 * since the hero's parts include the bolt's template, loaded by its path.
 */
#include "game/player/PlayerTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/App.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "game/core/KeyLayer.h"
#include "game/core/KeyName.h"
#include "game/core/KeyTag.h"
#include "game/data/GameData.h"
#include "game/player/ArrowPlayer.h"
#include "game/player/HeroFigure.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerBodyCollider.h"
#include "game/player/PlayerColliderUnder.h"
#include "game/player/PlayerRangeAttack.h"
#include "game/player/WeaponVisual.h"

namespace inkblade {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

const Color kInk = Color::Rgb(0x15131c);

// The layer is passed in rather than taken from the parent, because some children differ from it:
// the ground sensor and the attack range sit on IgnoreRaycast under a root on Player.
GameObject* Child(GameObject& parent, const char* name, Vector2 at, int layer) {
  GameObject* o = parent.app().CreateObject(name, &parent.transform());
  o->transform().SetLocalPosition({at.x, at.y, 0});
  o->layer = layer;
  return o;
}

engine::BoxCollider2D* Box(GameObject* o, Vector2 size, Vector2 offset, bool trigger) {
  auto* b = o->AddComponent<engine::BoxCollider2D>();
  b->size = size;
  b->offset = offset;
  b->isTrigger = trigger;
  return b;
}

// Takes the parent's layer as it is at this moment, so a builder must set its root's layer before
// adding effects.
engine::ParticleSystem* Effect(GameObject& parent, const char* name, Vector2 at, const engine::ParticleSettings& s) {
  GameObject* o = Child(parent, name, at, parent.layer);
  auto* p = o->AddComponent<engine::ParticleSystem>();
  p->Configure(s);
  return p;
}

// Ink splashing out and falling: the hero's death.
engine::ParticleSettings DieEffect() {
  engine::ParticleSettings s;
  s.duration = 1, s.looping = false, s.playOnAwake = false;
  // The two bursts make 26 + 12 = 38 particles, which fits under the cap of 48 set below; raise
  // both together.
  s.bursts = {{0, 26}, {0.08f, 12}};
  s.lifetime = {0.5f, 0.95f}, s.speed = {2.5f, 6}, s.size = {0.09f, 0.2f};
  s.startColor = kInk, s.startColorAlt = Color::Rgb(0xe0363c);
  s.gravity = {0, -12}, s.drag = 1.5f, s.shape = engine::EmitShape::Circle, s.radius = 0.25f;
  s.space = engine::SimulationSpace::World, s.sizeStart = 1, s.sizeEnd = 0.3f, s.maxParticles = 48;
  return s;
}

// A short burst of sparks where the blow lands.
engine::ParticleSettings HurtEffect() {
  engine::ParticleSettings s;
  s.duration = 0.3f, s.looping = false, s.playOnAwake = false;
  s.bursts = {{0, 14}};
  s.lifetime = {0.18f, 0.34f}, s.speed = {4, 8}, s.size = {0.05f, 0.09f};
  s.startColor = Color::Rgb(0xfff3c4), s.startColorAlt = Color::Rgb(0xff6a3d);
  s.look = engine::ParticleLook::Spark, s.sparkLength = 0.035f, s.drag = 4;
  s.shape = engine::EmitShape::Circle, s.radius = 0.12f, s.space = engine::SimulationSpace::World, s.maxParticles = 24;
  s.colorOverLifetime = {{0, Color::White()}, {1, Color{1, 1, 1, 0}}};
  return s;
}

// Dust kicked up behind the feet while dashing.
engine::ParticleSettings DashEffect() {
  engine::ParticleSettings s;
  // Looping without playing on awake: the dust starts when told to and then runs until it is
  // stopped.
  s.duration = 0.2f, s.looping = true, s.playOnAwake = false;
  // At 70 a second and at most 0.4 seconds of life, about 28 particles are alive at once, under
  // the cap of 40.
  s.rateOverTime = 70, s.lifetime = {0.22f, 0.4f}, s.speed = {0.4f, 1.6f}, s.size = {0.12f, 0.26f};
  s.startColor = Color{0.9f, 0.88f, 0.84f, 0.8f}, s.startColorAlt = Color{0.75f, 0.73f, 0.7f, 0.7f};
  s.shape = engine::EmitShape::Box, s.boxSize = {0.4f, 0.3f}, s.direction = 90;
  s.space = engine::SimulationSpace::World, s.sizeStart = 0.6f, s.sizeEnd = 1.4f, s.sizeEase = engine::Ease::OutQuad;
  s.colorOverLifetime = {{0, Color::White()}, {1, Color{1, 1, 1, 0}}};
  s.maxParticles = 40;
  return s;
}

// The bolt: a dark shaft, a steel head and red fletching, pointing along +x.
void BuildBolt(GameObject& root) {
  root.layer = KeyLayer::IgnoreRaycast;
  auto* body = root.AddComponent<engine::Rigidbody2D>();
  body->SetBodyType(engine::RigidbodyType2D::Kinematic);
  // Spans x from -0.26 to 0.30: the whole shaft and nearly all of the head, whose point is at
  // 0.32.
  auto* box = Box(&root, {0.56f, 0.14f}, {0.02f, 0}, true);
  // The box starts disabled and the smoke below starts inactive; ArrowPlayer is given references
  // to both.
  box->SetEnabled(false);
  auto* shaft = root.AddComponent<engine::LineRenderer>();
  shaft->points = {{-0.26f, 0}, {0.2f, 0}};
  shaft->width = 0.06f;
  shaft->lineColor = Color::Rgb(0x6b4424);
  shaft->sortingLayer = engine::kLayerEffects;
  GameObject* tip = Child(root, "Head", {}, root.layer);
  auto* head = tip->AddComponent<engine::PolygonRenderer>();
  // The head begins at 0.18, a little before the shaft ends at 0.2, so no gap shows between them.
  head->points = {{0.18f, 0.07f}, {0.32f, 0}, {0.18f, -0.07f}};
  head->fillColor = Color::Rgb(0xd9e1ea), head->outlineWidth = 0.025f, head->outlineColor = kInk;
  head->sortingLayer = engine::kLayerEffects;
  GameObject* tail = Child(root, "Fletching", {}, root.layer);
  auto* fl = tail->AddComponent<engine::PolygonRenderer>();
  // The fifth point lies forward of the two rear corners, -0.24 against -0.3, and cuts the notch
  // in the tail.
  fl->points = {{-0.3f, 0.08f}, {-0.16f, 0.02f}, {-0.16f, -0.02f}, {-0.3f, -0.08f}, {-0.24f, 0}};
  fl->fillColor = Color::Rgb(0xe0363c), fl->outlineWidth = 0.02f, fl->outlineColor = kInk;
  fl->sortingLayer = engine::kLayerEffects;
  engine::ParticleSettings smoke;
  smoke.looping = true, smoke.rateOverTime = 40, smoke.lifetime = {0.2f, 0.35f}, smoke.speed = {0.1f, 0.4f};
  smoke.size = {0.06f, 0.12f}, smoke.startColor = Color{0.95f, 0.95f, 0.95f, 0.6f},
  smoke.startColorAlt = smoke.startColor;
  // Simulated in world space, so puffs stay where they were emitted while the bolt flies on.
  smoke.space = engine::SimulationSpace::World, smoke.sizeEnd = 0, smoke.maxParticles = 20;
  auto* trail = Effect(root, "Smoke", {-0.28f, 0}, smoke);
  trail->gameObject().SetActive(false);
  auto* arrow = root.AddComponent<ArrowPlayer>();
  arrow->boxCollider2D = box;
  arrow->parSmoke = trail;
  arrow->speed = 18;
}

// What the heroes built from the template have in common. The shared pointers keep the skeleton
// and controller alive for as long as the registered builder holds its copy.
struct HeroParts {
  std::shared_ptr<const engine::SkeletonData> skeleton;
  std::shared_ptr<const engine::AnimatorController> controller;
  engine::TemplatePtr bolt;
};

// The Player component is added before the children, because the animation, the colliders and the
// attack range each take a pointer to it and are then stored in it.
void BuildHero(GameObject& root, const HeroParts& parts) {
  engine::App& app = root.app();
  root.name = KeyName::Player;
  root.tag = KeyTag::Player;
  root.layer = KeyLayer::Player;
  auto* body = root.AddComponent<engine::Rigidbody2D>();
  body->SetMass(1);
  body->SetGravityScale(3);  // an impulse of 13 rises about 2.9 units
  body->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
  auto* player = root.AddComponent<Player>();
  player->speed = 5.5f;
  player->velocity = {5.5f, 0};
  player->arrowPlayer = parts.bolt;
  // Without game data the hero is still built, and these two pointers are left as they were. They
  // point into the GameData found here, so it has to outlive the hero.
  if (const GameData* data = GameData::Find(app)) {
    player->dataPlayer = &data->dataPlayer;
    player->dataSkins = &data->dataSkins;
  }

  GameObject* visual = Child(root, "Visual", {}, KeyLayer::Player);
  auto* figure = visual->AddComponent<engine::SkeletonAnimation>();
  figure->sortingLayer = engine::kLayerCharacters;
  figure->SetData(parts.skeleton);
  auto* animator = visual->AddComponent<engine::Animator>();
  animator->SetController(parts.controller);
  animator->BindSkeleton(figure);
  auto* anim = visual->AddComponent<PlayerAnimation>();
  anim->player = player;
  anim->animatorPlayer = animator;
  player->playerAnimation = anim;
  player->skeletonMecanim = figure;
  // Each entry pairs an object name and an attachment name with the address of the Player field
  // that receives the finished object. A new weapon needs an entry here and a field to point at.
  for (auto [name, attachment, field] :
       {std::tuple{"Sword", "sword", &player->sword}, std::tuple{"CrossBow", "crossbow", &player->crossBow}}) {
    GameObject* w = Child(*visual, name, {}, KeyLayer::Player);
    auto* v = w->AddComponent<WeaponVisual>();
    v->figure = figure;
    v->attachment = attachment;
    // Both weapons start switched off, so the hands are empty until one of the objects is
    // activated.
    w->SetActive(false);
    *field = w;
  }

  // Only the foot collider is solid: a round foot that slides over seams in the floor, and a
  // box above it so walls and ceilings stop the whole figure.
  GameObject* under = Child(root, "UnderColl", {}, KeyLayer::Player);
  auto* foot = under->AddComponent<engine::CircleCollider2D>();
  // Radius and offset are equal, so the circle's lowest point is at y = 0, the root's own
  // position.
  foot->radius = 0.24f;
  foot->offset = {0, 0.24f};
  // Reaches from y 0.42 to 1.62 and overlaps the foot, whose top is at 0.48, so the solid shape
  // has no gap. At 0.36 it is narrower than the foot's 0.48, which leaves the foot as the widest
  // part.
  Box(under, {0.36f, 1.2f}, {0, 1.02f}, false);
  player->UnderColl = under;

  GameObject* bodyObj = Child(root, "BodyCollider", {}, KeyLayer::Player);
  bodyObj->tag = KeyTag::Player;
  // A trigger, so it blocks nothing. It is wider than the solid parts and covers y from 0.03 to
  // 1.65.
  Box(bodyObj, {0.56f, 1.62f}, {0, 0.84f}, true);
  auto* bodyCollider = bodyObj->AddComponent<PlayerBodyCollider>();
  bodyCollider->player = player;
  player->playerBodyCollider = bodyCollider;

  GameObject* sensor = Child(root, "GroundCheck", {}, KeyLayer::IgnoreRaycast);
  // Straddles the soles, from -0.07 to 0.07, so it dips into the floor he stands on. It is
  // narrower than the foot, which keeps a wall he is pressed against outside it.
  Box(sensor, {0.34f, 0.14f}, {0, 0}, true);
  auto* under2 = sensor->AddComponent<PlayerColliderUnder>();
  under2->player = player;
  player->PlayerColliderUnder = under2;

  GameObject* range = Child(root, "RangeAttack", {}, KeyLayer::IgnoreRaycast);
  range->tag = KeyTag::PlayerRangeAttack;
  // Covers x from -0.05 to 1.05, so the reach lies almost wholly on the +x side of the root.
  auto* rangeBox = Box(range, {1.1f, 1.3f}, {0.5f, 0.95f}, true);
  auto* rangeAttack = range->AddComponent<PlayerRangeAttack>();
  rangeAttack->player = player;
  rangeAttack->boxCollider2D = rangeBox;
  // Must follow the box's creation: the size and offset given above become the defaults that later
  // weapon changes return to.
  rangeAttack->SetUpFromBox();
  player->playerRangeAttack = rangeAttack;

  player->ArrowPoint = Child(root, "ArrowPoint", {0.86f, 1.3f}, KeyLayer::Player);
  player->parDie = Effect(root, "ParDie", {0, 0.8f}, DieEffect());
  player->parHurt = Effect(root, "ParHurt", {0.1f, 1.2f}, HurtEffect());
  player->parDash = Effect(root, "ParDash", {-0.2f, 0.1f}, DashEffect());
}

}  // namespace

void RegisterPlayerTemplates(engine::App& app) {
  app.resources().Register(kHeroBoltTemplatePath, BuildBolt);
  HeroParts parts{MakeHeroSkeleton(), MakeHeroController(), app.resources().Load(kHeroBoltTemplatePath)};
  // Captured by value, because the local parts are gone once this function returns, while the
  // builder can run later.
  app.resources().Register(kHeroTemplatePath, [parts](GameObject& root) { BuildHero(root, parts); });
}

}  // namespace inkblade
