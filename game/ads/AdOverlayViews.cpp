/*
 * Creates the advert canvas once, with the full-screen card and the banner strip as hidden
 * children, and keeps references to the parts that the per-frame code changes. Button listeners
 * only tell SdkHost what was pressed; they hide nothing themselves, and the next OnInput brings
 * the screen in line with the host's new state.
 */
#include "engine/core/App.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Palette.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AdOverlay.h"
#include "game/ads/AdUnits.h"
#include "sdk/SdkHost.h"

namespace inkblade {

namespace P = engine::ui::Palette;
namespace ui = engine::ui;
using engine::Color;
using engine::Icon;
using engine::Sprite;
using engine::UiLayout;

namespace {

const Color kCardBack = Color::Rgb(0x0c0f17);
const Color kSlashRed = Color::Rgb(0xd8283a);
const Color kPaper = Color::Rgb(0xf4f1ea);

// Applies the shared look before returning, so callers set their own alignment or outline
// afterwards and the look cannot overwrite it.
engine::Text* Label(engine::GameObject& parent, std::string name, const UiLayout& layout, std::string text, float size,
                    Color color) {
  engine::Text* t = ui::MakeText(parent, std::move(name), layout, std::move(text), size, color);
  ui::LabelLook(*t);
  return t;
}

// The label size comes from the layout's height, so a 140 high button gets 63 point text. The
// layout therefore needs a real height in sizeDelta.y, not a stretched one.
engine::Button* PillButton(engine::GameObject& parent, std::string name, const UiLayout& layout, Color face,
                           const std::string& label) {
  engine::Button* b = ui::MakeButton(parent, std::move(name), layout, Sprite::Capsule(), face);
  ui::ButtonLook(*b->gameObject().GetComponent<engine::Image>(), face);
  Label(b->gameObject(), "Label", UiLayout::Fill(), label, layout.sizeDelta.y * 0.45f, P::TextLight);
  return b;
}

}  // namespace

void AdOverlays::Build(engine::App& app) {
  engine::GameObject* canvas = ui::MakeCanvas(app, "CanvasAdverts", kCanvasOrder);
  // Keeps the canvas through scene loads, so an advert can span one and the stored references stay
  // valid.
  app.DontDestroyOnLoad(*canvas);
  canvas_ = canvas;
  BuildCard(*canvas);
  BuildBanner(*canvas);
}

void AdOverlays::BuildCard(engine::GameObject& canvas) {
  // Opaque and taking every pointer: the advert has the whole screen.
  engine::Image* back = ui::MakeImage(canvas, "AdCard", UiLayout::Fill(), Sprite::Box(), kCardBack);
  // The background stays a raycast target without a press handler: UiEventSystem still claims the
  // pointer, but no callback runs. Decorations on top turn raycasts off so they do not stand in
  // the way of the buttons.
  engine::GameObject& root = back->gameObject();
  card_.root = &root;
  ui::MakeImage(root, "Glow", UiLayout::Center({1500, 900}, {0, 60}), Sprite::Disc(), Color::Rgb(0x1e2a48, 0.7f))
      ->raycastTarget = false;
  card_.badge = Label(root, "AdBadge", UiLayout::At({0, 1}, {40, -36}, {300, 60}), "Ad", 40, P::Gold);
  card_.badge->alignment = engine::TextAlign::Left;

  engine::Image* sword =
      ui::MakeImage(root, "Sword", UiLayout::Center({240, 240}, {0, 300}), Sprite::IconOf(Icon::Sword), kPaper);
  sword->raycastTarget = false;
  card_.sword = sword;
  engine::Image* slash =
      ui::MakeImage(root, "Slash", UiLayout::Center({1000, 40}, {0, 30}), Sprite::Capsule(), kSlashRed);
  // Horizontal fill is what lets Animate draw the slash from one end to the other through
  // fillAmount.
  slash->fillMethod = engine::FillMethod::Horizontal;
  slash->raycastTarget = false;
  slash->transform().SetLocalRotation(4);
  card_.slash = slash;
  card_.title = Label(root, "AdTitle", UiLayout::Center({1400, 220}, {0, 110}), "INKBLADE", 190, kPaper);
  card_.title->outlineWidth = 10;
  card_.tagline = Label(root, "AdTagline", UiLayout::Center({1400, 80}, {0, -50}), "", 56, P::TextMuted);
  card_.status = Label(root, "AdStatus", UiLayout::At({0.5f, 0}, {0, 70}, {1400, 70}), "", 46, P::TextLight);

  engine::Image* track = ui::MakeImage(root, "AdProgressTrack", UiLayout::Stretch({0, 0}, {1, 0}, {0, 14}, {0, 7}),
                                       Sprite::Box(), Color::Rgb(0x2a3142));
  track->raycastTarget = false;
  card_.progressTrack = track;
  // A child filling the track, so its fillAmount reads as a share of the track's full width.
  engine::Image* fill = ui::MakeImage(track->gameObject(), "AdProgress", UiLayout::Fill(), Sprite::Box(), P::Gold);
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->raycastTarget = false;
  card_.progress = fill;

  // Shares its place with the continue button below. ShowMediation and ShowAppOpen each activate
  // one and deactivate the other, so the two do not overlap on screen.
  card_.cta = PillButton(root, "btnAdPlay", UiLayout::At({0.5f, 0}, {0, 180}, {560, 140}), P::Orange, "PLAY FREE");
  // The canvas is an ancestor of the button, so the captured reference lasts as long as the button
  // does. The host is looked up at each click instead of being held.
  card_.cta->onClick.AddListener([&canvas] {
    if (auto* host = canvas.app().GetSubsystem<sdk::SdkHost>()) host->mediation().Click();
  });
  card_.proceed = PillButton(root, kAppOpenButton, UiLayout::At({0.5f, 0}, {0, 180}, {620, 140}), P::Green, "CONTINUE");
  card_.proceed->onClick.AddListener([&canvas] {
    if (auto* host = canvas.app().GetSubsystem<sdk::SdkHost>()) host->appOpen().Dismiss();
  });

  engine::Button* close = ui::MakeButton(root, kCloseButton, UiLayout::At({1, 1}, {-40, -40}, {120, 120}),
                                         Sprite::Disc(), Color::Rgb(0x000000, 0.55f));
  engine::Image* x =
      ui::MakeImage(close->gameObject(), "X", UiLayout::Fill(24), Sprite::IconOf(Icon::Close), P::TextLight);
  x->raycastTarget = false;
  // Back reaches this listener too, since OnInput calls Click on the same button.
  close->onClick.AddListener([&canvas] {
    if (auto* host = canvas.app().GetSubsystem<sdk::SdkHost>()) host->mediation().Close();
  });
  card_.close = close;
  // Hidden until ShowMediation or ShowAppOpen activates it.
  root.SetActive(false);
}

void AdOverlays::BuildBanner(engine::GameObject& canvas) {
  engine::Image* strip = ui::MakeImage(canvas, kBanner, UiLayout::At({0.5f, 1}, {0, 0}, {550, 92}), Sprite::Rounded(14),
                                       Color::Rgb(0x1a2238, 0.96f));
  strip->outlineWidth = 3;
  strip->outlineColor = P::Gold;
  engine::GameObject& g = strip->gameObject();
  ui::MakeImage(g, "Coin", UiLayout::At({0, 0.5f}, {14, 0}, {64, 64}), Sprite::IconOf(Icon::Coin), P::Gold)
      ->raycastTarget = false;
  // Stretched with the strip and 150 narrower, so a 550 wide banner leaves 400 for the slogan, and
  // the text follows when UpdateBanner changes the width.
  bannerText_ = Label(g, "AdBannerText", UiLayout::Stretch({0, 0}, {1, 1}, {-150, 0}, {20, 0}), "", 34, P::TextLight);
  engine::Text* tag = Label(g, "AdTag", UiLayout::At({1, 1}, {-8, -6}, {60, 30}), "Ad", 24, P::Gold);
  tag->alignment = engine::TextAlign::Right;
  // The button sits on the strip itself, so a hit on a child climbs to it through FindPressHandler
  // and the whole banner is clickable.
  auto* button = g.AddComponent<engine::Button>();
  button->onClick.AddListener([&canvas] {
    if (auto* host = canvas.app().GetSubsystem<sdk::SdkHost>()) host->mediation().ClickBanner(adunits::kBanner);
  });
  banner_ = &g;
  // Stays hidden until UpdateBanner finds a visible, loaded banner with nothing covering the game.
  g.SetActive(false);
}

}  // namespace inkblade
