/*
 * Holds the texts under which settings and progress are stored. Each value is what lies in a
 * player's saved data, so changing one makes the old entry unreachable, while renaming a field
 * leaves saves intact.
 */
#pragma once
#include <string>

namespace inkblade {

// Every preference key. Call sites name these fields, never a literal.
struct KeySave {
  // While this is 0, GameManager writes the first-open defaults and then sets it to 1.
  static inline const std::string FirstPlay = "FirstPlay";
  static inline const std::string Coin = "Coin";
  static inline const std::string CurrentLevel = "CurrentLevel";
  static inline const std::string CurrentLevelUnlocked = "CurrentLevelUnlocked";
  static inline const std::string CurrentLevelUI = "CurrentLevelUI";
  static inline const std::string MusicVolume = "MusicVolume";
  static inline const std::string SoundVolume = "SoundVolume";
  static inline const std::string IsRemovedAds = "IsRemovedAds";
  static inline const std::string RemoveAds = "RemoveAds";
  static inline const std::string PlayerLevel = "PlayerLevel";
  static inline const std::string RateStatus = "RateStatus";
  static inline const std::string RateShowNum = "RateShowNum";
  static inline const std::string CurrentSkin = "CurrentSkin";
  // Base64 text written through PlayerPrefsX, not a plain integer; a first launch stores {0}.
  static inline const std::string SkinsOwn = "SkinsOwn";
};

}  // namespace inkblade
