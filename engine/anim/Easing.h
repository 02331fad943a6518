#pragma once
#include <optional>
#include <string_view>

namespace engine {

// Easing curves shared by tweens, skeleton keys and particle curves. Each maps progress 0..1 to
// an eased fraction that is 0 at 0 and 1 at 1 (back and elastic overshoot in between).
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  Stepped,  // holds the start value until the end (keys that snap)
};

float Evaluate(Ease ease, float t);

// "linear", "outQuad", "inOutBack"... as authored in data files.
std::optional<Ease> ParseEase(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
