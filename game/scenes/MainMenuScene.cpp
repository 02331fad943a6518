/*
 * Builds the main menu in two parts: a world-space backdrop with the idle hero, and a canvas with
 * the menu and its panels. The hero comes first because the canvas builder takes it as an
 * argument. The map and settings panels are then built and stored on the menu, and the focus
 * component reads them back from there, so it has to come after them. If the hero's figure is not
 * found, the menu is still built, with null for both the skeleton and the hero.
 */
#include "game/scenes/MainMenuScene.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/App.h"
#include "engine/render/Camera.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/CoinManager.h"
#include "game/core/KeyName.h"
#include "game/data/DataFigures.h"
#include "game/data/LevelLooks.h"
#include "game/ui/CanvasMain.h"
#include "game/ui/MenuFocus.h"
#include "game/ui/MenuLayouts.h"
#include "game/ui/PanelSelectMap.h"
#include "game/ui/PanelSetting.h"

namespace inkblade {

using engine::Color;
namespace ui = engine::ui;

namespace {

// The wallet is read before anything shows a price.
class MenuWallet : public engine::Component {
 public:
  // The returned value is dropped: the call is made for its effect of reading the wallet.
  void OnCreate() override { CoinManager::GetCoin(); }
};

void BuildBackdrop(engine::App& app) {
  auto* cameraObject = app.CreateObject(KeyName::MainCamera);
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 5.5f;
  camera->backgroundColor = Color::Rgb(0x10141f);
  auto* sky = app.CreateObject("Sky", &cameraObject->transform())->AddComponent<engine::GradientRenderer>();
  // Twice the camera's size of 5.5, so the sky fills the view's height. It is the camera's child,
  // while the hills and the hero stand free in the world.
  sky->size = {40, 11};
  sky->bottomColor = Color::Rgb(0x1a2238);
  sky->topColor = Color::Rgb(0x3a4f86);
  sky->sortingLayer = engine::kLayerBackground;
  // Ink-wash hills along the bottom, two layers for depth.
  const struct {
    // y is the level the outline is built around and h scales its crests. The first row peaks at x
    // = -4 with -3.6 + 3.2 * 0.7 = -1.36, and its base of y - 3 = -6.6 lies below the view's lower
    // edge at -5.5, so no gap shows.
    float y, h;
    Color c;
  } hills[] = {{-3.6f, 3.2f, Color::Rgb(0x222c48)}, {-4.6f, 2.4f, Color::Rgb(0x151b2c)}};
  for (const auto& h : hills) {
    auto* poly = app.CreateObject("Hills")->AddComponent<engine::PolygonRenderer>();
    poly->points = {{-20, h.y - 3},  {20, h.y - 3},          {20, h.y},         {8, h.y + h.h * 0.5f},
                    {3, h.y + 0.2f}, {-4, h.y + h.h * 0.7f}, {-12, h.y + 0.1f}, {-20, h.y + h.h * 0.4f}};
    poly->fillColor = h.c;
    poly->sortingLayer = engine::kLayerBackground;
    // Over the sky and under the hero's shadow, which has order 2 in the same layer.
    poly->sortingOrder = 1;
  }
}

// The hero idling on the hill, in the worn skin; the skins panel dresses it up for a preview.
engine::SkeletonAnimation* BuildHero(engine::App& app) {
  const FigureAsset* hero = FindFigure(app, KeyFigure::hero);
  if (!hero) return nullptr;
  engine::GameObject* object = app.CreateObject("MenuHero");
  object->transform().SetPosition({-4.6f, -2.3f, 0});
  object->transform().SetLocalScale({1.9f, 1.9f, 1});
  auto* figure = object->AddComponent<engine::SkeletonAnimation>();
  figure->sortingLayer = engine::kLayerCharacters;
  figure->startAnimation = CanvasMain::kIdleAnimation;
  // The idle keeps moving even when the game's time scale is slowed or zero.
  figure->unscaledTime = true;
  figure->SetData(hero->skeleton);
  // A circle squashed to a flat ellipse. It is an object of its own, so the hero's 1.9 scale does
  // not multiply into it; the price is that the position is written twice and must be changed in
  // both places.
  auto* shadow = app.CreateObject("HeroShadow")->AddComponent<engine::CircleRenderer>();
  shadow->transform().SetPosition({-4.6f, -2.3f, 0});
  shadow->transform().SetLocalScale({2.2f, 0.4f, 1});
  shadow->fillColor = Color::Rgb(0x000000, 0.35f);
  shadow->sortingLayer = engine::kLayerBackground;
  shadow->sortingOrder = 2;
  return figure;
}

}  // namespace

void BuildMainMenuScene(engine::App& app) {
  BuildBackdrop(app);
  engine::SkeletonAnimation* hero = BuildHero(app);
  engine::GameObject* canvas = ui::MakeCanvas(app, "CanvasMain", 10);
  // Goes on the canvas before BuildCanvasMain adds the menu, to keep the wallet's read ahead of
  // the prices.
  canvas->AddComponent<MenuWallet>();
  // Looked up again because BuildHero returns the scene component and not the asset.
  const FigureAsset* figure = FindFigure(app, KeyFigure::hero);
  CanvasMain* menu = BuildCanvasMain(*canvas, figure ? figure->skeleton : nullptr, hero);
  menu->panelSelectMap = BuildPanelSelectMap(*canvas, LevelLooks::Of(app));
  menu->panelSetting = BuildPanelSetting(*canvas);
  // Last, so the focus ring draws over every screen.
  auto* focus = canvas->AddComponent<MenuFocus>();
  // Both panel pointers are dereferenced here, so the panels must be built and stored by now.
  focus->layers = {&menu->panelSetting->gameObject(), &menu->panelSelectMap->gameObject(), menu->SkinsUI};
  engine::Image* ring = ui::MakeImage(*canvas, "FocusRing", engine::UiLayout::Center({100, 100}),
                                      engine::Sprite::Rounded(40), Color::Clear());
  ring->outlineWidth = 8;
  ring->outlineColor = Color::Rgb(0xffc93c);
  // The ring lies over the buttons, so it must not take their taps. It has a clear fill and starts
  // hidden.
  ring->raycastTarget = false;
  ring->gameObject().SetActive(false);
  focus->ring = ring;
}

}  // namespace inkblade
