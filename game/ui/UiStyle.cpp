/*
 * Builds the game's buttons, labels and panels by calling the engine's UI builders and then
 * restyling what they return. The filled buttons go through Face and get their content from Icon
 * and Label as child objects. A panel takes two steps: PanelRoot makes the inactive backdrop, and
 * Card is then built inside it. Restyling has to follow the builder or look call, since a later
 * look call could overwrite it.
 */
#include "game/ui/UiStyle.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/ui/Palette.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/TweenControl.h"
#include "game/presentation/UIButtonCustom.h"

namespace inkblade::style {

namespace P = engine::ui::Palette;
using engine::Color;
using engine::UiLayout;

namespace {
// Shared base of IconButton and LabelButton. It dereferences the button object's Image unchecked,
// so it relies on MakeButton having put one there.
engine::Button* Face(engine::GameObject& parent, std::string name, const UiLayout& layout, engine::Sprite shape,
                     Color face) {
  engine::Button* b = engine::ui::MakeButton(parent, std::move(name), layout, shape, face);
  engine::ui::ButtonLook(*b->gameObject().GetComponent<engine::Image>(), face);
  b->gameObject().AddComponent<UIButtonCustom>();
  return b;
}
}  // namespace

engine::Image* Icon(engine::GameObject& parent, std::string name, const UiLayout& layout, engine::Icon icon,
                    Color color) {
  engine::Image* i = engine::ui::MakeImage(parent, std::move(name), layout, engine::Sprite::IconOf(icon), color);
  i->shadowColor = Color::Rgb(0x000000, 0.3f);
  i->shadowOffset = {0, -5};
  // Lets a press on the icon reach the button beneath it.
  i->raycastTarget = false;
  return i;
}

engine::Button* IconButton(engine::GameObject& parent, std::string name, const UiLayout& layout, engine::Sprite shape,
                           Color face, engine::Icon icon, float iconShare) {
  engine::Button* b = Face(parent, std::move(name), layout, shape, face);
  // Takes the shorter side, so the icon fits a button that is not square: 200 x 100 with a share
  // of 0.55 gives 55. The layout must carry the button's real size in sizeDelta.
  float side = std::min(layout.sizeDelta.x, layout.sizeDelta.y) * iconShare;
  Icon(b->gameObject(), "icon", UiLayout::Center({side, side}, {0, 4}), icon, P::TextLight);
  return b;
}

engine::Button* LabelButton(engine::GameObject& parent, std::string name, const UiLayout& layout, Color face,
                            const std::string& label, engine::Icon icon, float fontSize) {
  engine::Button* b = Face(parent, std::move(name), layout, engine::Sprite::Capsule(), face);
  float h = layout.sizeDelta.y;
  float shift = 0;
  if (icon != engine::Icon::None) {
    float side = h * 0.58f;
    // Moves the label right to make room for the icon. At a height of 100 the icon is 58 wide and
    // the label shifts by 31.9; without an icon the shift stays 0 and the label is centred.
    shift = side * 0.55f;
    Icon(b->gameObject(), "icon", UiLayout::At({0, 0.5f}, {h * 0.42f, 4}, {side, side}), icon, P::TextLight);
  }
  Label(b->gameObject(), "label", UiLayout::Stretch({0, 0}, {1, 1}, {}, {shift, 4}), label, fontSize, P::TextLight);
  return b;
}

engine::Button* TextButton(engine::GameObject& parent, std::string name, const UiLayout& layout,
                           const std::string& label, float fontSize) {
  // Does not use Face, so the fully transparent capsule gets no ButtonLook. It still gives the
  // button its shape.
  engine::Button* b =
      engine::ui::MakeButton(parent, std::move(name), layout, engine::Sprite::Capsule(), Color::Rgb(0x000000, 0.0f));
  b->gameObject().AddComponent<UIButtonCustom>();
  engine::Text* t = Label(b->gameObject(), "label", UiLayout::Fill(), label, fontSize, P::TextMuted);
  // Must come after Label, which applies LabelLook and with it the outline.
  t->outlineWidth = 0;
  return b;
}

engine::Text* Label(engine::GameObject& parent, std::string name, const UiLayout& layout, const std::string& text,
                    float fontSize, Color color, engine::TextAlign align) {
  engine::Text* t = engine::ui::MakeText(parent, std::move(name), layout, text, fontSize, color, align);
  engine::ui::LabelLook(*t);
  return t;
}

engine::GameObject* PanelRoot(engine::GameObject& canvas, std::string name) {
  engine::Image* dim =
      engine::ui::MakeImage(canvas, std::move(name), UiLayout::Fill(), engine::Sprite::Box(), P::Overlay);
  // Switched off before it is returned, so the caller can fill the panel while it is hidden and
  // activate it when needed.
  dim->gameObject().SetActive(false);
  return &dim->gameObject();
}

engine::Image* Card(engine::GameObject& panel, engine::Vector2 size, const std::string& title, Color ribbon) {
  engine::Image* card =
      engine::ui::MakeImage(panel, "Card", UiLayout::Center(size, {0, -20}), engine::Sprite::Rounded(56), P::Panel);
  engine::ui::PanelLook(*card, P::Panel);
  // A lighter inset keeps the card from reading as one flat slab.
  engine::Image* inset = engine::ui::MakeImage(card->gameObject(), "Inset", UiLayout::Fill(22),
                                               engine::Sprite::Rounded(40), P::PanelLight);
  // Replaces the PanelLight colour passed to MakeImage, so the inset's shade is set here.
  inset->color = Color::Rgb(0x34406a);
  inset->raycastTarget = false;
  engine::Image* band =
      engine::ui::MakeImage(card->gameObject(), "Ribbon", UiLayout::At({0.5f, 1}, {0, 50}, {size.x * 0.72f, 128}),
                            engine::Sprite::Rounded(34), ribbon);
  engine::ui::ButtonLook(*band, ribbon);
  band->raycastTarget = false;
  Label(band->gameObject(), "Title", UiLayout::Stretch({0, 0}, {1, 1}, {}, {0, 6}), title, 80, P::TextLight);
  auto* grow = card->gameObject().AddComponent<TweenControl>();
  grow->type = TypeTween::scale;
  grow->time = 0.4f;
  grow->delayTime = 0;
  grow->ease = engine::Ease::OutBack;
  // Starts at 55% scale; OutBack runs slightly past the final size before settling.
  grow->start = {0.55f, 0.55f, 1};
  return card;
}

}  // namespace inkblade::style
