#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class BoxCollider2D;
class LabelRenderer;
class ParticleSystem;
}  // namespace engine

namespace inkblade {

// The level's exit: locked until the third stage is cleared; walking in wins the level.
class Door : public engine::Component {
 public:
  static constexpr float kWinDelay = 1.5f;

  engine::Ref<engine::LabelRenderer> textMesh;  // not used in play
  engine::Ref<engine::GameObject> LockDoor;     // shown while locked
  engine::Ref<engine::BoxCollider2D> boxCollider2D;
  engine::Ref<engine::ParticleSystem> parDoor;
  engine::Ref<engine::AudioSource> audioSource;

  void OnWin();
  bool unlocked() const { return unlocked_; }

  void OnTriggerBegin(engine::Collider2D& other) override;

 private:
  bool unlocked_ = false;
};

}  // namespace inkblade
