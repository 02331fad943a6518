// The fight's HUD canvas: health top-left, level and stages top-centre, wallet and pause
// top-right, move buttons under the left thumb and the actions under the right one.
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/App.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Palette.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataFigures.h"
#include "game/presentation/ButtonEvent.h"
#include "game/presentation/MainCameraManager.h"
#include "game/presentation/UIButtonCustom.h"
#include "game/ui/CanvasGamePlay.h"
#include "game/ui/GameUiTemplates.h"
#include "game/ui/PanelLayouts.h"
#include "game/ui/UiStyle.h"

namespace inkblade {

namespace P = engine::ui::Palette;
using engine::Color;
using engine::Icon;
using engine::Sprite;
using engine::UiLayout;
namespace ui = engine::ui;

namespace {

// Applied to the whole stage bar: its 560 by 100 box takes up about 347 by 62 units of the HUD.
constexpr float kFlagBarScale = 0.62f;

// Layers the bar from back to front: the dark capsule, the trail, the red fill and the percentage.
// The trail lies under the fill at the same inset, so it shows only where the fill is the shorter
// of the two.
HeroHpBar* BuildHpBar(engine::GameObject& hud) {
  // Anchored to the top-left corner with y pointing up, so the negative offset moves the bar down
  // into the screen.
  engine::RectTransform* root = ui::MakeRect(hud, "HeroHpBar", UiLayout::At({0, 1}, {36, -34}, {600, 100}));
  auto* bar = root->gameObject().AddComponent<HeroHpBar>();
  engine::Image* back =
      ui::MakeImage(root->gameObject(), "Back", UiLayout::At({0, 0.5f}, {70, 0}, {520, 56}), Sprite::Capsule(), P::Ink);
  back->outlineWidth = 5;
  back->shadowColor = P::Shadow;
  engine::Image* trail =
      ui::MakeImage(back->gameObject(), "Trail", UiLayout::Fill(7), Sprite::Capsule(), P::HealthTrail);
  trail->fillMethod = engine::FillMethod::Horizontal;
  engine::Image* fill = ui::MakeImage(back->gameObject(), "Fill", UiLayout::Fill(7), Sprite::Capsule(), P::Red);
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->gloss = 1;
  engine::Text* pct = style::Label(back->gameObject(), "Percent", UiLayout::Stretch({0, 0}, {1, 1}, {}, {0, 2}), "100%",
                                   38, P::TextLight);
  // The heart sits over the bar's left end, like a badge.
  style::Icon(root->gameObject(), "Heart", UiLayout::At({0, 0.5f}, {0, 0}, {112, 112}), Icon::Heart, P::Red);
  // HeroHpBar gets its parts through these three references, so a part added or replaced above
  // must be linked here too.
  bar->imgHpbar = fill;
  bar->imgHpbarShrink = trail;
  bar->txtPercent = pct;
  return bar;
}

ProcessBar* BuildProcessBar(engine::GameObject& hud) {
  // Scaled down beside the title under the health bar: the top centre is the banner advert's,
  // and an enemy on a high ledge stays in sight.
  engine::RectTransform* root = ui::MakeRect(hud, "ProcessBar", UiLayout::At({0, 1}, {300, -134}, {560, 100}));
  root->transform().SetLocalScale({kFlagBarScale, kFlagBarScale, 1});
  auto* bar = root->gameObject().AddComponent<ProcessBar>();
  engine::Image* line =
      ui::MakeImage(root->gameObject(), "Line", UiLayout::Center({460, 22}), Sprite::Capsule(), P::Ink);
  line->outlineWidth = 4;
  engine::Image* lineFill = ui::MakeImage(line->gameObject(), "Fill", UiLayout::Fill(4), Sprite::Capsule(), P::Gold);
  lineFill->fillMethod = engine::FillMethod::Horizontal;
  // Starts empty, as no stage has been passed when the HUD is built.
  lineFill->fillAmount = 0;
  bar->imgProcessBar = lineFill;
  for (int i = 0; i < 3; ++i) {
    // Gives x = -230, 0 and 230: the two ends and the middle of the 460-wide line.
    float x = -230.0f + 230.0f * static_cast<float>(i);
    engine::Image* socket =
        ui::MakeImage(root->gameObject(), "Socket", UiLayout::Center({96, 96}, {x, 0}), Sprite::Disc(), P::Ink);
    socket->outlineWidth = 5;
    socket->shadowColor = P::Shadow;
    // A child of its socket, so it moves with it. It starts with the same sprite and colour as
    // flagNone below.
    engine::Image* flag = ui::MakeImage(socket->gameObject(), "Flag",
                                        UiLayout::Center({ProcessBar::kOtherSize, ProcessBar::kOtherSize}, {4, 2}),
                                        Sprite::IconOf(Icon::Flag), P::Grey);
    bar->imageFlags[static_cast<size_t>(i)] = flag;
  }
  // Each stage state pairs a sprite with a colour. A passed stage changes from flag to check mark,
  // so it can be told apart by shape as well as by colour.
  bar->flagNone = {Sprite::IconOf(Icon::Flag), P::Grey};
  bar->flagCurrent = {Sprite::IconOf(Icon::Flag), P::Gold};
  bar->flagPass = {Sprite::IconOf(Icon::Check), P::Green};
  return bar;
}

CoinBar* BuildCoinBar(engine::GameObject& hud) {
  engine::Image* pill = ui::MakeImage(hud, "CoinBar", UiLayout::At({1, 1}, {-200, -50}, {330, 84}), Sprite::Capsule(),
                                      Color::Rgb(0x0b0e16, 0.6f));
  pill->outlineWidth = 4;
  auto* bar = pill->gameObject().AddComponent<CoinBar>();
  style::Icon(pill->gameObject(), "Coin", UiLayout::At({0, 0.5f}, {-22, 0}, {104, 104}), Icon::Coin, P::Gold);
  bar->txtCoin = style::Label(pill->gameObject(), "txtCoin", UiLayout::Stretch({0, 0}, {1, 1}, {-70, 0}, {26, 2}), "0",
                              54, P::Gold);
  // This fight's take, under the balance.
  engine::RectTransform* take = ui::MakeRect(hud, "FightCoinCount", UiLayout::At({1, 1}, {-200, -138}, {330, 60}));
  auto* count = take->gameObject().AddComponent<FightCoinCount>();
  // Starts blank, unlike the balance above it, which starts at "0".
  count->txtFightCoin = style::Label(take->gameObject(), "txtFightCoin", UiLayout::Fill(), "", 50, P::Gold);
  return bar;
}

void BuildComboCounter(engine::GameObject& hud) {
  engine::RectTransform* root = ui::MakeRect(hud, "ComboCounter", UiLayout::At({1, 1}, {-200, -204}, {330, 80}));
  auto* combo = root->gameObject().AddComponent<ComboCounter>();
  // The words are a starting text; ComboCounter reaches the label through txtCombo.
  combo->txtCombo = style::Label(root->gameObject(), "txtCombo", UiLayout::Fill(), "2 HITS", 60, P::Orange);
}

engine::GameObject* BuildDirectionArrow(engine::GameObject& hud) {
  // Holds the arrow and the "GO" label together, so switching this one object shows or hides both.
  // The tween below moves just the arrow, and the word stands still beside it.
  engine::RectTransform* root = ui::MakeRect(hud, "DirectionArrow", UiLayout::At({1, 0.5f}, {-90, 210}, {250, 170}));
  engine::Image* arrow =
      style::Icon(root->gameObject(), "Arrow", UiLayout::Center({170, 170}, {30, 0}), Icon::ArrowRight, P::Gold);
  style::Label(root->gameObject(), "Go", UiLayout::Center({200, 80}, {-90, 0}), "GO", 76, P::Gold);
  // A nudge to the right, over and over, so the eye catches it.
  engine::TweenLocalMove(arrow->transform(), {60, 0, 0}, 0.45f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
  // Hidden until CanvasGamePlay::ShowDirectionArrow switches it on for kShowSeconds.
  root->gameObject().SetActive(false);
  return &root->gameObject();
}

// The fight's buttons see through while no finger is on them, so the fight shows behind.
constexpr Color kIdleTint{1, 1, 1, 0.62f};
// Full alpha against the idle 0.62, so a held button turns solid and a little darker.
constexpr Color kPressedTint{0.82f, 0.82f, 0.82f, 1};

// Makes a hold button instead of a click button: `down` is the event for the press, and
// PlayerStopMove is the one for the release, whichever direction was pressed. Position, icon and
// press event are the caller's choice; size, height above the edge and colours are the same for
// both directions.
ButtonEvent* MoveButton(engine::GameObject& hud, std::string name, float x, Icon icon, EventID down) {
  const Color glass = Color::Rgb(0xffffff, 0.24f);
  engine::Image* face =
      ui::MakeImage(hud, std::move(name), UiLayout::At({0, 0}, {x, 40}, {210, 210}), Sprite::Disc(), glass);
  face->outlineWidth = 5;
  face->outlineColor = Color::Rgb(0x141a26, 0.7f);
  face->shadowColor = P::Shadow;
  face->shadowOffset = {0, -10};
  auto* button = face->gameObject().AddComponent<ButtonEvent>();
  button->eventIdDown = down;
  button->eventIdUp = EventID::PlayerStopMove;
  // The same idle tint as the action buttons get, so the controls on both sides fade alike; the
  // pressed tint here leans to blue instead of grey.
  button->normalColor = kIdleTint;
  button->pressedColor = Color{0.7f, 0.85f, 1.0f, 1};
  face->gameObject().AddComponent<UIButtonCustom>();
  style::Icon(face->gameObject(), "icon", UiLayout::Center({120, 120}), icon, P::TextLight);
  return button;
}

// Builds the four effects, hands each to the canvas and leaves it inactive. The canvas's Show
// methods switch them on when their events arrive.
void BuildEffects(engine::GameObject& hud, CanvasGamePlay& canvas) {
  engine::RectTransform* fireworks = ui::MakeRect(hud, "parFireWork", UiLayout::Fill());
  const struct {
    engine::Vector2 at;
    Color a, b;
    float delay;
  } bursts[] = {
      {{0.18f, 0.72f}, P::Gold, P::Orange, 0.0f},
      {{0.82f, 0.70f}, P::Blue, Color::Rgb(0xb9f3ff), 0.45f},
      {{0.30f, 0.40f}, P::Red, P::Gold, 0.9f},
      {{0.72f, 0.36f}, P::Green, Color::Rgb(0xe6ffb3), 1.25f},
  };
  // Each burst is anchored at a fraction of the full-size parent, so {0.18, 0.72} stays near the
  // upper left at every screen shape. The delays run from 0 to 1.25 s, so the bursts go off one
  // after another.
  for (const auto& b : bursts) {
    engine::RectTransform* spot = ui::MakeRect(fireworks->gameObject(), "Burst", UiLayout::At(b.at, {}, {10, 10}));
    spot->gameObject().AddComponent<UiParticleEffect>()->Configure(FireworkBurst(b.a, b.b, b.delay));
  }
  // The parent gets an effect component of its own, left without a Configure call, because the
  // canvas holds a single reference. Switching this object switches all four bursts under it.
  canvas.parFireWork = fireworks->gameObject().AddComponent<UiParticleEffect>();
  fireworks->gameObject().SetActive(false);

  // Anchored 20 units above the middle of the top edge, so the confetti comes in from outside the
  // screen.
  engine::RectTransform* confetti = ui::MakeRect(hud, "parConfeti", UiLayout::At({0.5f, 1}, {0, 20}, {10, 10}));
  auto* rain = confetti->gameObject().AddComponent<UiParticleEffect>();
  rain->Configure(ConfettiRain(2400));
  canvas.parConfeti = rain;
  confetti->gameObject().SetActive(false);

  engine::RectTransform* coin = ui::MakeRect(hud, "parCoin", UiLayout::Center({10, 10}, {0, 0}));
  auto* coins = coin->gameObject().AddComponent<UiParticleEffect>();
  coins->Configure(CoinShower());
  canvas.parCoin = coins;
  coin->gameObject().SetActive(false);

  engine::RectTransform* up = ui::MakeRect(hud, "parUpgrade", UiLayout::Center({10, 10}, {0, 40}));
  auto* sparkle = up->gameObject().AddComponent<UiParticleEffect>();
  sparkle->Configure(UpgradeSparkle());
  canvas.parUpgrade = sparkle;
  // Off like the others; ShowEffectUpgrade activates it first and then restarts it.
  up->gameObject().SetActive(false);
}

}  // namespace

// Expects a bare root and adds the transform, the canvas and the HUD component before any child is
// built. `hero` may be null, which leaves the portrait empty.
void BuildCanvasGamePlay(engine::GameObject& root, std::shared_ptr<const engine::SkeletonData> hero) {
  root.name = "CanvasGamePlay";
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::Canvas>()->sortingOrder = 10;
  auto* hud = root.AddComponent<CanvasGamePlay>();

  // These four run on their own components: CanvasGamePlay has no field for them, so the returned
  // pointers are dropped.
  BuildHpBar(root);
  BuildProcessBar(root);
  BuildCoinBar(root);
  BuildComboCounter(root);
  // The text is a placeholder until CanvasGamePlay::OnStart calls ShowLevelTitle.
  hud->txtLevel = style::Label(root, "txtLevel", UiLayout::At({0, 1}, {60, -142}, {240, 56}), "Level 1", 48,
                               P::TextLight, engine::TextAlign::Left);
  hud->btnPause = style::IconButton(root, "btnPause", UiLayout::At({1, 1}, {-34, -34}, {124, 124}), Sprite::Rounded(30),
                                    P::Blue, Icon::Pause);

  // Every button sits in the bottom band, below the ground the hero and the enemies walk on,
  // which the camera keeps above a third of the screen's height at every shape.
  MoveButton(root, "btnMoveLeft", 44, Icon::ArrowLeft, EventID::PlayerMoveLeft);
  // Set 246 units to the right of the left button; at a width of 210 that leaves a gap of 36
  // between them.
  MoveButton(root, "btnMoveRight", 290, Icon::ArrowRight, EventID::PlayerMoveRight);
  hud->btnAttack = style::IconButton(root, "btnAttack", UiLayout::At({1, 0}, {-44, 36}, {240, 240}), Sprite::Disc(),
                                     P::Orange, Icon::Sword, 0.56f);
  hud->btnJump = style::IconButton(root, "btnJump", UiLayout::At({1, 0}, {-312, 30}, {176, 176}), Sprite::Disc(),
                                   P::Green, Icon::Jump);
  // Set 204 units to the left of jump; at a width of 176 that leaves a gap of 28 between them.
  hud->btnDash = style::IconButton(root, "btnDash", UiLayout::At({1, 0}, {-516, 30}, {176, 176}), Sprite::Disc(),
                                   P::Blue, Icon::Dash);
  // Reads the buttons back through the HUD's fields, so it has to come after the three assignments
  // above. The pause button is left out and keeps the colours it was built with.
  for (engine::Button* b : {hud->btnAttack.Get(), hud->btnJump.Get(), hud->btnDash.Get()}) {
    b->normalColor = kIdleTint;
    b->pressedColor = kPressedTint;
  }

  // The arrow comes before the panels, so an open panel lies over it.
  hud->DirectionArrow = BuildDirectionArrow(root);
  hud->panelWarning = BuildPanelWarning(root);
  hud->panelRevival = BuildPanelRevival(root);
  // Moves the shared pointer away, so `hero` must not be used after this line; a further panel
  // with a portrait would need a copy taken before it.
  hud->panelLose = BuildPanelLose(root, std::move(hero));
  hud->panelWin = BuildPanelWin(root);
  hud->panelPause = BuildPanelPause(root);
  hud->panelRate = BuildPanelRate(root);
  // Built after the panels, so the fireworks and the confetti play in front of the win panel.
  BuildEffects(root, *hud);
}

void RegisterGameUiTemplates(engine::App& app) {
  // Every fight's HUD shares the hero's one figure, loaded with the game data.
  app.resources().Register(kCanvasGamePlayPath, [](engine::GameObject& root) {
    // Looked up each time a HUD is built, not at registration, so the figure may be loaded in
    // between. A missing figure passes null on.
    const FigureAsset* hero = FindFigure(root.app(), KeyFigure::hero);
    BuildCanvasGamePlay(root, hero ? hero->skeleton : nullptr);
  });
  RegisterCameraTemplate(app);
}

}  // namespace inkblade
