#pragma once
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace inkblade::style {

// The game's own widgets on top of the engine's house look: every button sinks when pressed.

// A chunky button with a centred icon.
engine::Button* IconButton(engine::GameObject& parent, std::string name, const engine::UiLayout& layout,
                           engine::Sprite shape, engine::Color face, engine::Icon icon, float iconShare = 0.55f);
// A pill button with a label and an optional icon before it.
engine::Button* LabelButton(engine::GameObject& parent, std::string name, const engine::UiLayout& layout,
                            engine::Color face, const std::string& label, engine::Icon icon = engine::Icon::None,
                            float fontSize = 58);
// A quiet text-only button ("No, thanks").
engine::Button* TextButton(engine::GameObject& parent, std::string name, const engine::UiLayout& layout,
                           const std::string& label, float fontSize = 46);
// Outlined, shadowed label.
engine::Text* Label(engine::GameObject& parent, std::string name, const engine::UiLayout& layout,
                    const std::string& text, float fontSize, engine::Color color,
                    engine::TextAlign align = engine::TextAlign::Center);
engine::Image* Icon(engine::GameObject& parent, std::string name, const engine::UiLayout& layout, engine::Icon icon,
                    engine::Color color);

// A full-screen panel root: dims the game and takes every pointer. Starts inactive.
engine::GameObject* PanelRoot(engine::GameObject& canvas, std::string name);
// The panel's card with a ribbon title across its top edge; grows in when the panel opens.
engine::Image* Card(engine::GameObject& panel, engine::Vector2 size, const std::string& title, engine::Color ribbon);

}  // namespace inkblade::style
