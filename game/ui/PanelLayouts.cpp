// The fight's panels. Each is a dimmed full-screen root with a card that grows in when opened.
#include "game/ui/PanelLayouts.h"

#include <array>

#include "engine/anim/SkeletonData.h"
#include "engine/core/App.h"
#include "engine/ui/Palette.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/HeroPortrait.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/PanelLose.h"
#include "game/ui/PanelPause.h"
#include "game/ui/PanelRate.h"
#include "game/ui/PanelRevival.h"
#include "game/ui/PanelWin.h"
#include "game/ui/UiStyle.h"

namespace inkblade {

namespace P = engine::ui::Palette;
using engine::Color;
using engine::Icon;
using engine::Sprite;
using engine::UiLayout;
namespace ui = engine::ui;

namespace {

// A row of stars over a card's title; the middle one larger, as a reward screen shows them.
std::array<engine::Ref<engine::Image>, 3> Stars(engine::GameObject& card, float y) {
  // The three arrays are read together by index, left to right, and the returned array keeps that
  // order. With y = -104 the side stars hang from -104 and the middle one from -80. As it is 40
  // taller and 24 higher, its centre stays almost level with theirs, at -160 against -164. Only 10
  // is left between neighbours, since a side star ends at 90 from the centre and the middle one at
  // 80.
  const float xs[] = {-150, 0, 150}, sizes[] = {120, 160, 120}, lift[] = {0, 24, 0};
  std::array<engine::Ref<engine::Image>, 3> stars;
  for (size_t i = 0; i < 3; ++i)
    stars[i] = style::Icon(card, "Star", UiLayout::At({0.5f, 1}, {xs[i], y + lift[i]}, {sizes[i], sizes[i]}),
                           Icon::Star, P::Gold);
  return stars;
}

// A rounded well inside a card that groups a value with its caption.
engine::Image* Well(engine::GameObject& card, const UiLayout& layout) {
  // Every well gets the same object name, so a card with several cannot tell them apart by name;
  // keep the returned pointer instead. It takes no taps itself, but buttons placed inside it still
  // can, as on the lose panel.
  engine::Image* well = ui::MakeImage(card, "Well", layout, Sprite::Rounded(30), P::Ink);
  well->outlineWidth = 3;
  well->outlineColor = Color::Rgb(0x141a26, 0.8f);
  well->raycastTarget = false;
  return well;
}

}  // namespace

// Heights on the 780 card, counted from its top: the middle star ends at 240, the well runs from
// 262 to 458, and the double-coins button starts at 780 - 268 = 512. Changing one of these sizes
// means checking the next one down.
PanelWin* BuildPanelWin(engine::GameObject& canvas) {
  engine::GameObject* root = style::PanelRoot(canvas, "panelWin");
  auto* panel = root->AddComponent<PanelWin>();
  // Top to bottom, nothing touching: ribbon, stars, the coin well, then the buttons' row.
  engine::Image* card = style::Card(*root, {900, 780}, "VICTORY!", P::Orange);
  engine::GameObject& c = card->gameObject();
  // The stars are made lit and gold; the panel keeps all three so that it can change them by
  // index.
  panel->imgStars = Stars(c, -104);
  engine::Image* well = Well(c, UiLayout::At({0.5f, 1}, {0, -262}, {620, 196}));
  style::Label(well->gameObject(), "Caption", UiLayout::At({0.5f, 1}, {0, -24}, {600, 50}), "COINS EARNED", 38,
               P::TextMuted);
  style::Icon(well->gameObject(), "Coin", UiLayout::Center({100, 100}, {-130, -36}), Icon::Coin, P::Gold);
  panel->txtCoinRw = style::Label(well->gameObject(), "txtCoinRw", UiLayout::Center({300, 110}, {60, -36}), "+0", 96,
                                  P::Gold, engine::TextAlign::Left);
  // The button row has two sets that use the same space. This one spans -260 to 260 and 132 to 268
  // from the bottom, right across the home and next buttons, so the two sets must not be shown
  // together. The panel starts with this button alone.
  panel->BtnX2RW = style::LabelButton(c, "BtnX2RW", UiLayout::At({0.5f, 0}, {0, 132}, {520, 136}), P::Purple,
                                      "x2 COINS", Icon::AdVideo);
  panel->BtnNoThanks = style::TextButton(c, "BtnNoThanks", UiLayout::At({0.5f, 0}, {0, 30}, {360, 76}), "No, thanks");
  // Hidden at first, so the offer stands alone until the panel brings up the way to decline it. It
  // ends at 106 from the bottom, 26 below the offer button, so those two can be shown together.
  panel->BtnNoThanks->gameObject().SetActive(false);
  panel->BtnHome = style::IconButton(c, "BtnHome", UiLayout::At({0.5f, 0}, {-250, 110}, {150, 150}), Sprite::Disc(),
                                     P::Blue, Icon::Home);
  panel->BtnNext = style::LabelButton(c, "BtnNext", UiLayout::At({0.5f, 0}, {90, 110}, {440, 150}), P::Green, "NEXT",
                                      Icon::Next, 68);
  // Home and next begin hidden because they lie under the offer. Both have to be switched on once
  // it is gone, or the player has no way off the panel.
  panel->BtnHome->gameObject().SetActive(false);
  panel->BtnNext->gameObject().SetActive(false);
  return panel;
}

// Builds the countdown ring with the heart and the number inside it, then the two answers. Only
// "REVIVE" can be pressed at first.
PanelRevival* BuildPanelRevival(engine::GameObject& canvas) {
  engine::GameObject* root = style::PanelRoot(canvas, "panelRevival");
  auto* panel = root->AddComponent<PanelRevival>();
  engine::Image* card = style::Card(*root, {780, 700}, "REVIVE?", P::Red);
  engine::GameObject& c = card->gameObject();
  // This is the dark track. The gold ring is its child, fills it and uses the same RingOf(0.2f)
  // shape, so the two stay exactly on top of each other if the track is moved or resized. Change
  // the thickness in both places.
  engine::Image* ringBack =
      ui::MakeImage(c, "RingBack", UiLayout::Center({290, 290}, {0, 70}), Sprite::RingOf(0.2f), P::Ink);
  ringBack->raycastTarget = false;
  // The ring fills as the offer runs out.
  engine::Image* ring =
      ui::MakeImage(ringBack->gameObject(), "ImgCountdown", UiLayout::Fill(), Sprite::RingOf(0.2f), P::Gold);
  // A radial fill that starts at the top and is empty at 0. A fillAmount of 0.25 would show a
  // quarter of the ring, so the panel should write the share of time used, not the share left.
  ring->fillMethod = engine::FillMethod::Radial360;
  ring->fillOrigin = engine::FillOrigin::Top;
  ring->fillAmount = 0;
  ring->raycastTarget = false;
  style::Icon(ringBack->gameObject(), "Heart", UiLayout::Center({64, 64}, {0, 68}), Icon::Heart, P::Red);
  panel->ImgCountdown = ring;
  // The "5" only holds the place of the first number. The label sits below the ring's centre to
  // leave room for the heart above it.
  panel->txtTimeCountdown = style::Label(ringBack->gameObject(), "txtTimeCountdown",
                                         UiLayout::Center({200, 120}, {0, -34}), "5", 112, P::TextLight);
  panel->btnRevival = style::LabelButton(c, "btnRevival", UiLayout::At({0.5f, 0}, {0, 120}, {480, 136}), P::Green,
                                         "REVIVE", Icon::AdVideo);
  panel->btnNoThank = style::TextButton(c, "btnNoThank", UiLayout::At({0.5f, 0}, {0, 30}, {360, 76}), "No, thanks");
  // Declining starts out hidden, as on the win panel.
  panel->btnNoThank->gameObject().SetActive(false);
  return panel;
}

// Takes the skeleton data by value and hands it on to the portrait, so `hero` is empty after that
// call and must not be used further down. The level and price texts set here last only until
// PanelLose::SetUpPanel writes the real ones, which it does on start and after each upgrade.
PanelLose* BuildPanelLose(engine::GameObject& canvas, std::shared_ptr<const engine::SkeletonData> hero) {
  engine::GameObject* root = style::PanelRoot(canvas, "panelLose");
  auto* panel = root->AddComponent<PanelLose>();
  engine::Image* card = style::Card(*root, {960, 720}, "DEFEATED", Color::Rgb(0x8a3246));
  engine::GameObject& c = card->gameObject();
  // The hero's portrait well, with the hero standing in it in the player's skin.
  engine::Image* portrait =
      ui::MakeImage(c, "Portrait", UiLayout::At({0, 1}, {90, -120}, {260, 260}), Sprite::Disc(), P::Ink);
  portrait->outlineWidth = 5;
  portrait->raycastTarget = false;
  // The panel keeps the drawn figure, and PanelLose::Upgrade queues its upgrade animation on it.
  panel->skeletonGraphic =
      MakeHeroPortrait(portrait->gameObject(), "Figure", UiLayout::Center({200, 220}, {0, -6}), std::move(hero))
          ->figure;
  panel->txtLevelPlayer = style::Label(portrait->gameObject(), "txtLevelPlayer",
                                       UiLayout::At({0.5f, 0}, {0, -54}, {300, 56}), "HERO LV 1", 50, P::TextLight);

  // On the 960 wide card the portrait spans 90 to 350 and this well 400 to 900, so 50 remains
  // between them.
  engine::Image* well = Well(c, UiLayout::At({1, 1}, {-60, -120}, {500, 300}));
  engine::GameObject& w = well->gameObject();
  panel->txtLevelUpgrade = style::Label(w, "txtLevelUpgrade", UiLayout::At({0.5f, 1}, {0, -30}, {480, 60}),
                                        "UPGRADE TO LV 2", 44, P::TextLight);
  style::Label(w, "Hint", UiLayout::At({0.5f, 1}, {0, -88}, {480, 40}), "More health, harder hits", 32, P::TextMuted);
  // The caption is empty because the two faces below carry the text. At the last level PanelLose
  // makes this button not interactable and writes "MAX" on the price face.
  panel->btnUpgrade = style::LabelButton(w, "btnUpgrade", UiLayout::At({0.5f, 0}, {0, 26}, {400, 120}), P::Orange, "");
  engine::GameObject& up = panel->btnUpgrade->gameObject();
  // The price and the free-video face fill the same button. SetUpPanel shows exactly one of them:
  // the price when the coins cover it, the video otherwise. Having just enough counts as enough,
  // so 500 coins against a price of 500 shows the price.
  engine::RectTransform* price = ui::MakeRect(up, "gUpgradePrice", UiLayout::Fill());
  style::Icon(price->gameObject(), "Coin", UiLayout::At({0, 0.5f}, {40, 4}, {84, 84}), Icon::Coin, P::Gold);
  panel->txtPriceUpgrade = style::Label(price->gameObject(), "txtPriceUpgrade",
                                        UiLayout::Stretch({0, 0}, {1, 1}, {-110, 0}, {44, 4}), "0", 60, P::TextLight);
  engine::Image* ads = ui::MakeImage(up, "gUpgradeAds", UiLayout::Fill(), Sprite::Capsule(), P::Purple);
  ui::ButtonLook(*ads, P::Purple);
  // The face lies over the whole button, so it must stay out of hit tests for the press to be the
  // button's.
  ads->raycastTarget = false;
  style::Icon(ads->gameObject(), "Ad", UiLayout::At({0, 0.5f}, {44, 4}, {76, 76}), Icon::AdVideo, P::TextLight);
  style::Label(ads->gameObject(), "Free", UiLayout::Stretch({0, 0}, {1, 1}, {-110, 0}, {44, 4}), "FREE", 60,
               P::TextLight);
  ads->gameObject().SetActive(false);
  // These are the faces' objects, so hiding one hides its icon and label too.
  panel->gUpgradePrice = &price->gameObject();
  panel->gUpgradeAds = &ads->gameObject();

  // Home and retry can be used from the start, unlike the same pair on the win panel, because
  // nothing else shares their row.
  panel->btnHome = style::IconButton(c, "btnHome", UiLayout::At({0.5f, 0}, {-250, 56}, {150, 150}), Sprite::Disc(),
                                     P::Blue, Icon::Home);
  panel->btnRetry = style::LabelButton(c, "btnRetry", UiLayout::At({0.5f, 0}, {90, 56}, {440, 150}), P::Green, "RETRY",
                                       Icon::Retry, 68);
  return panel;
}

// One card holds two views, the question and the goodbye. Each is a bare rect that fills the card
// and parents everything in its view, so the panel swaps them by switching gRate and gSorry. The
// goodbye starts hidden.
PanelRate* BuildPanelRate(engine::GameObject& canvas) {
  engine::GameObject* root = style::PanelRoot(canvas, "panelRate");
  auto* panel = root->AddComponent<PanelRate>();
  engine::Image* card = style::Card(*root, {820, 620}, "RATE US", P::Blue);
  engine::GameObject& c = card->gameObject();

  engine::RectTransform* ask = ui::MakeRect(c, "gRate", UiLayout::Fill());
  const float xs[] = {-240, -120, 0, 120, 240};
  // These stars are decoration only: no reference is kept and they are not buttons.
  for (float x : xs)
    style::Icon(ask->gameObject(), "Star", UiLayout::At({0.5f, 1}, {x, -140}, {110, 110}), Icon::Star, P::Gold);
  style::Label(ask->gameObject(), "Ask", UiLayout::At({0.5f, 1}, {0, -280}, {720, 120}),
               "Enjoying the fight?\nTell us in the store!", 46, P::TextLight);
  // This button spans -20 to 320 and the "NO" button -330 to -70, so the pair is 50 apart and
  // roughly centred on the card although the widths differ.
  panel->btnRate = style::LabelButton(ask->gameObject(), "btnRate", UiLayout::At({0.5f, 0}, {150, 60}, {340, 130}),
                                      P::Green, "RATE", Icon::Star);
  panel->btnNoRate = style::LabelButton(ask->gameObject(), "btnNoRate", UiLayout::At({0.5f, 0}, {-200, 60}, {260, 130}),
                                        P::Grey, "NO", Icon::None);
  panel->btnCloseRate = style::IconButton(ask->gameObject(), "btnCloseRate", UiLayout::At({1, 1}, {30, 30}, {104, 104}),
                                          Sprite::Disc(), P::Red, Icon::Close, 0.5f);

  engine::RectTransform* sorry = ui::MakeRect(c, "gSorry", UiLayout::Fill());
  style::Icon(sorry->gameObject(), "Heart", UiLayout::At({0.5f, 1}, {0, -130}, {140, 140}), Icon::Heart, P::Red);
  style::Label(sorry->gameObject(), "Thanks", UiLayout::At({0.5f, 1}, {0, -300}, {720, 120}),
               "Thanks all the same!\nWe keep making it better.", 46, P::TextLight);
  panel->btnOkSorry = style::LabelButton(sorry->gameObject(), "btnOkSorry",
                                         UiLayout::At({0.5f, 0}, {0, 60}, {320, 130}), P::Green, "OK", Icon::Check);
  // The goodbye has its own close button in the same corner as the question's, because that one
  // disappears together with its view.
  panel->btnCloseSorry =
      style::IconButton(sorry->gameObject(), "btnCloseSorry", UiLayout::At({1, 1}, {30, 30}, {104, 104}),
                        Sprite::Disc(), P::Red, Icon::Close, 0.5f);
  sorry->gameObject().SetActive(false);
  // Both views must be assigned: they are the panel's only handles for swapping them.
  panel->gRate = &ask->gameObject();
  panel->gSorry = &sorry->gameObject();
  return panel;
}

// One sound switch: a caption with its icon and an ON/OFF pair; the lit half is the state.
void SwitchRow(engine::GameObject& card, float y, Icon icon, const char* caption, engine::Ref<engine::Button>& onButton,
               engine::Ref<engine::Button>& offButton, engine::Ref<engine::Image>& onMark,
               engine::Ref<engine::Image>& offMark) {
  // The row is placed by y from the card's top edge, so y is negative. The four references are
  // outputs, and the caller has to pass them in the right order: on and off are the same type, so
  // swapped arguments still compile.
  style::Icon(card, "Icon", UiLayout::At({0, 1}, {80, y}, {96, 96}), icon, P::TextLight);
  style::Label(card, "Caption", UiLayout::At({0, 1}, {196, y}, {240, 96}), caption, 50, P::TextLight,
               engine::TextAlign::Left);
  engine::Image* track =
      ui::MakeImage(card, "Track", UiLayout::At({1, 1}, {-70, y - 4}, {340, 100}), Sprite::Capsule(), P::Ink);
  track->outlineWidth = 4;
  track->raycastTarget = false;
  // Builds one half of the switch: it returns the button and passes the coloured mark back through
  // `mark`. The halves are 164 wide at -80 and 80, so they overlap by 4 in the middle and reach
  // 162 to either side, leaving 8 inside the 340 wide track.
  auto half = [&](const char* name, float x, const char* label, Color lit, engine::Ref<engine::Image>& mark) {
    // The button's own image is fully transparent and serves as the touch area. What the player
    // sees is the mark on top, so a half can go dark and still be pressed.
    engine::Button* b = ui::MakeButton(track->gameObject(), name, UiLayout::Center({164, 84}, {x, 0}),
                                       Sprite::Capsule(), Color::Rgb(0x000000, 0));
    // With no transition the button does not restyle itself on a press; the mark alone tells the
    // state.
    b->transition = engine::Button::Transition::None;
    // Both marks are visible when the row is built, so it shows no state until the owner has
    // switched one of them off.
    engine::Image* m = ui::MakeImage(b->gameObject(), "Mark", UiLayout::Fill(), Sprite::Capsule(), lit);
    m->gloss = 1;
    m->raycastTarget = false;
    mark = m;
    style::Label(b->gameObject(), "Label", UiLayout::Stretch({0, 0}, {1, 1}, {}, {0, 2}), label, 44, P::TextLight);
    return b;
  };
  onButton = half("On", -80, "ON", P::Green, onMark);
  offButton = half("Off", 80, "OFF", P::Grey, offMark);
}

// The two rows are 130 apart with a 100 high track, which leaves 30 between them. The lower track
// ends at 260 + 4 + 100 = 364 from the top and the buttons begin at 660 - 230 = 430, so a third
// row would need a taller card.
PanelPause* BuildPanelPause(engine::GameObject& canvas) {
  engine::GameObject* root = style::PanelRoot(canvas, "panelPause");
  auto* panel = root->AddComponent<PanelPause>();
  engine::Image* card = style::Card(*root, {800, 660}, "PAUSED", P::Blue);
  engine::GameObject& c = card->gameObject();
  SwitchRow(c, -130, Icon::Music, "Music", panel->btnOnMusic, panel->btnOffMusic, panel->imageOnMusic,
            panel->imageOffMusic);
  SwitchRow(c, -260, Icon::Speaker, "Sound", panel->btnOnSFX, panel->btnOffSFX, panel->imageOnSfx, panel->imageOffSfx);
  // Home spans -305 to -155 and continue -140 to 340, so only 15 separates them; widen either and
  // the other has to move.
  panel->btnHome = style::IconButton(c, "btnHome", UiLayout::At({0.5f, 0}, {-230, 80}, {150, 150}), Sprite::Disc(),
                                     P::Blue, Icon::Home);
  panel->btnContinue = style::LabelButton(c, "btnContinue", UiLayout::At({0.5f, 0}, {100, 80}, {480, 150}), P::Green,
                                          "CONTINUE", Icon::Play, 52);
  return panel;
}

// Unlike the other panels this one has no dimmed root and no card: the band itself is the object
// that carries the component. Its side anchors are 0 and 1, so it follows the canvas width, while
// both vertical anchors sit at the middle and keep its height fixed.
PanelWarning* BuildPanelWarning(engine::GameObject& canvas) {
  engine::Image* band =
      ui::MakeImage(canvas, "panelWarning", UiLayout::Stretch({0, 0.5f}, {1, 0.5f}, {0, 170}, {0, 150}), Sprite::Box(),
                    Color::Rgb(0xb3122a, 0.78f));
  // The band runs across the whole screen, so it is left out of hit tests and does not take taps
  // from the controls beneath it.
  band->raycastTarget = false;
  auto* panel = band->gameObject().AddComponent<PanelWarning>();
  engine::Text* text = style::Label(band->gameObject(), "txtWarning", UiLayout::Stretch({0, 0}, {1, 1}, {}, {0, 4}),
                                    "!  BOSS INCOMING  !", 96, P::TextLight);
  text->outlineWidth = 6;
  // The panel gets the band and the text as separate references because each has its own colour;
  // changing the band's image does not touch the label.
  panel->imgWarning = band;
  panel->txtWarning = text;
  // The band is hidden last, once both references are set. The component sits on the same object,
  // so it is inactive as well until the object is switched on from outside.
  band->gameObject().SetActive(false);
  return panel;
}

}  // namespace inkblade
