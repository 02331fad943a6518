/*
 * Fixed names shared by the code that logs analytics events, so that one event or parameter is
 * spelled the same way everywhere it is used.
 */
#pragma once
#include <string>

namespace inkblade {

// Analytics event names.
struct KeyEvent {
  static inline const std::string level = "level";
  static inline const std::string click = "click";
};

// Analytics parameter names.
struct KeyParam {
  static inline const std::string level_pass = "level_pass";
  static inline const std::string level_fail = "level_fail";
  static inline const std::string button = "button";
  static inline const std::string x2RW = "x2RW";
};

}  // namespace inkblade
