#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Sprite.h"

namespace engine {

class App;
class GameObject;
class Button;
class Image;
class RectTransform;
class Text;

// Where a new UI object goes inside its parent, in canvas units.
struct UiLayout {
  Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
  Vector2 position{};           // anchored position
  Vector2 sizeDelta{100, 100};  // the size, when both anchors coincide

  // Box of `size` pinned by its own `anchor` point to the same point of the parent, shifted by
  // `offset`: At({1, 1}, {-40, -40}, {160, 160}) sits 40 units in from the top-right corner.
  static UiLayout At(Vector2 anchor, Vector2 offset, Vector2 size) { return {anchor, anchor, anchor, offset, size}; }
  static UiLayout Center(Vector2 size, Vector2 offset = {}) { return At({0.5f, 0.5f}, offset, size); }
  // Stretched over the parent, inset on every side.
  static UiLayout Fill(float inset = 0) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-2 * inset, -2 * inset}}; }
  // Stretched between two anchors, grown by sizeDelta.
  static UiLayout Stretch(Vector2 min, Vector2 max, Vector2 sizeDelta = {}, Vector2 offset = {}) {
    return {min, max, {0.5f, 0.5f}, offset, sizeDelta};
  }
};

namespace ui {

// A canvas root (Canvas + RectTransform) in the active scene.
GameObject* MakeCanvas(App& app, std::string name, int sortingOrder = 0);
// An empty UI object (a group, a panel root) under `parent`.
RectTransform* MakeRect(GameObject& parent, std::string name, const UiLayout& layout);
Image* MakeImage(GameObject& parent, std::string name, const UiLayout& layout, Sprite sprite, Color color);
Text* MakeText(GameObject& parent, std::string name, const UiLayout& layout, std::string text, float fontSize,
               Color color, TextAlign align = TextAlign::Center);
// A button: an Image face plus a Button on one object. Add icons and labels as children.
Button* MakeButton(GameObject& parent, std::string name, const UiLayout& layout, Sprite sprite, Color color);

// The house look: chunky face with a darker lip, dark outline, gloss and a soft drop shadow.
void ButtonLook(Image& image, Color face);
// Panel look: outline and a deep shadow, no lip.
void PanelLook(Image& image, Color body);
// Readable label on any background: dark outline and a drop shadow.
void LabelLook(Text& text);

}  // namespace ui
}  // namespace engine
