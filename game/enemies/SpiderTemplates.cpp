// The three spider templates: one figure drawn at three scales, each with its size's skin,
// body, reach and effects.
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/App.h"
#include "game/data/DataFigures.h"
#include "game/enemies/AcidProjectile.h"
#include "game/enemies/EnemyLayout.h"
#include "game/enemies/Spider.h"

namespace inkblade {

namespace {

using engine::Color;
using engine::Vector2;

// Only the figure is multiplied by scale; shape is written at its final size and tuned by hand.
// The boss is drawn at 1.75 but its body is 2.5 wide against the middle's 1.5, about 1.67 times,
// so a change to scale needs a matching look at shape.
struct SpiderSize {
  SpiderType type;
  const char* skin;
  float scale;  // of the figure, drawn for the middle size
  EnemyShape shape;
  // Becomes the local scale of AcidPoint, the transform SpawnAcid hands to Instantiate along with
  // the shot.
  float acidScale;
};

EnemyShape Shape(Vector2 body, Vector2 sensor, float reach, float sight, float barWidth, float barGap) {
  EnemyShape s;
  s.body = body;
  s.sensor = sensor;
  s.sensorReach = reach;
  s.sight = sight;
  s.obstacleLook = 0.5f;
  s.barWidth = barWidth;
  s.barGap = barGap;  // clears the legs' knees, which stand above the body
  return s;
}

const SpiderSize kMini{SpiderType::mini, "Mini", 0.55f, Shape({0.9f, 0.6f}, {0.8f, 0.8f}, 0.35f, 6, 0.6f, 0.25f),
                       0.75f};
const SpiderSize kMiddle{SpiderType::spider, "default", 1.0f, Shape({1.5f, 1.0f}, {1.2f, 1.1f}, 0.45f, 7, 0.9f, 0.4f),
                         1};
const SpiderSize kBig{SpiderType::bigSpider, "Boss", 1.75f, Shape({2.5f, 1.7f}, {1.9f, 1.7f}, 0.7f, 10, 1.5f, 0.75f),
                      1.4f};

// Where the fangs are on the figure drawn for the middle size, feet at the origin.
constexpr Vector2 kMouth{0.78f, 0.36f};

// With a zero rate and no looping, the single burst at time 0 is the whole effect. Particles keep
// their full colour for the first 0.7 of their life and then fade out. The cap follows count with
// four to spare, so a burst of 26 gets room for 30.
engine::ParticleSettings Puff(Color a, Color b, int count, float radius) {
  engine::ParticleSettings s;
  s.looping = false;
  s.playOnAwake = false;
  s.duration = 0.6f;
  s.rateOverTime = 0;
  s.bursts = {{0, count, 1, 0.1f}};
  s.lifetime = {0.35f, 0.8f};
  s.speed = {1.5f, 4.5f};
  s.size = {0.1f, 0.26f};
  s.startColor = a;
  s.startColorAlt = b;
  s.shape = engine::EmitShape::Circle;
  s.radius = radius;
  s.space = engine::SimulationSpace::World;
  s.gravity = {0, -6};
  s.drag = 2.5f;
  s.sizeEnd = 0.3f;
  s.colorOverLifetime = {{0, Color::White()}, {0.7f, Color::White()}, {1, Color(1, 1, 1, 0)}};
  s.maxParticles = count + 4;
  return s;
}

// The effect hangs from the root and not from the visual, because a splitting or dying boss spider
// switches its visual off just as the effect has to show.
engine::ParticleSystem* Effect(engine::GameObject& root, const char* name, Vector2 at,
                               const engine::ParticleSettings& s) {
  auto* o = root.app().CreateObject(name, &root.transform());
  o->transform().SetLocalPosition({at.x, at.y, 0});
  auto* par = o->AddComponent<engine::ParticleSystem>();
  par->Configure(s);
  return par;
}

// Heights come from the body, which is already at final size, so only x offsets and radii take the
// scale: the first burst sits at (-0.4, 0.4) on the middle spider and (-0.7, 0.68) on the boss.
// The goo count uses the enum's value, giving 18, 28 and 38 particles, so renumbering SpiderType
// changes it.
void AddEffects(engine::GameObject& root, Spider& spider, const SpiderSize& size) {
  const float h = size.shape.body.y;
  // Cobweb white: the children tear out of the husk.
  engine::ParticleSettings burst = Puff(Color::Rgb(0xf2eefa), Color::Rgb(0xb9a8d8), 26, 0.4f * size.scale);
  // SpawnMiniSpider also measures the children's places from this emitter, so moving it moves
  // them.
  spider.parSpawnSpider = Effect(root, "SpawnSpider", {-0.4f * size.scale, h * 0.4f}, burst);
  spider.parSpawnSpider1 = Effect(root, "SpawnSpider1", {0.4f * size.scale, h * 0.4f}, burst);
  // Purple goo; the boss's plays when switched on, the small one's when told to.
  engine::ParticleSettings goo =
      Puff(Color::Rgb(0x7a4fb0), Color::Rgb(0x8be04a), 18 + 10 * static_cast<int>(size.type), 0.3f * size.scale);
  goo.playOnAwake = size.type == SpiderType::bigSpider;
  spider.parDie = Effect(root, "Die", {0, h * 0.45f}, goo);
  // DieAsBoss only activates this object; left active here, the goo would burst at the spawn
  // instead.
  if (goo.playOnAwake) spider.parDie->gameObject().SetActive(false);
}

void BuildSpider(engine::GameObject& root, const SpiderSize& size) {
  engine::App& app = root.app();
  auto* spider = root.AddComponent<Spider>();
  spider->spiderType = size.type;
  spider->isBoss = size.type == SpiderType::bigSpider;
  spider->enemyType = spider->isBoss ? EnemyType::Boss : EnemyType::Melee;
  if (size.type == SpiderType::mini) {
    // A split hands the children no pace, so they bring their own.
    spider->speed = 2.6f;
    spider->speedAtk = 1.2f;
  }
  engine::GameObject& visual = BuildEnemyLayout(root, *spider, size.shape);
  // Scaling the visual alone leaves the root at its own scale, so points placed under the root
  // must be multiplied by hand.
  visual.transform().SetLocalScale({size.scale, size.scale, 1});
  AddEnemyFigure(visual, KeyFigure::spider);
  visual.GetComponent<engine::SkeletonAnimation>()->SetSkin(size.skin);
  auto* hook = visual.AddComponent<SpiderAnim>();
  hook->animator = visual.GetComponent<engine::Animator>();
  // With the owner set here, FindKind returns it without searching the parents.
  hook->spider = spider;
  spider->spiderAnim = hook;

  auto* mouth = app.CreateObject("AcidPoint", &root.transform());
  // For the boss this gives (1.365, 0.63), which keeps the mouth on the enlarged fangs.
  mouth->transform().SetLocalPosition({kMouth.x * size.scale, kMouth.y * size.scale, 0});
  mouth->transform().SetLocalScale({size.acidScale, size.acidScale, 1});
  spider->AcidPoint = mouth;
  spider->acidProjectile = app.resources().Load("Enemy/AcidProjectile");
  spider->spiderMini = app.resources().Load("Enemy/SpiderMini");
  AddEffects(root, *spider, size);
}

}  // namespace

void RegisterSpiderTemplates(engine::App& app) {
  // Comes first because BuildSpider looks the acid template up by name.
  RegisterAcidTemplate(app);
  app.resources().Register("Enemy/SpiderMini", [](engine::GameObject& root) { BuildSpider(root, kMini); });
  app.resources().Register("Enemy/Spider", [](engine::GameObject& root) { BuildSpider(root, kMiddle); });
  app.resources().Register("Enemy/SpiderWow", [](engine::GameObject& root) { BuildSpider(root, kBig); });
}

}  // namespace inkblade
