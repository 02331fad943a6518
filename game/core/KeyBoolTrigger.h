#pragma once
#include <string>

namespace inkblade {

// Parameter names of the hero's animation controller; each value is the field's own name.
// The controller declares them with the kinds noted.
struct KeyBoolTrigger {
  static inline const std::string die = "die";                      // bool
  static inline const std::string arrowup = "arrowup";              // trigger
  static inline const std::string arrowstraight = "arrowstraight";  // trigger
  static inline const std::string run = "run";                      // bool
  static inline const std::string dash = "dash";                    // trigger
  static inline const std::string endDash = "endDash";              // trigger
  static inline const std::string stun = "stun";                    // trigger
  static inline const std::string hurt = "hurt";                    // trigger
  static inline const std::string combo1 = "combo1";                // trigger
  static inline const std::string combo2 = "combo2";                // trigger
  static inline const std::string combo3 = "combo3";                // trigger
  static inline const std::string jump = "jump";                    // trigger
  static inline const std::string fall = "fall";                    // trigger
  static inline const std::string win = "win";                      // trigger
  static inline const std::string firstAnim = "firstAnim";          // trigger
  static inline const std::string sword1 = "sword1";                // trigger
  static inline const std::string sword2 = "sword2";                // trigger
  static inline const std::string sword3 = "sword3";                // trigger
  static inline const std::string onGround = "onGround";            // bool
};

}  // namespace inkblade
