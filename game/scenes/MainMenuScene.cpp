#include "game/scenes/MainMenuScene.h"

#include "engine/core/App.h"
#include "engine/render/Camera.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Palette.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CoinManager.h"
#include "game/core/KeyName.h"
#include "game/core/KeySave.h"
#include "game/presentation/TweenControl.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/UiStyle.h"

namespace inkblade {

namespace P = engine::ui::Palette;
using engine::Color;
using engine::Icon;
using engine::Sprite;
using engine::UiLayout;
namespace ui = engine::ui;

namespace {

// Reads the wallet and the saved progress into the menu's labels and opens the fight.
class MainMenu : public engine::Component {
 public:
  engine::Ref<engine::Button> btnFight;
  engine::Ref<engine::Text> txtHeroLevel, txtLevel;

  void OnCreate() override { CoinManager::GetCoin(); }
  void OnStart() override {
    auto& prefs = app().prefs();
    if (txtHeroLevel) txtHeroLevel->text = "HERO LEVEL " + std::to_string(prefs.GetInt(KeySave::PlayerLevel, 1));
    if (txtLevel) txtLevel->text = "LEVEL " + std::to_string(prefs.GetInt(KeySave::CurrentLevel, 1));
    if (btnFight) btnFight->onClick.AddListener([this] { app().LoadScene("GameScene"); });
  }
};

void BuildBackdrop(engine::App& app) {
  auto* cameraObject = app.CreateObject(KeyName::MainCamera);
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 5.5f;
  camera->backgroundColor = Color::Rgb(0x10141f);
  auto* sky = app.CreateObject("Sky", &cameraObject->transform())->AddComponent<engine::GradientRenderer>();
  sky->size = {40, 11};
  sky->bottomColor = Color::Rgb(0x1a2238);
  sky->topColor = Color::Rgb(0x3a4f86);
  sky->sortingLayer = engine::kLayerBackground;
  // Ink-wash hills along the bottom, two layers for depth.
  const struct {
    float y, h;
    Color c;
  } hills[] = {{-3.6f, 3.2f, Color::Rgb(0x222c48)}, {-4.6f, 2.4f, Color::Rgb(0x151b2c)}};
  for (const auto& h : hills) {
    auto* poly = app.CreateObject("Hills")->AddComponent<engine::PolygonRenderer>();
    poly->points = {{-20, h.y - 3},  {20, h.y - 3},          {20, h.y},         {8, h.y + h.h * 0.5f},
                    {3, h.y + 0.2f}, {-4, h.y + h.h * 0.7f}, {-12, h.y + 0.1f}, {-20, h.y + h.h * 0.4f}};
    poly->fillColor = h.c;
    poly->sortingLayer = engine::kLayerBackground;
    poly->sortingOrder = 1;
  }
}

void BuildMenuCanvas(engine::App& app) {
  engine::GameObject* canvas = ui::MakeCanvas(app, "CanvasMenu", 10);
  auto* menu = canvas->AddComponent<MainMenu>();

  engine::RectTransform* title = ui::MakeRect(*canvas, "Title", UiLayout::At({0.5f, 1}, {0, -150}, {1100, 260}));
  engine::Image* slash = ui::MakeImage(title->gameObject(), "Slash", UiLayout::Center({900, 34}, {0, -70}),
                                       Sprite::Capsule(), Color::Rgb(0xd8283a));
  slash->transform().SetLocalRotation(4);
  slash->shadowColor = P::Shadow;
  engine::Text* name = style::Label(title->gameObject(), "Name", UiLayout::Center({1100, 200}, {0, 20}), "INKBLADE",
                                    200, Color::Rgb(0xf4f1ea));
  name->outlineWidth = 10;
  auto* pop = title->gameObject().AddComponent<TweenControl>();
  pop->type = TypeTween::scale;
  pop->time = 0.6f;
  pop->ease = engine::Ease::OutBack;
  pop->start = {0.6f, 0.6f, 1};

  engine::Image* pill = ui::MakeImage(*canvas, "CoinBar", UiLayout::At({1, 1}, {-60, -50}, {360, 90}),
                                      Sprite::Capsule(), Color::Rgb(0x0b0e16, 0.6f));
  pill->outlineWidth = 4;
  auto* coins = pill->gameObject().AddComponent<CoinBar>();
  style::Icon(pill->gameObject(), "Coin", UiLayout::At({0, 0.5f}, {-22, 0}, {110, 110}), Icon::Coin, P::Gold);
  coins->txtCoin = style::Label(pill->gameObject(), "txtCoin", UiLayout::Stretch({0, 0}, {1, 1}, {-70, 0}, {26, 2}),
                                "0", 58, P::Gold);

  engine::Image* badge = ui::MakeImage(*canvas, "HeroBadge", UiLayout::At({0, 1}, {60, -50}, {420, 90}),
                                       Sprite::Capsule(), Color::Rgb(0x0b0e16, 0.6f));
  badge->outlineWidth = 4;
  style::Icon(badge->gameObject(), "Sword", UiLayout::At({0, 0.5f}, {-10, 0}, {100, 100}), Icon::Sword, P::Orange);
  menu->txtHeroLevel =
      style::Label(badge->gameObject(), "txtHeroLevel", UiLayout::Stretch({0, 0}, {1, 1}, {-80, 0}, {34, 2}),
                   "HERO LEVEL 1", 44, P::TextLight);

  engine::Button* fight = style::LabelButton(*canvas, "btnFight", UiLayout::At({0.5f, 0}, {0, 230}, {620, 190}),
                                             P::Orange, "FIGHT", Icon::Sword, 96);
  auto* breathe = fight->gameObject().AddComponent<TweenControl>();
  breathe->type = TypeTween::scale;
  breathe->time = 0.5f;
  breathe->delayTime = 0.25f;
  breathe->ease = engine::Ease::OutBack;
  breathe->start = {0.3f, 0.3f, 1};
  menu->btnFight = fight;
  menu->txtLevel =
      style::Label(*canvas, "txtLevel", UiLayout::At({0.5f, 0}, {0, 140}, {600, 70}), "LEVEL 1", 52, P::TextMuted);
}

}  // namespace

void BuildMainMenuScene(engine::App& app) {
  BuildBackdrop(app);
  BuildMenuCanvas(app);
}

}  // namespace inkblade
