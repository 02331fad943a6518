/*
 * Builds UI objects in layers: MakeRect() creates the object and its placement, MakeImage() and
 * MakeText() add a graphic to it, and MakeButton() adds a Button to an image. The look functions
 * only overwrite style fields of an existing graphic, so they can be applied again at any time.
 */
#include "engine/ui/UiBuilder.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Palette.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

GameObject* MakeCanvas(App& app, std::string name, int sortingOrder) {
  GameObject* obj = app.CreateObject(std::move(name));
  obj->AddComponent<RectTransform>();
  obj->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return obj;
}

RectTransform* MakeRect(GameObject& parent, std::string name, const UiLayout& l) {
  GameObject* obj = parent.app().CreateObject(std::move(name), &parent.transform());
  auto* rt = obj->AddComponent<RectTransform>();
  rt->anchorMin = l.anchorMin;
  rt->anchorMax = l.anchorMax;
  rt->pivot = l.pivot;
  rt->sizeDelta = l.sizeDelta;
  // The position goes through the setter because it is stored in the Transform, not in a
  // RectTransform field.
  rt->SetAnchoredPosition(l.position);
  return rt;
}

Image* MakeImage(GameObject& parent, std::string name, const UiLayout& layout, Sprite sprite, Color color) {
  auto* img = MakeRect(parent, std::move(name), layout)->gameObject().AddComponent<Image>();
  img->sprite = sprite;
  img->color = color;
  return img;
}

Text* MakeText(GameObject& parent, std::string name, const UiLayout& layout, std::string text, float fontSize,
               Color color, TextAlign align) {
  auto* t = MakeRect(parent, std::move(name), layout)->gameObject().AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = align;
  return t;
}

// Image and Button share one object, so the image stays reachable from the returned button's
// object.
Button* MakeButton(GameObject& parent, std::string name, const UiLayout& layout, Sprite sprite, Color color) {
  Image* face = MakeImage(parent, std::move(name), layout, sprite, color);
  return face->gameObject().AddComponent<Button>();
}

// The shadow drops 12 units, past the lip's 8, so it still shows below the lip.
void ButtonLook(Image& image, Color face) {
  image.color = face;
  image.lipDepth = 8;
  image.outlineWidth = 4;
  image.outlineColor = Palette::Outline;
  image.gloss = 1;
  image.shadowColor = Palette::Shadow;
  image.shadowOffset = {0, -12};
  image.shadowSoftness = 8;
}

// Leaves lipDepth and gloss as they are, so an image styled by ButtonLook() before keeps both.
void PanelLook(Image& image, Color body) {
  image.color = body;
  image.outlineWidth = 5;
  image.outlineColor = Palette::Outline;
  image.shadowColor = Color::Rgb(0x000000, 0.45f);
  image.shadowOffset = {0, -16};
  image.shadowSoftness = 14;
}

// Set fontSize first, as the sizes are worked out once from it: 48 gives an outline of 2.88 and a
// shadow 3.84 down. Below about 33 the outline stays at 2.
void LabelLook(Text& text) {
  text.outlineWidth = std::max(2.0f, text.fontSize * 0.06f);
  text.outlineColor = Palette::Outline;
  text.shadowColor = Color::Rgb(0x000000, 0.4f);
  text.shadowOffset = {0, -text.fontSize * 0.08f};
}

}  // namespace engine::ui
