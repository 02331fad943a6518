/*
 * Builds the first screen of a run: the GameManager object, then a camera with a backdrop fixed to
 * it, and a canvas with the title and a progress bar. Nothing here moves the bar. The title object
 * and the bar's fill image are stored on the CanvasLoading component, which is how that component
 * reaches the widgets made around it.
 */
#include "game/scenes/LoadingScene.h"

#include "engine/core/App.h"
#include "engine/render/Camera.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Palette.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/GameManager.h"
#include "game/core/KeyName.h"
#include "game/ui/CanvasLoading.h"
#include "game/ui/UiStyle.h"

namespace inkblade {

namespace P = engine::ui::Palette;
using engine::Color;
using engine::Sprite;
using engine::UiLayout;
namespace ui = engine::ui;

namespace {

// The title card shown while the game starts: a dark ink-wash backdrop, the name with a
// brush slash under it, and the loading bar.
void BuildTitleCard(engine::App& app) {
  auto* cameraObject = app.CreateObject(KeyName::MainCamera);
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 5;
  camera->backgroundColor = Color::Rgb(0x0e1118);
  // Wide enough for any phone's aspect; follows the camera.
  auto* backdrop = app.CreateObject("Backdrop", &cameraObject->transform())->AddComponent<engine::GradientRenderer>();
  // The camera's size of 5 is half the view's height, so 10 units fill it from bottom to top, and
  // 40 across covers shapes up to 4:1. Change the two sizes together.
  backdrop->size = {40, 10};
  backdrop->bottomColor = Color::Rgb(0x07080c);
  backdrop->topColor = Color::Rgb(0x252c3d);
  backdrop->sortingLayer = engine::kLayerBackground;

  engine::GameObject* canvas = ui::MakeCanvas(app, "CanvasLoading", 10);
  auto* loading = canvas->AddComponent<CanvasLoading>();
  engine::RectTransform* name = ui::MakeRect(*canvas, "ImageName", UiLayout::Center({1400, 360}, {0, 90}));
  // Made before the title under the same parent, so the letters draw over the slash. Both hang
  // from the name rect and move with it.
  engine::Image* slash = ui::MakeImage(name->gameObject(), "Slash", UiLayout::Center({1150, 44}, {0, -96}),
                                       Sprite::Capsule(), Color::Rgb(0xd8283a));
  slash->transform().SetLocalRotation(4);
  slash->shadowColor = P::Shadow;
  slash->raycastTarget = false;
  engine::Text* title = style::Label(name->gameObject(), "Name", UiLayout::Center({1400, 280}, {0, 20}), "INKBLADE",
                                     260, Color::Rgb(0xf4f1ea));
  title->outlineWidth = 12;
  loading->imageName = &name->gameObject();

  engine::Image* track = ui::MakeImage(*canvas, "LoadingTrack", UiLayout::At({0.5f, 0}, {0, 200}, {1000, 44}),
                                       Sprite::Capsule(), Color::Rgb(0x2a3142));
  track->outlineWidth = 4;
  track->raycastTarget = false;
  engine::Image* fill =
      ui::MakeImage(track->gameObject(), "ImageFill", UiLayout::Fill(6), Sprite::Capsule(), Color::Rgb(0xd8283a));
  // Progress is shown through fillAmount, from 0 for empty, so the rounded bar is revealed from
  // one side and its rect keeps its size.
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->fillAmount = 0;
  fill->gloss = 0.6f;
  fill->raycastTarget = false;
  loading->loadingBar = fill;
  style::Label(*canvas, "LoadingLabel", UiLayout::At({0.5f, 0}, {0, 110}, {600, 60}), "Loading...", 44,
               Color::Rgb(0xa8b0c0));
}

}  // namespace

void BuildLoadingScene(engine::App& app) {
  // Made without checking for an existing instance, unlike in BuildGameScene, and ahead of the
  // title card, so the manager is there before CanvasLoading is added.
  app.CreateObject("GameManager")->AddComponent<GameManager>();
  BuildTitleCard(app);
}

}  // namespace inkblade
