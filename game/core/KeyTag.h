/*
 * Gathers the tag strings shared by scene objects and the code that compares them. A value has to
 * match the object's tag exactly, capitals included, since a misspelt one still compiles and
 * simply fails to compare equal.
 */
#pragma once
#include <string>

namespace inkblade {

// Tags carried by scene objects. Code compares tags only through these fields.
struct KeyTag {
  static inline const std::string Ground = "Ground";
  static inline const std::string Player = "Player";
  static inline const std::string PlayerRangeAttack = "PlayerRangeAttack";
  static inline const std::string Enemy = "Enemy";
  static inline const std::string EnemyRangeAttack = "EnemyRangeAttack";
  static inline const std::string Wall = "Wall";
  static inline const std::string CheckState = "CheckState";
  static inline const std::string CrossBow = "CrossBow";
  static inline const std::string NoneCollision = "NoneCollision";
  static inline const std::string Sword = "Sword";
  static inline const std::string Healing = "Healing";
};

}  // namespace inkblade
