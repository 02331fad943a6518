#pragma once
#include <string>

#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class VerticalAlign : std::uint8_t { Top, Middle, Bottom };

// A UI label. Emits DrawList text items (the render system shapes them with the display font);
// lines split at '\n'. The draw list's text anchor is taken as the vertical middle of a line.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }  // labels on buttons must not steal the button's pointers

  std::string text;
  float fontSize = 48;  // line height in canvas units
  TextAlign alignment = TextAlign::Center;
  VerticalAlign verticalAlignment = VerticalAlign::Middle;
  float lineSpacing = 1.1f;  // in line heights
  float outlineWidth = 0;    // canvas units; drawn as eight offset copies under the text
  Color outlineColor = Color::Rgb(0x141a26);
  Vector2 shadowOffset{0, -4};
  Color shadowColor = Color::Clear();  // alpha 0 = no shadow

  void DrawGraphic(DrawList& list, const Rect& rect) override;
};

}  // namespace engine
