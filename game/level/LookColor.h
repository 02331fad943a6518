#pragma once
#include "engine/core/Math.h"

// The colour shorthands the scenery's drawing code is written in.
namespace inkblade::look {

inline engine::Color Rgb(unsigned hex, float a = 1) { return engine::Color::Rgb(hex, a); }
inline engine::Color Mix(engine::Color a, engine::Color b, float t) { return engine::Color::Lerp(a, b, t); }
inline engine::Color Alpha(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }

}  // namespace inkblade::look
