#include "game/scenes/GameScene.h"

#include "engine/camera/CameraController.h"
#include "engine/core/App.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Shapes.h"
#include "game/core/GameManager.h"
#include "game/core/KeyLayer.h"
#include "game/core/KeyName.h"
#include "game/core/KeyTag.h"
#include "game/level/GamePlayManager.h"
#include "game/level/LevelLoader.h"

namespace inkblade {

namespace {

constexpr float kFightCameraSize = 5.5f;
constexpr float kCameraHeight = 3;  // the ground's top is at 0: the view shows a little below it

// Puts the hero at the level's start once the GamePlayManager has made the level (it runs on
// the same object, after the manager, so the level exists by then).
class PlaceHeroAtStart : public engine::Component {
 public:
  void OnStart() override {
    engine::GameObject* player = app().Find(KeyName::Player);
    if (!player || !GamePlayManager::instance || !GamePlayManager::instance->g) return;
    engine::Transform* start = GamePlayManager::instance->g->transform().Find(kPlayerStartName);
    if (!start) return;
    player->transform().SetPosition(start->position());
    // The view starts on the hero rather than sweeping over from where the camera was made.
    if (auto* camera = app().FindObjectOfType<engine::Camera>()) {
      engine::Vector3 at = camera->transform().position();
      camera->transform().SetPosition({start->position().x, at.y, at.z});
    }
  }
};

void BuildCamera(engine::App& app) {
  if (engine::TemplatePtr t = app.resources().Load("Presentation/MainCamera")) {
    app.Instantiate(*t);
    return;
  }
  engine::GameObject* obj = app.CreateObject(KeyName::MainCamera);
  obj->transform().SetPosition({0, kCameraHeight, 0});
  auto* camera = obj->AddComponent<engine::Camera>();
  camera->orthographicSize = kFightCameraSize;
  auto* follow = obj->AddComponent<engine::CameraController>();
  follow->followVertical = false;
  follow->horizontalSmoothness = 0.2f;
  if (engine::GameObject* player = app.Find(KeyName::Player)) follow->AddCameraTarget(player->transform());
}

// A plain hero for scenes without the real one: a body the stages, doors and enemies recognise.
void BuildStandInHero(engine::App& app) {
  engine::GameObject* hero = app.CreateObject(KeyName::Player);
  hero->tag = KeyTag::Player;
  hero->layer = KeyLayer::Player;
  auto* body = hero->AddComponent<engine::Rigidbody2D>();
  body->SetGravityScale(3);
  body->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
  auto* box = hero->AddComponent<engine::BoxCollider2D>();
  box->size = {0.8f, 1.8f};
  box->offset = {0, 0.9f};
  auto* torso = hero->AddComponent<engine::RectRenderer>();
  torso->size = {0.5f, 1.2f};
  torso->pivot = {0.5f, 0};
  torso->cornerRadius = 0.2f;
  torso->fillColor = engine::Color::Rgb(0x1b1b22);
  torso->sortingLayer = engine::kLayerCharacters;
  auto* head = hero->AddComponent<engine::CircleRenderer>();
  head->offset = {0, 1.5f};
  head->radius = 0.3f;
  head->fillColor = engine::Color::Rgb(0x1b1b22);
  head->sortingLayer = engine::kLayerCharacters;
}

void BuildHero(engine::App& app) {
  if (engine::TemplatePtr t = app.resources().Load("Player/Hero")) {
    app.Instantiate(*t)->name = KeyName::Player;
    return;
  }
  BuildStandInHero(app);
}

}  // namespace

void SetUpFightLayers(engine::App& app) {
  if (engine::Physics2D* physics = engine::Physics2D::Of(app)) SetUpFightCollisions(*physics);
}

void BuildGameScene(engine::App& app) {
  // Opened straight from the command line the loading scene never ran: its manager still has to
  // write the first-open defaults and load the coins.
  if (!GameManager::instance) app.CreateObject("GameManager")->AddComponent<GameManager>();
  SetUpFightLayers(app);
  engine::GameObject* managerObject = app.CreateObject("GamePlayManager");
  managerObject->AddComponent<GamePlayManager>();
  managerObject->AddComponent<PlaceHeroAtStart>();
  BuildHero(app);
  BuildCamera(app);
  if (engine::TemplatePtr hud = app.resources().Load("UI/CanvasGamePlay")) app.Instantiate(*hud);
}

}  // namespace inkblade
