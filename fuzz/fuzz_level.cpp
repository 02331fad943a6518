// Any text as a level file: refused with the file's name in front, or read within the level
// limits and built into a physics world with the real enemy templates, which then runs a few
// frames (Box2D asserts on what it cannot handle, so a bad number shows up as a crash).
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "engine/anim/Tween.h"
#include "engine/core/App.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/core/EventDispatcher.h"
#include "game/data/LevelLooks.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/level/LevelData.h"
#include "game/level/LevelLoader.h"

namespace {

using namespace inkblade;

bool InBounds(engine::Vector2 p) {
  return std::fabs(p.x) <= LevelLimits::kCoordinate && std::fabs(p.y) <= LevelLimits::kCoordinate;
}

void CheckRanges(const LevelData& level) {
  FUZZ_CHECK(InBounds(level.playerStart) && InBounds(level.wall1) && InBounds(level.wall2) && InBounds(level.door));
  for (const auto* rects : {&level.ground, &level.platforms})
    for (const LevelRect& r : *rects)
      FUZZ_CHECK(InBounds(r.center) && r.size.x > 0 && r.size.y > 0 && r.size.x <= LevelLimits::kMaxSize &&
                 r.size.y <= LevelLimits::kMaxSize);
  FUZZ_CHECK(level.stages.size() >= 3);
  for (const LevelStage& s : level.stages) {
    FUZZ_CHECK(InBounds(s.point1) && InBounds(s.point2) && InBounds(s.trigger.center));
    for (const LevelPlanEntry& e : s.plan) FUZZ_CHECK(e.Num >= 1 && e.Num <= LevelLimits::kNum && e.hp > 0);
  }
}

// The shipped looks, read once: a level is built in the look of its theme.
const LevelLooks& Looks() {
  static const LevelLooks looks = [] {
    engine::App app;
    app.SetAssetsDir(INKBLADE_SOURCE_ASSETS);
    LevelLooks read;
    FUZZ_CHECK(!ReadLevelLooks(app, read));
    return read;
  }();
  return looks;
}

void BuildAndRun(const LevelData& level) {
  engine::App app;
  InstallLevelLooks(app, Looks());
  app.AddSubsystem<engine::Physics2D>();
  app.AddSubsystem<engine::Tweens>(app);
  RegisterEnemyTemplates(app);
  app.CreateObject("Main Camera")->AddComponent<engine::Camera>();
  app.CreateObject("Player")->tag = "Player";
  auto data = std::make_shared<const LevelData>(level);
  app.resources().Register("level/Fuzz", [data](engine::GameObject& root) { BuildLevel(root, *data); });
  app.Instantiate(*app.resources().Load("level/Fuzz"));
  for (int i = 0; i < 4; ++i) app.RunFrame(1.0f / 60.0f);
  EventDispatcher::Instance()->ClearAllListener();  // the bus outlives the App
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  LevelData level;
  try {
    // Every id names a registered template (unknown ones fall back to the piglet).
    level = ParseLevel(text, "levels/Level1.json", nullptr, &Looks().names());
  } catch (const LevelFileError& e) {
    FUZZ_CHECK(std::string(e.what()).rfind("levels/Level1.json:", 0) == 0);
    return 0;
  }
  CheckRanges(level);
  BuildAndRun(level);
  return 0;
}
