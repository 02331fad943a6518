// The main menu: the hero's card with the upgrade on the right of the hero, the big buttons along
// the bottom, and the skins panel in the card's place while it is open.
#include <array>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/App.h"
#include "engine/ui/Palette.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameData.h"
#include "game/presentation/TweenControl.h"
#include "game/ui/CanvasMain.h"
#include "game/ui/HeroPortrait.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/MenuLayouts.h"
#include "game/ui/PanelSelectMap.h"
#include "game/ui/PanelSetting.h"
#include "game/ui/UiParticleEffect.h"
#include "game/ui/UiStyle.h"

namespace inkblade {

namespace P = engine::ui::Palette;
using engine::Color;
using engine::Icon;
using engine::Sprite;
using engine::UiLayout;
namespace ui = engine::ui;

// Prices come from the table for skins 0 to 9, and past it each further skin adds 500: skin 9
// costs 4000, skin 10 costs 4000 + 500 * (10 - 10 + 1) = 4500 and skin 12 costs 5500. A negative
// number costs nothing. Appending a price to the table moves the start of the 500 steps by itself,
// but the 4000 in the last line has to be kept equal to the table's last entry by hand.
float SkinPrice(int skinNum) {
  static constexpr std::array<float, 10> kPrices{0, 300, 500, 800, 1200, 1600, 2000, 2500, 3000, 4000};
  if (skinNum < 0) return 0;
  if (skinNum < static_cast<int>(kPrices.size())) return kPrices[static_cast<size_t>(skinNum)];
  return 4000 + 500.0f * static_cast<float>(skinNum - static_cast<int>(kPrices.size()) + 1);
}

namespace {

// The box is left out of hit tests, so by default it does not catch taps. A caller whose panel
// must catch them turns raycastTarget back on afterwards, as SkinsPanel does.
engine::Image* Box(engine::GameObject& parent, std::string name, const UiLayout& layout, Color color, float radius) {
  engine::Image* box = ui::MakeImage(parent, std::move(name), layout, Sprite::Rounded(radius), color);
  ui::PanelLook(*box, color);
  box->raycastTarget = false;
  return box;
}

// A stat line on the hero's card: what it is, now, and after the upgrade.
void StatRow(engine::GameObject& card, float y, Icon icon, Color tint, const char* caption,
             engine::Ref<engine::Text>& now, engine::Ref<engine::Text>& next) {
  // The row hangs from the card's top edge, so y is negative and grows downwards. HeroCard places
  // its rows 100 apart and each is 92 high, which leaves 8 between them; a taller row needs a
  // wider step there too.
  engine::Image* well = ui::MakeImage(card, std::string("Row") + caption, UiLayout::At({0.5f, 1}, {0, y}, {660, 92}),
                                      Sprite::Rounded(30), P::Ink);
  well->raycastTarget = false;
  engine::GameObject& w = well->gameObject();
  style::Icon(w, "Icon", UiLayout::At({0, 0.5f}, {20, 0}, {80, 80}), icon, tint);
  style::Label(w, "Caption", UiLayout::At({0, 0.5f}, {116, 0}, {190, 70}), caption, 40, P::TextMuted,
               engine::TextAlign::Left);
  // Both value labels go back through the reference parameters, so the caller's fields point at
  // them from here on. The "0" is only the text they are born with.
  now = style::Label(w, "Now", UiLayout::At({0, 0.5f}, {300, 0}, {150, 80}), "0", 54, P::TextLight);
  style::Icon(w, "To", UiLayout::At({0, 0.5f}, {460, 0}, {56, 56}), Icon::ArrowRight, P::Green);
  next = style::Label(w, "Next", UiLayout::At({1, 0.5f}, {-14, 0}, {150, 80}), "0", 54, P::Green);
}

// The two faces of a price button: the coin price, or a video badge when coins are short.
void PriceFaces(engine::Button& button, const char* verb, engine::Ref<engine::Text>& price,
                engine::Ref<engine::GameObject>& byCoin, engine::Ref<engine::GameObject>& byAds) {
  // Both faces are children of the one button and fill it, so just one of them may be active at a
  // time. The button itself should be made with an empty caption, since each face carries its own
  // text. The verb goes into the object names as well as the labels: "BUY" gives ImgByBUYCoin and
  // ImgByBUYAds.
  engine::GameObject& b = button.gameObject();
  engine::RectTransform* coin = ui::MakeRect(b, std::string("ImgBy") + verb + "Coin", UiLayout::Fill());
  style::Label(coin->gameObject(), "Verb", UiLayout::Stretch({0, 0}, {0.5f, 1}, {}, {10, 4}), verb, 50, P::TextLight);
  style::Icon(coin->gameObject(), "Coin", UiLayout::At({0.5f, 0.5f}, {20, 4}, {70, 70}), Icon::Coin, P::Gold);
  price = style::Label(coin->gameObject(), "Price", UiLayout::Stretch({0.5f, 0}, {1, 1}, {-50, 0}, {50, 4}), "0", 54,
                       P::TextLight, engine::TextAlign::Left);
  engine::Image* ads =
      ui::MakeImage(b, std::string("ImgBy") + verb + "Ads", UiLayout::Fill(), Sprite::Capsule(), P::Purple);
  ui::ButtonLook(*ads, P::Purple);
  // This face covers the whole button, so it stays out of hit tests and the tap is left to the
  // button that owns it.
  ads->raycastTarget = false;
  style::Icon(ads->gameObject(), "Ad", UiLayout::At({0, 0.5f}, {40, 4}, {76, 76}), Icon::AdVideo, P::TextLight);
  style::Label(ads->gameObject(), "Free", UiLayout::Stretch({0, 0}, {1, 1}, {-90, 0}, {40, 4}),
               std::string(verb) + " FREE", 50, P::TextLight);
  // The button starts on the coin price. Whoever holds byCoin and byAds has to switch the two
  // together, or both faces show at once or neither does.
  ads->gameObject().SetActive(false);
  // The caller gets the faces' objects and not their images, so switching one off takes its icon
  // and labels along.
  byCoin = &coin->gameObject();
  byAds = &ads->gameObject();
}

// Fills the menu's hero fields while it builds: three pairs of stat labels, the upgrade button and
// its two faces. The card goes into ListUILayer0, together with the title, the settings button and
// the bottom buttons from the other builders.
void HeroCard(engine::GameObject& canvas, CanvasMain& menu) {
  engine::Image* card = Box(canvas, "HeroCard", UiLayout::At({1, 0.5f}, {-90, 0}, {760, 560}), P::Panel, 48);
  engine::GameObject& c = card->gameObject();
  engine::Image* ribbon =
      ui::MakeImage(c, "Ribbon", UiLayout::At({0.5f, 1}, {0, 44}, {480, 110}), Sprite::Rounded(30), P::Blue);
  ui::ButtonLook(*ribbon, P::Blue);
  ribbon->raycastTarget = false;
  style::Label(ribbon->gameObject(), "Title", UiLayout::Stretch({0, 0}, {1, 1}, {}, {0, 6}), "HERO", 70, P::TextLight);
  StatRow(c, -84, Icon::Star, P::Gold, "HERO LV", menu.txtLevelPlayer, menu.txtLvUpgrade);
  StatRow(c, -184, Icon::Heart, P::Red, "HEALTH", menu.txtHpPlayer, menu.txtHpUpgrade);
  StatRow(c, -284, Icon::Sword, P::Orange, "ATTACK", menu.txtAtkPlayer, menu.txtAtkUpgrade);
  // The caption is empty because PriceFaces puts the text on the button next.
  engine::Button* up = style::LabelButton(c, "BtnUpgrade", UiLayout::At({0.5f, 0}, {0, 36}, {560, 130}), P::Green, "");
  PriceFaces(*up, "UPGRADE", menu.txtCoinUpgrade, menu.ImgUpgradeByCoin, menu.ImgUpgradeByAds);
  menu.BtnUpgrade = up;
  menu.ListUILayer0.emplace_back(&c);
}

// Builds the title, the coin bar and the settings button. The title and the settings button join
// ListUILayer0, but the coin bar does not, so it is not part of what that list switches.
void TopBar(engine::GameObject& canvas, CanvasMain& menu) {
  engine::RectTransform* title = ui::MakeRect(canvas, "Title", UiLayout::At({0, 1}, {60, -40}, {640, 170}));
  engine::Image* slash = ui::MakeImage(title->gameObject(), "Slash", UiLayout::Center({560, 24}, {0, -52}),
                                       Sprite::Capsule(), Color::Rgb(0xd8283a));
  slash->transform().SetLocalRotation(3);
  slash->raycastTarget = false;
  engine::Text* name = style::Label(title->gameObject(), "Name", UiLayout::Center({640, 150}, {0, 10}), "INKBLADE", 130,
                                    Color::Rgb(0xf4f1ea));
  name->outlineWidth = 8;
  menu.ListUILayer0.emplace_back(&title->gameObject());

  engine::Image* pill = ui::MakeImage(canvas, "CoinBar", UiLayout::At({1, 1}, {-60, -50}, {400, 96}), Sprite::Capsule(),
                                      Color::Rgb(0x0b0e16, 0.6f));
  pill->outlineWidth = 4;
  // The CoinBar component sits on the pill and gets its label two steps later, so txtCoin is not
  // set until the label has been made.
  auto* coins = pill->gameObject().AddComponent<CoinBar>();
  style::Icon(pill->gameObject(), "Coin", UiLayout::At({0, 0.5f}, {-22, 0}, {116, 116}), Icon::Coin, P::Gold);
  coins->txtCoin = style::Label(pill->gameObject(), "txtCoin", UiLayout::Stretch({0, 0}, {1, 1}, {-170, 0}, {0, 2}),
                                "0", 58, P::Gold);
  menu.BtnAddCoin = style::IconButton(pill->gameObject(), "BtnAddCoin", UiLayout::At({1, 0.5f}, {14, 0}, {96, 96}),
                                      Sprite::Disc(), P::Green, Icon::Plus, 0.5f);
  // The pill takes the stretch from 60 to 460 in from the right edge, and this button begins at
  // 500, which leaves 40 between them. A wider pill needs this offset moved as well.
  menu.BtnSetting = style::IconButton(canvas, "BtnSetting", UiLayout::At({1, 1}, {-500, -46}, {110, 110}),
                                      Sprite::Disc(), P::Grey, Icon::Gear);
  menu.ListUILayer0.emplace_back(&menu.BtnSetting->gameObject());
}

// On the 1920 wide canvas the skins button spans 60 to 480, the fight button 780 to 1380 around
// its centre at 960 + 120, and the map button 1430 to 1830. The fight button is off centre, and
// only 50 remains between it and the map button.
void BottomButtons(engine::GameObject& canvas, CanvasMain& menu) {
  engine::Button* fight = style::LabelButton(canvas, "BtnFight", UiLayout::At({0.5f, 0}, {120, 70}, {600, 180}),
                                             P::Orange, "FIGHT", Icon::Sword, 96);
  // The tween works on the button's scale: it starts at 0.3 in x and y, waits 0.25 and runs for
  // 0.5. OutBack goes a little past the target before it settles. Only the start is set here, so
  // the end is whatever TweenControl has by default.
  auto* breathe = fight->gameObject().AddComponent<TweenControl>();
  breathe->type = TypeTween::scale;
  breathe->time = 0.5f;
  breathe->delayTime = 0.25f;
  breathe->ease = engine::Ease::OutBack;
  breathe->start = {0.3f, 0.3f, 1};
  menu.BtnFight = fight;
  menu.BtnSelectMap = style::LabelButton(canvas, "BtnSelectMap", UiLayout::At({1, 0}, {-90, 80}, {400, 150}), P::Blue,
                                         "MAP", Icon::Map, 66);
  // The level line is a child of the map button, so it moves and hides with it.
  menu.txtLevel = style::Label(menu.BtnSelectMap->gameObject(), "txtLevel", UiLayout::At({0.5f, 0}, {0, -6}, {400, 50}),
                               "Level 1", 40, P::TextMuted);
  menu.BtnSkins = style::LabelButton(canvas, "BtnSkins", UiLayout::At({0, 0}, {60, 80}, {420, 150}), P::Purple, "SKINS",
                                     Icon::Shop, 58);
  // Get() turns the two Refs into plain pointers, because the braced list needs one element type
  // and fight is already a pointer.
  for (engine::Button* b : {fight, menu.BtnSelectMap.Get(), menu.BtnSkins.Get()})
    menu.ListUILayer0.emplace_back(&b->gameObject());
}

// A skin's button: the hero in that skin, a lock with the price while it is not owned, and a
// frame while it is on display.
Skin* SkinButton(engine::GameObject& grid, int skinNum, engine::Vector2 at,
                 const std::shared_ptr<const engine::SkeletonData>& hero) {
  // The position is measured from the grid's centre. The button starts with its lock showing and
  // its frame hidden, whatever the player owns, so the real state has to be applied through
  // gImgLock and gImgChoose.
  engine::Button* b = ui::MakeButton(grid, "Skin" + std::to_string(skinNum), UiLayout::Center({180, 200}, at),
                                     Sprite::Rounded(28), P::PanelLight);
  // This relies on MakeButton having put an Image on the button's own object; the result is used
  // without a check.
  ui::ButtonLook(*b->gameObject().GetComponent<engine::Image>(), P::PanelLight);
  auto* skin = b->gameObject().AddComponent<Skin>();
  skin->skinNum = skinNum;
  // The price label on the lock is printed from this same field, so the number shown and the
  // number stored agree when the button is built.
  skin->price = SkinPrice(skinNum);
  skin->btnChooseSkin = b;
  HeroPortrait* figure = MakeHeroPortrait(b->gameObject(), "Figure", UiLayout::Center({150, 170}, {0, -6}), hero);
  // Ties the figure to this button's skin. The preview figure in SkinsPanel is made the same way
  // but leaves wornSkin alone.
  figure->wornSkin = skinNum;
  engine::Image* lock =
      ui::MakeImage(b->gameObject(), "gImgLock", UiLayout::Fill(), Sprite::Rounded(28), Color::Rgb(0x0b0e16, 0.62f));
  lock->raycastTarget = false;
  style::Icon(lock->gameObject(), "Lock", UiLayout::Center({80, 80}, {0, 24}), Icon::Lock, P::TextLight);
  style::Icon(lock->gameObject(), "Coin", UiLayout::At({0.5f, 0}, {-46, 36}, {44, 44}), Icon::Coin, P::Gold);
  // The cast drops any fraction. SkinPrice gives whole numbers only, so 300 reads "300" and
  // nothing is lost.
  style::Label(lock->gameObject(), "Price", UiLayout::At({0.5f, 0}, {22, 36}, {110, 50}),
               std::to_string(static_cast<int>(skin->price)), 36, P::Gold);
  // The negative inset lets the frame reach 10 beyond the button on every side, and its corner
  // radius is larger to suit, 34 against 28. The fill is clear, so only the gold outline shows and
  // the hero stays visible inside it.
  engine::Image* frame =
      ui::MakeImage(b->gameObject(), "gImgChoose", UiLayout::Fill(-10), Sprite::Rounded(34), Color::Clear());
  frame->outlineWidth = 9;
  frame->outlineColor = P::Gold;
  frame->raycastTarget = false;
  frame->gameObject().SetActive(false);
  skin->gImgLock = &lock->gameObject();
  skin->gImgChoose = &frame->gameObject();
  return skin;
}

// Builds the whole panel once, with one button for each skin, and leaves it hidden. A skinCount of
// 0 gives an empty grid, while the preview, price button and close button are still made. The
// figures are all given the same shared skeleton data.
void SkinsPanel(engine::GameObject& canvas, CanvasMain& menu, const std::shared_ptr<const engine::SkeletonData>& hero,
                int skinCount) {
  engine::Image* card = Box(canvas, "SkinsUI", UiLayout::At({1, 0.5f}, {-70, -90}, {1160, 820}), P::Panel, 48);
  card->raycastTarget = true;  // taps between the skins stay on the panel
  engine::GameObject& c = card->gameObject();
  engine::Image* ribbon =
      ui::MakeImage(c, "Ribbon", UiLayout::At({0.5f, 1}, {0, 58}, {480, 116}), Sprite::Rounded(30), P::Purple);
  ui::ButtonLook(*ribbon, P::Purple);
  ribbon->raycastTarget = false;
  style::Label(ribbon->gameObject(), "Title", UiLayout::Stretch({0, 0}, {1, 1}, {}, {0, 6}), "SKINS", 74, P::TextLight);
  menu.BtnCloseSkins = style::IconButton(c, "BtnCloseSkins", UiLayout::At({1, 1}, {30, 30}, {110, 110}), Sprite::Disc(),
                                         P::Red, Icon::Close, 0.5f);
  engine::RectTransform* grid = ui::MakeRect(c, "Grid", UiLayout::At({0.5f, 1}, {0, -100}, {1040, 440}));
  for (int i = 0; i < skinCount; ++i) {
    // Two rows of five, centred on the grid, so there is room for ten skins. Columns are 208 apart
    // and start at -416: skin 7 is in column 7 % 5 = 2, so x = -416 + 416 = 0, and it takes the
    // lower row at y = -112. Buttons are 180 by 200, which leaves 28 between columns and 24
    // between rows.
    const engine::Vector2 at{-416.0f + 208.0f * static_cast<float>(i % 5), i < 5 ? 112.0f : -112.0f};
    // Buttons are appended in skin order, so the place in listSkins matches skinNum as long as the
    // list was empty before.
    menu.listSkins.emplace_back(SkinButton(grid->gameObject(), i, at, hero));
  }
  // The preview and what the skin on display costs.
  engine::Image* well = ui::MakeImage(c, "Preview", UiLayout::At({0, 0}, {70, 24}, {250, 250}), Sprite::Disc(), P::Ink);
  well->outlineWidth = 5;
  well->raycastTarget = false;
  HeroPortrait* preview = MakeHeroPortrait(well->gameObject(), "Figure", UiLayout::Center({200, 220}, {0, -6}), hero);
  // The menu keeps the drawn figure, not the HeroPortrait around it.
  menu.skeletonGraphic = preview->figure;
  menu.BtnBuySkins = style::LabelButton(c, "BtnBuySkins", UiLayout::At({1, 0}, {-70, 90}, {560, 140}), P::Green, "");
  PriceFaces(*menu.BtnBuySkins, "BUY", menu.txtPrice, menu.ImgPriceBuySkin, menu.ImgAdsBuySkin);
  // The buy button and the "Equipped" plate below share the same place and size, so only one
  // should be visible. The panel starts with the plate on and the button off.
  menu.BtnBuySkins->gameObject().SetActive(false);
  engine::Image* worn = ui::MakeImage(c, "Equipped", UiLayout::At({1, 0}, {-70, 90}, {560, 140}), Sprite::Capsule(),
                                      Color::Rgb(0x0b0e16, 0.5f));
  worn->raycastTarget = false;
  style::Icon(worn->gameObject(), "Check", UiLayout::At({0, 0.5f}, {40, 0}, {80, 80}), Icon::Check, P::Green);
  style::Label(worn->gameObject(), "Label", UiLayout::Stretch({0, 0}, {1, 1}, {-100, 0}, {50, 2}), "EQUIPPED", 56,
               P::Green);
  // Only the plate goes into ListUILayer1; the buy button is reached through its own field.
  menu.ListUILayer1.emplace_back(&worn->gameObject());
  style::Label(c, "Hint", UiLayout::At({1, 0}, {-70, 28}, {560, 50}), "Tap a skin to try it on", 36, P::TextMuted);
  menu.SkinsUI = &c;
  c.SetActive(false);
}

}  // namespace

// The CanvasMain component is added first because each builder writes its buttons, labels and
// lists straight into it. The returned pointer belongs to the canvas object and lives as long as
// that does.
CanvasMain* BuildCanvasMain(engine::GameObject& canvas, std::shared_ptr<const engine::SkeletonData> hero,
                            engine::SkeletonAnimation* worldHero) {
  auto* menu = canvas.AddComponent<CanvasMain>();
  menu->skeletonAnimation = worldHero;
  TopBar(canvas, *menu);
  HeroCard(canvas, *menu);
  BottomButtons(canvas, *menu);
  const GameData* data = GameData::Find(canvas.app());
  // Without game data the skin count is 0, and the menu is still built, with an empty skins grid.
  SkinsPanel(canvas, *menu, hero, data ? data->dataSkins.Count() : 0);
  // The sparkle bursts round the hero on the left.
  engine::RectTransform* up = ui::MakeRect(canvas, "parUpgrade", UiLayout::At({0, 0}, {470, 520}, {10, 10}));
  auto* sparkle = up->gameObject().AddComponent<UiParticleEffect>();
  sparkle->Configure(UpgradeSparkle());
  menu->parUpgrade = sparkle;
  up->gameObject().SetActive(false);
  return menu;
}

}  // namespace inkblade
