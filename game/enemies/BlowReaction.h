#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class App;
class GameObject;
class Renderer;
class LabelRenderer;
}  // namespace engine

namespace inkblade {

class Enemy;

// How a blow of the hero lands on an enemy: its damage, then the white flash on the figure, the
// short slide away from the hero, the number popping above it, and the report to the fight's
// feel (hit-stop, combo, camera). `heavy` is the sword's stronger strike; `fromX` is where the
// blow came from. Every blow of the hero goes through here.
void StrikeEnemy(Enemy& enemy, float damage, bool heavy, float fromX);

// The flash and the knock-back, added to an enemy on its first blow. The flash runs on real
// frames (it holds through the hit-stop, not through a pause); the slide on game time.
class BlowReaction : public engine::Component {
 public:
  static constexpr float kFlashSeconds = 0.14f;
  static constexpr float kKnockDistance = 0.32f;
  static constexpr float kKnockSeconds = 0.12f;

  void Flash();
  void Knock(float direction);  // +1 pushes right, -1 left
  float flashLevel() const { return flash_; }

  void OnUpdate() override;

 private:
  std::vector<engine::Ref<engine::Renderer>> figures_;
  float flash_ = 0;
  float knockLeft_ = 0;
  float knockDirection_ = 0;
};

// The number that pops over a struck enemy, rises and fades, outline and all, then removes
// itself.
class DamageNumber : public engine::Component {
 public:
  static constexpr float kLifeSeconds = 0.75f;
  static constexpr float kRise = 0.9f;
  static constexpr float kPopSeconds = 0.09f;

  engine::Ref<engine::LabelRenderer> label;
  float baseSize = 0.45f;
  float age = 0;

  void OnUpdate() override;
};

// The number's object at `at` (world), sized and coloured for the kind of blow.
engine::GameObject& SpawnDamageNumber(engine::App& app, engine::Vector3 at, float damage, bool heavy, bool finishing);

}  // namespace inkblade
