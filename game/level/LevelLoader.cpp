/*
 * Turns parsed level data into a tree of game objects and serves such trees under "level/Level"
 * names. The registered loader reads, parses and checks a file, then returns a template that holds
 * the parsed data; instantiating it runs BuildLevel on a root object. BuildLevel finds the theme's
 * look, adds the LevelControl, and passes root, data and look to the helpers, which hang children
 * under the root. The control has to exist before the stages are built, because their triggers
 * point at it and their plans, spawn points and enemies go into its lists.
 */
#include "game/level/LevelLoader.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/App.h"
#include "engine/core/Files.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Platform.h"
#include "engine/platform/QuitSignals.h"
#include "engine/render/Shapes.h"
#include "game/core/KeyLayer.h"
#include "game/core/KeyTag.h"
#include "game/data/DataFile.h"
#include "game/data/LevelLooks.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/Ghost.h"
#include "game/level/Backdrop.h"
#include "game/level/CheckState.h"
#include "game/level/Door.h"
#include "game/level/LevelControl.h"
#include "game/level/LevelData.h"
#include "game/level/LevelLook.h"

namespace inkblade {

namespace {

// The object gets its parent on creation and its position afterwards as a local one, so `at` is
// measured from the parent: the door's label is placed from the door's foot, not from the level's
// origin.
engine::GameObject* Child(engine::GameObject& parent, const std::string& name, engine::Vector2 at) {
  engine::GameObject* obj = parent.app().CreateObject(name, &parent.transform());
  obj->transform().SetLocalPosition(at);
  return obj;
}

// Returns the box so that a caller can adjust it further, as BuildDoor does to shift its trigger
// and switch it off.
engine::BoxCollider2D* Box(engine::GameObject& obj, engine::Vector2 size, bool trigger) {
  auto* box = obj.AddComponent<engine::BoxCollider2D>();
  box->size = size;
  box->isTrigger = trigger;
  return box;
}

// Ground pieces sort at 0, platforms at 1 and the cliffs at 2, with the gates from BuildWall at 3,
// so overlapping pieces keep a fixed drawing order. They all share one look through the pointer.
void BuildGround(engine::GameObject& root, const LevelData& level, const std::shared_ptr<const ThemeLook>& look) {
  auto solid = [&](const LevelRect& r, const std::string& name, bool platform, int order) {
    engine::GameObject* obj = Child(root, name, r.center);
    obj->tag = KeyTag::Ground;
    obj->layer = KeyLayer::Default;
    Box(*obj, r.size, false);
    auto* ground = obj->AddComponent<GroundRenderer>();
    ground->size = r.size;
    ground->platform = platform;
    ground->look = look;
    ground->sortingOrder = order;
  };
  for (size_t i = 0; i < level.ground.size(); ++i) solid(level.ground[i], "Ground" + std::to_string(i + 1), false, 0);
  for (size_t i = 0; i < level.platforms.size(); ++i) {
    // The longest loop of a build: a quit asked for meanwhile leaves the rest unbuilt, as the
    // run ends before its first frame anyway.
    if (engine::QuitSignalled()) break;
    solid(level.platforms[i], "Platform" + std::to_string(i + 1), true, 1);
  }

  // Rock faces at both ends keep the hero (and anyone else) on the level.
  float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
  // The three values start at the opposite extremes so that the first ground piece replaces them.
  // Platforms are left out: only the ground decides where the level ends.
  float bottom = std::numeric_limits<float>::max();
  for (const LevelRect& g : level.ground) {
    minX = std::min(minX, g.center.x - g.size.x / 2);
    maxX = std::max(maxX, g.center.x + g.size.x / 2);
    bottom = std::min(bottom, g.center.y - g.size.y / 2);
  }
  constexpr float kCliffWidth = 3, kCliffHeight = 40;
  for (bool left : {true, false}) {
    // The cliffs stand inside the ground's ends, not beyond them. With ground from x 0 to 20, the
    // left one is centred at 1.5 and covers 0 to 3, the right one at 18.5 and covers 17 to 20.
    // Both rise 40 units from the lowest ground edge.
    float x = left ? minX + kCliffWidth / 2 : maxX - kCliffWidth / 2;
    engine::GameObject* cliff = Child(root, left ? "CliffLeft" : "CliffRight", {x, bottom + kCliffHeight / 2});
    cliff->tag = KeyTag::Wall;
    Box(*cliff, {kCliffWidth, kCliffHeight}, false);
    auto* face = cliff->AddComponent<CliffRenderer>();
    face->size = {kCliffWidth, kCliffHeight};
    // The left cliff faces right and the right one left, so the jutting slabs point into the
    // level.
    face->faceRight = left;
    face->look = look;
    face->sortingOrder = 2;
  }
}

// The collision box and the renderer get the same `size`, so the gate blocks where its planks are
// drawn; change them together. BuildLevel stores the returned object in the LevelControl.
engine::GameObject* BuildWall(engine::GameObject& root, const std::string& name, engine::Vector2 at,
                              engine::Vector2 size, const std::shared_ptr<const ThemeLook>& look) {
  engine::GameObject* wall = Child(root, name, at);
  wall->tag = KeyTag::Wall;
  wall->layer = KeyLayer::Default;
  // Kinematic, so the tweens move it as a body that pushes rather than a static that teleports.
  wall->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  Box(*wall, size, false);
  auto* gate = wall->AddComponent<GateRenderer>();
  gate->size = size;
  gate->look = look;
  gate->sortingOrder = 3;
  return wall;
}

// `at` is the middle of the doorstep, and the parts are placed upwards from it. The Door component
// receives references to its trigger, sound, lock, sparkles and label, so each must be assigned
// here before the door is used.
Door* BuildDoor(engine::GameObject& root, engine::Vector2 at, const std::shared_ptr<const ThemeLook>& look) {
  engine::GameObject* obj = Child(root, "Door", at);
  obj->layer = KeyLayer::IgnoreRaycast;
  auto* door = obj->AddComponent<Door>();
  auto* trigger = Box(*obj, {kDoorWidth * 0.6f, kDoorHeight * 0.9f}, true);
  // Raising the centre by half the box's height puts its lower edge on the floor: a box 0.9 of the
  // door high, centred at 0.45, spans 0 to 0.9 of the door's height.
  trigger->offset = {0, kDoorHeight * 0.45f};
  trigger->SetEnabled(false);  // locked until the last stage is cleared
  door->boxCollider2D = trigger;
  obj->AddComponent<DoorRenderer>()->look = look;
  door->audioSource = obj->AddComponent<engine::AudioSource>();
  // The door's own chime is set here once the game's clips are synthesised.

  engine::GameObject* lock = Child(*obj, "LockDoor", {0, 0});
  auto* lockLook = lock->AddComponent<LockRenderer>();
  lockLook->look = look;
  lockLook->sortingOrder = 1;
  door->LockDoor = lock;

  engine::GameObject* sparkles = Child(*obj, "ParDoor", {0, kDoorHeight * 0.5f});
  auto* particles = sparkles->AddComponent<engine::ParticleSystem>();
  particles->Configure(look->particles.doorSparkles);
  door->parDoor = particles;

  auto* label = Child(*obj, "Text", {0, kDoorHeight + 0.45f})->AddComponent<engine::LabelRenderer>();
  label->text = "EXIT";
  label->size = 0.45f;
  label->textColor = look->palette.glow;
  label->outlineColor = engine::Color::Rgb(0x101014);
  label->sortingOrder = 2;
  door->textMesh = label;
  return door;
}

// An enemy placed by hand; its figures are applied by the LevelControl before its first frame.
Enemy* PlaceEnemy(engine::GameObject& root, const LevelPlacedEnemy& placed) {
  engine::TemplatePtr t = root.app().resources().Load(EnemyTemplatePath(placed.EnemyID));
  if (!t) return nullptr;  // the loader has checked every template; only a test gets here
  engine::GameObject* obj = root.app().Instantiate(*t, placed.position, &root.transform());
  Enemy* enemy = obj->GetComponent<Enemy>();
  // The Enemy may sit on the instance's own object or on one below it; the top is tried first. The
  // result is null when neither has one, and BuildStages then skips the placement.
  if (!enemy) enemy = obj->GetComponentInChildren<Enemy>(true);
  return enemy;
}

// Each stage adds one entry to dataStates and one to listPointSpawns, in the same order, so the
// same index means the same stage in both. Object names count from 1 while indices count from 0:
// index 0 gives "Point1_1", "Point2_1" and "CheckState1".
void BuildStages(engine::GameObject& root, const LevelData& level, LevelControl& control) {
  std::vector<engine::Ref<Enemy>>* placedLists[] = {&control.enemiesAdditionState1, &control.enemiesAdditionState2,
                                                    &control.enemiesAdditionState3};
  for (size_t i = 0; i < level.stages.size(); ++i) {
    const LevelStage& stage = level.stages[i];
    const std::string n = std::to_string(i + 1);
    DataState state{"State" + n, {}};
    for (size_t k = 0; k < stage.plan.size(); ++k) {
      const LevelPlanEntry& e = stage.plan[k];
      state.dataEnemies.push_back(
          {"Enemy" + std::to_string(k + 1), e.EnemyID, e.Num, e.hp, e.atk, e.speed, e.speedAtk, e.isBoss});
    }
    control.dataStates.push_back(std::move(state));
    control.listPointSpawns.push_back(
        {Child(root, "Point1_" + n, stage.point1), Child(root, "Point2_" + n, stage.point2)});

    engine::GameObject* trigger = Child(root, "CheckState" + n, stage.trigger.center);
    trigger->tag = KeyTag::CheckState;
    trigger->layer = KeyLayer::IgnoreRaycast;
    Box(*trigger, stage.trigger.size, true);
    trigger->AddComponent<CheckState>()->levelControl = &control;

    for (const LevelPlacedEnemy& placed : stage.placed) {
      Enemy* enemy = PlaceEnemy(root, placed);
      if (!enemy) continue;
      // An enemy's facing is the sign of its x scale, which its first frame reads back.
      enemy->isFaceLeft = enemy->transform().localScale().x <= 0;
      // Flipping only on a difference lets templates face either way. One with x scale 1 reads as
      // facing right, so it is flipped for a placement with faceLeft set and left alone otherwise.
      if (enemy->isFaceLeft != placed.faceLeft) enemy->Flip();
      // As a spawned ghost: its stage's spawn points bound its flight.
      if (auto* ghost = dynamic_cast<Ghost*>(enemy)) ghost->SetFlightBounds(stage.point1.x, stage.point2.x);
      control.PlaceFigures(*enemy, placed.hp, placed.atk, placed.speed, placed.speedAtk);
      // The control has lists for three stages, and the test keeps the index inside the array.
      // Enemies of a later stage are still placed and given their figures, but enter no list.
      if (i < 3) placedLists[i]->emplace_back(enemy);
    }
  }
}

// The tag and the trigger sit on the outer object and the picture on a child, so Bobbing moves the
// icon while the area to touch stays still. The kind serves as tag, as part of the name and as the
// choice of icon.
void BuildPickups(engine::GameObject& root, const LevelData& level) {
  for (size_t i = 0; i < level.pickups.size(); ++i) {
    const LevelPickup& p = level.pickups[i];
    engine::GameObject* obj = Child(root, "Pickup" + p.kind + std::to_string(i + 1), p.position);
    obj->tag = p.kind;
    obj->layer = KeyLayer::IgnoreRaycast;  // a trigger area: line casts that skip sensors skip it too
    Box(*obj, {1.1f, 1.1f}, true);
    engine::GameObject* icon = Child(*obj, "Icon", {0, 0});
    auto* look = icon->AddComponent<PickupRenderer>();
    look->kind = p.kind;
    look->sortingLayer = engine::kLayerEffects;
    icon->AddComponent<Bobbing>();
  }
}

}  // namespace

// The look is settled before anything is added, so when it is missing the exception leaves `root`
// as it was.
void BuildLevel(engine::GameObject& root, const LevelData& level) {
  const LevelLooks* looks = LevelLooks::Of(root.app());
  std::shared_ptr<const ThemeLook> look = looks ? looks->Find(level.theme) : nullptr;
  // The loader has checked the name against the loaded looks; only a caller that skipped them
  // gets here without one.
  if (!look)
    throw LevelFileError("level " + std::to_string(level.levelNum) + ": theme: no look loaded for '" + level.theme +
                         "'");
  auto* control = root.AddComponent<LevelControl>();
  control->levelNum = level.levelNum;

  const engine::Platform* platform = root.app().GetSubsystem<engine::Platform>();
  // With no Platform subsystem, the backdrop is built in high quality.
  AddBackdrop(root, *look, !platform || platform->highQuality());
  BuildGround(root, level, look);
  control->WallState1 = BuildWall(root, "WallState1", level.wall1, level.wallSize, look);
  control->WallState2 = BuildWall(root, "WallState2", level.wall2, level.wallSize, look);
  control->door = BuildDoor(root, level.door, look);
  BuildStages(root, level, *control);
  BuildPickups(root, level);
  Child(root, kPlayerStartName, level.playerStart);
}

std::string LevelFile(int n) { return "levels/Level" + std::to_string(n) + ".json"; }

// Only the presence of files is tested, not their contents, so a damaged level still counts. Files
// 1, 2 and 4 give 2.
int LevelCount(const engine::App& app) {
  int n = 0;
  while (engine::IsFile(app.AssetPath(LevelFile(n + 1)))) ++n;
  return n;
}

void RegisterLevelLoader(engine::App& app) {
  app.resources().RegisterLoader("level/Level", [&app](std::string_view rest) -> engine::TemplatePtr {
    // Level numbers are plain decimals: "level/Level07" or "level/LevelX" name no level.
    if (rest.empty() || rest.size() > 6 || rest[0] == '0' ||
        !std::all_of(rest.begin(), rest.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
      return nullptr;
    // At most six digits reach this point, so the number is 999999 or less and std::stoi cannot
    // overflow an int.
    const std::string file = LevelFile(std::stoi(std::string(rest)));
    // A missing file gives null, meaning no such level, while one that exists but cannot be read
    // throws below. Callers can tell the two apart.
    if (!engine::IsFile(app.AssetPath(file))) return nullptr;
    std::optional<DataError> error;
    std::optional<std::string> text = ReadDataFile(app.AssetPath(file), DataLimits::kLevelBytes, error);
    if (!text) throw LevelFileError(file + ": " + error->message);
    const LevelLooks* looks = LevelLooks::Of(app);
    if (!looks) throw LevelFileError(file + ": theme: no theme looks are loaded");
    // The parser is given a test for template paths and the list of theme names, so bad references
    // fail here rather than halfway through a build. The test loads each template through the same
    // resources this loader is registered with, so loads can nest.
    auto data = std::make_shared<const LevelData>(ParseLevel(
        *text, file, [&app](const std::string& path) { return app.resources().Load(path) != nullptr; },
        &looks->names()));
    // The template's function shares ownership of the parsed data, which therefore lives as long
    // as the template does. Building again reuses it without reading the file.
    return std::make_shared<engine::Template>(engine::Template{
        "level/Level" + std::string(rest), [data](engine::GameObject& root) { BuildLevel(root, *data); }});
  });
}

}  // namespace inkblade
