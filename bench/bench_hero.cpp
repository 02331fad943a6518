// Frame cost of the hero in a fight: movement, jumps, dashes and combo attacks through its
// events, its animator and skeleton, physics, and drawing its figure, headless.
#include <chrono>
#include <cstdio>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/App.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/DrawList.h"
#include "game/core/EventDispatcher.h"
#include "game/core/KeyTag.h"
#include "game/player/Player.h"
#include "game/player/PlayerTemplates.h"

using namespace engine;
using namespace inkblade;

// Settles the hero on a floor, then plays a looping script of input events at it for 6000 frames.
// The simulation step and the drawing of the figure are timed apart and averaged over the run.
int main() {
  App app;
  app.AddSubsystem<Physics2D>().SetGravity({0, -9.81f});
  app.AddSubsystem<Animation>();
  RegisterPlayerTemplates(app);
  GameObject* floor = app.CreateObject("Floor");
  floor->tag = KeyTag::Ground;
  floor->transform().SetPosition({0, -0.5f, 0});
  // A box one unit high centred at y -0.5 has its top at y 0, so the hero, placed at 0.02, starts
  // just above it.
  floor->AddComponent<BoxCollider2D>()->size = {200, 1};
  Player* hero = app.Instantiate(kHeroTemplatePath, {0, 0.02f, 0})->GetComponent<Player>();
  auto* figure = hero->skeletonMecanim.Get();
  // 60 frames of 0.02 s give the hero 1.2 s to land and come to rest before any event or timing.
  for (int i = 0; i < 60; ++i) app.RunFrame(0.02f);

  // A player's rhythm: run, attack, jump twice, dash, turn.
  const EventID script[] = {EventID::PlayerMoveRight, EventID::PlayerAttack,   EventID::PlayerJump,
                            EventID::PlayerJump,      EventID::PlayerAttack,   EventID::PlayerDash,
                            EventID::PlayerStopMove,  EventID::PlayerMoveLeft, EventID::PlayerAttack,
                            EventID::PlayerAttack,    EventID::PlayerStopMove};
  DrawList list;
  const int frames = 6000;
  double update = 0, draw = 0;
  size_t triangles = 0;
  for (int f = 0; f < frames; ++f) {
    // One event goes out per 9 frames (0.18 s), so the 11 entries repeat after 99 frames. Posting
    // happens before t0, which keeps the work done inside the post out of both timings.
    if (f % 9 == 0) EventDispatcherExtension::PostEventById(*hero, script[(f / 9) % std::size(script)]);
    auto t0 = std::chrono::steady_clock::now();
    app.RunFrame(0.02f);
    auto t1 = std::chrono::steady_clock::now();
    list.Clear();
    list.SetPixelsPerUnit(66);
    // The figure is drawn directly, without a camera or a pass over the scene's renderers.
    figure->Draw(list);
    auto t2 = std::chrono::steady_clock::now();
    update += std::chrono::duration<double, std::micro>(t1 - t0).count();
    draw += std::chrono::duration<double, std::micro>(t2 - t1).count();
    triangles += list.triangleCount();
  }
  std::printf("hero: %d frames of running, jumping, dashing and combos\n", frames);
  std::printf("  frame update %.1f us (physics, hero, animator), figure drawing %.1f us, %zu triangles per frame\n",
              update / frames, draw / frames, triangles / frames);
  return 0;
}
