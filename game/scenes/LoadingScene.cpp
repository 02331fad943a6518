#include "game/scenes/LoadingScene.h"

#include "engine/core/App.h"
#include "engine/render/Camera.h"
#include "engine/render/Shapes.h"
#include "game/core/GameManager.h"
#include "game/core/KeyName.h"
#include "game/scenes/MainMenuScene.h"

namespace inkblade {

namespace {

// Fills the loading line, then opens the main menu. Counts real time: the start-up must move on
// whatever the time scale.
class LoadingProgress : public engine::Component {
 public:
  static constexpr float kFillSeconds = 1.2f;
  engine::Ref<engine::RectRenderer> bar;
  float fullWidth = 6;

  void OnUpdate() override {
    elapsed_ += app().time().unscaledDeltaTime;
    float t = engine::math::Clamp01(elapsed_ / kFillSeconds);
    if (bar) bar->size.x = fullWidth * t;
    if (t >= 1 && !opened_ && app().HasScene(kMainMenuScene)) {
      opened_ = true;
      app().LoadScene(kMainMenuScene);
    }
  }

 private:
  float elapsed_ = 0;
  bool opened_ = false;
};

// The title card shown while the game starts: a dark ink-wash backdrop, the name with a
// brush slash under it, and a loading line.
void BuildTitleCard(engine::App& app) {
  using engine::Color;
  auto* cameraObject = app.CreateObject(KeyName::MainCamera);
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 5;
  camera->backgroundColor = Color::Rgb(0x0e1118);

  // Wide enough for any phone's aspect; follows the camera.
  auto* backdrop = app.CreateObject("Backdrop", &cameraObject->transform())->AddComponent<engine::GradientRenderer>();
  backdrop->size = {40, 10};
  backdrop->bottomColor = Color::Rgb(0x07080c);
  backdrop->topColor = Color::Rgb(0x252c3d);
  backdrop->sortingLayer = engine::kLayerBackground;

  auto* slash = app.CreateObject("Slash")->AddComponent<engine::LineRenderer>();
  slash->points = {{-3.6f, -0.15f}, {-1.0f, -0.05f}, {3.4f, 0.25f}};
  slash->width = 0.22f;
  slash->lineColor = Color::Rgb(0xd8283a);
  slash->sortingOrder = 0;

  auto* title = app.CreateObject("Title")->AddComponent<engine::LabelRenderer>();
  title->transform().SetPosition({0, 0.9f, 0});
  title->text = "INKBLADE";
  title->size = 2.0f;
  title->textColor = Color::Rgb(0xf4f1ea);
  title->outlineColor = Color::Rgb(0x05060a);
  title->sortingOrder = 1;

  auto* loading = app.CreateObject("LoadingLabel")->AddComponent<engine::LabelRenderer>();
  loading->transform().SetPosition({0, -2.6f, 0});
  loading->text = "Loading...";
  loading->size = 0.5f;
  loading->textColor = Color::Rgb(0xa8b0c0);
  loading->sortingOrder = 1;

  auto* track = app.CreateObject("LoadingTrack")->AddComponent<engine::RectRenderer>();
  track->transform().SetPosition({0, -1.9f, 0});
  track->size = {6, 0.16f};
  track->cornerRadius = 0.08f;
  track->fillColor = Color::Rgb(0x2a3142);
  auto* fill = app.CreateObject("LoadingFill", &track->transform())->AddComponent<engine::RectRenderer>();
  fill->size = {0, 0.16f};
  fill->pivot = {0, 0.5f};  // grows from the left end of the track
  fill->transform().SetLocalPosition({-3, 0, 0});
  fill->cornerRadius = 0.08f;
  fill->fillColor = Color::Rgb(0xd8283a);
  fill->sortingOrder = 1;
  auto* progress = app.CreateObject("CanvasLoading")->AddComponent<LoadingProgress>();
  progress->bar = fill;
}

}  // namespace

void BuildLoadingScene(engine::App& app) {
  app.CreateObject("GameManager")->AddComponent<GameManager>();
  BuildTitleCard(app);
}

}  // namespace inkblade
