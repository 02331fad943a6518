#pragma once
#include "engine/core/Math.h"

// The game's UI colours: one small set so every screen matches.
namespace engine::ui::Palette {
inline constexpr Color Ink = Color::Rgb(0x1d2433);             // darkest backdrop
inline constexpr Color Panel = Color::Rgb(0x2b3452);           // panel body
inline constexpr Color PanelLight = Color::Rgb(0x3d4a74);      // inset boxes, slots
inline constexpr Color Outline = Color::Rgb(0x141a26);         // outlines and text outlines
inline constexpr Color Overlay = Color::Rgb(0x0b0e16, 0.62f);  // dims the game behind panels
inline constexpr Color Shadow = Color::Rgb(0x000000, 0.35f);
inline constexpr Color TextLight = Color::Rgb(0xffffff);
inline constexpr Color TextMuted = Color::Rgb(0xb9c3de);
inline constexpr Color Orange = Color::Rgb(0xff8a2b);  // primary action
inline constexpr Color Green = Color::Rgb(0x39c96c);   // confirm, continue, free
inline constexpr Color Blue = Color::Rgb(0x3a9dff);    // secondary action
inline constexpr Color Red = Color::Rgb(0xff4d5e);     // danger, health
inline constexpr Color Gold = Color::Rgb(0xffc93c);    // coins, stars
inline constexpr Color Purple = Color::Rgb(0x9b6bff);  // rewarded video
inline constexpr Color Grey = Color::Rgb(0x7c86a2);    // locked, disabled
inline constexpr Color HealthTrail = Color::Rgb(0xfff1c9);
}  // namespace engine::ui::Palette
