// Frame cost of the motion layer with a busy fight's load: dozens of particle effects, a
// thousand tweens and a crowd of skeletal figures, updated and drawn headless.
#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/App.h"
#include "engine/render/DrawList.h"

using namespace engine;

namespace {

// Builds an 11-bone figure: hip, torso and head, then two sides of arm, fore, thigh and shin.
// AddBone returns the index that children name as their parent, so a parent has to be added before
// its children.
std::shared_ptr<SkeletonData> Figure() {
  auto d = std::make_shared<SkeletonData>();
  int hip = d->AddBone("hip", -1, 0, 1, 0, 0);
  int torso = d->AddBone("torso", hip, 0, 0, 90, 0.55f);
  int head = d->AddBone("head", torso, 0.6f, 0, 0, 0.4f);
  // The torso and head attachments below name their slots as plain 0 and 1, which relies on these
  // two being added first and in this order. The limbs use the index AddSlot returns.
  d->AddSlot("torso", torso, "torso");
  d->Attach(d->DefaultSkin(), 0,
            Attachment::Stroke("torso", {0, 0}, {0.55f, 0}, 0.22f, Color::White()).Outline(0.045f));
  d->AddSlot("head", head, "head");
  d->Attach(d->DefaultSkin(), 1, Attachment::Circle("head", {0.22f, 0}, 0.22f, Color::White()).Outline(0.045f));
  auto& run = d->AddClip("run", 0.5f);
  for (int s = 0; s < 2; ++s) {
    int arm = d->AddBone("arm", torso, 0.5f, 0, 180, 0.34f);
    int fore = d->AddBone("fore", arm, 0.34f, 0, 20, 0.32f);
    int thigh = d->AddBone("thigh", hip, 0, 0, -90, 0.46f);
    int shin = d->AddBone("shin", thigh, 0.46f, 0, -5, 0.46f);
    for (int b : {arm, fore, thigh, shin}) {
      int slot = d->AddSlot("limb", b, "limb");
      d->Attach(
          d->DefaultSkin(), slot,
          Attachment::Stroke("limb", {0, 0}, {0.4f, 0}, 0.14f, Color::White()).Outline(0.045f).OwnOutline(s == 1));
      // The sign puts the two sides in opposite phase: side 0 swings -40, 40, -40 while side 1
      // swings 40, -40, 40. First and last keys match, so the half-second clip loops without a
      // jump.
      float k = s ? 1.0f : -1.0f;
      run.Bone(b).rotate = {{0, 40 * k}, {0.25f, -40 * k}, {0.5f, 40 * k}};
    }
  }
  return d;
}

}  // namespace

int main() {
  App app;
  app.AddSubsystem<Animation>();
  auto& tweens = app.AddSubsystem<Tweens>(app);
  ParticleSettings fx;
  // At 40 particles a second living 1.2 to 1.8 s, an effect holds roughly 48 to 72 at once. The
  // cap of 120 stays out of play, and the 48 effects together carry near 2900.
  fx.rateOverTime = 40;
  fx.lifetime = {1.2f, 1.8f};
  fx.speed = {1, 3};
  fx.size = {0.05f, 0.15f};
  fx.gravity = {0, -4};
  fx.shape = EmitShape::Cone;
  fx.colorOverLifetime = {{0, Color::White()}, {1, Color{1, 1, 1, 0}}};
  fx.maxParticles = 120;
  std::vector<ParticleSystem*> systems;
  for (int i = 0; i < 48; ++i) {
    auto* ps = app.CreateObject("fx")->AddComponent<ParticleSystem>();
    ps->Configure(fx);
    // Lays the effects out in 8 columns and 6 rows: number 13 lands at (5, 1).
    ps->transform().SetPosition({static_cast<float>(i % 8), static_cast<float>(i / 8), 0});
    systems.push_back(ps);
  }
  for (int i = 0; i < 1000; ++i) {
    GameObject* o = app.CreateObject("t");
    // Endless back-and-forth loops keep the tween load constant for the whole run; a finite 2 s
    // tween would be finished when the warm-up ends.
    TweenLocalMove(o->transform(), {5, 5, 0}, 2).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
  }
  // One skeleton is built and shared by the 24 figures, so posing and drawing are measured, not
  // construction.
  auto data = Figure();
  std::vector<SkeletonAnimation*> figures;
  for (int i = 0; i < 24; ++i) {
    auto* f = app.CreateObject("fig")->AddComponent<SkeletonAnimation>();
    f->startAnimation = "run";
    f->SetData(data);
    figures.push_back(f);
  }
  // 120 frames are 2 s, longer than the longest particle lifetime of 1.8 s, so particles have
  // begun to expire as well as spawn.
  for (int i = 0; i < 120; ++i) app.RunFrame(1 / 60.0f);  // warm up: effects reach a steady count

  DrawList list;
  const int frames = 600;
  double update = 0, draw = 0;
  size_t triangles = 0;
  for (int f = 0; f < frames; ++f) {
    auto t0 = std::chrono::steady_clock::now();
    app.RunFrame(1 / 60.0f);
    auto t1 = std::chrono::steady_clock::now();
    // Emptying the list counts as drawing time, and it keeps the triangle count below to this
    // frame alone.
    list.Clear();
    list.SetPixelsPerUnit(54);
    for (auto* ps : systems) ps->Draw(list);
    for (auto* fig : figures) fig->Draw(list);
    auto t2 = std::chrono::steady_clock::now();
    update += std::chrono::duration<double, std::micro>(t1 - t0).count();
    draw += std::chrono::duration<double, std::micro>(t2 - t1).count();
    triangles += list.triangleCount();
  }
  // The particle figure is a snapshot after the last frame, while the times and triangles printed
  // below are averages over 600 frames.
  int particles = 0;
  for (auto* ps : systems) particles += ps->particleCount();
  std::printf("motion: %d particles in %zu effects, %d tweens, %zu figures\n", particles, systems.size(),
              tweens.activeCount(), figures.size());
  std::printf("  frame update %.1f us, drawing %.1f us, %zu triangles per frame\n", update / frames, draw / frames,
              triangles / frames);
  return 0;
}
