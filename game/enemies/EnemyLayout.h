#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
struct AnimatorController;
struct SkeletonData;
}  // namespace engine

namespace inkblade {

class Enemy;

// Sizes every enemy template shares.
inline constexpr float kEnemyGravityScale = 3;

// How one kind's template is laid out. The root sits at the enemy's feet and faces right.
struct EnemyShape {
  engine::Vector2 body{0.8f, 1.8f};    // body collider, standing on the root
  float sight = 7;                     // how far ahead the target line cast reaches
  float obstacleLook = 0.5f;           // how far ahead of the body walls turn it
  engine::Vector2 sensor{1.2f, 1.4f};  // attack sensor, ahead of the body
  float sensorReach = 0.35f;           // how far the sensor's far edge lies beyond the body's front
  float barWidth = 0.9f;
  float barGap = 0.35f;  // health bar height above the head
};

// The parts every enemy template builds: body, five points, attack sensor, health bar and hit
// sparks. Returns the visual child, which the kind fills with its figure and animation hook.
engine::GameObject& BuildEnemyLayout(engine::GameObject& root, Enemy& enemy, const EnemyShape& shape);

// The visual child's figure: a skeleton driven by an animator (states on layer 1).
void AddEnemyFigure(engine::GameObject& visual, std::shared_ptr<const engine::SkeletonData> data,
                    std::shared_ptr<const engine::AnimatorController> controller);

}  // namespace inkblade
