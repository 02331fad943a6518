#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider2D;
class ParticleSystem;
}  // namespace engine

namespace inkblade {

// The crossbow bolt: flies straight or homes on its target, strikes the first enemy it
// touches, sticks in walls and the ground for a second, and is gone after 5 s in any case.
class ArrowPlayer : public engine::Component {
 public:
  static constexpr float kLifeTime = 5;
  static constexpr float kStuckTime = 1;

  engine::Ref<engine::BoxCollider2D> boxCollider2D;
  engine::Ref<engine::ParticleSystem> parSmoke;
  bool isShot = false;
  bool isLeft = false;
  float speed = 0;
  bool isSeeTarget = false;
  engine::Ref<engine::GameObject> target;

  void Shot(bool _isLeft, float _atk, engine::GameObject* _target, bool _isSeeTarget);
  void EndShot();
  void ShotOnTarget();
  void AutoDestroy();
  float Atk() const { return atk; }

  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerBegin(engine::Collider2D& other) override;

 private:
  float atk = 0;
};

}  // namespace inkblade
