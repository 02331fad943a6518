#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace inkblade {

class Player;

// Turns the hero's state changes into parameters of its animation controller and receives
// the attack animations' hit-frame and end callbacks. Sits on the object with the animator.
class PlayerAnimation : public engine::Component {
 public:
  static constexpr float kEndDashDelay = 0.15f;
  static inline const char* kIdleClip = "1_/idle active";
  static constexpr int kBaseLayer = 0;

  engine::Ref<Player> player;
  engine::Ref<engine::Animator> animatorPlayer;

  void Entry();
  void Die(bool isDie);
  void Run(bool isRun);
  void ArrowUp();
  void ArrowStraight();
  void Dash();
  void Stun();
  void Hurt();
  void Fight(int type);
  void Jump();
  void Fall();
  void Win();
  void FirstAnim();
  void Sword(int type);
  void onGround(bool isOnGround);
  void ResetAllAnim();
  void EndAnimation();
  void CheckStateAndReset();
  void EndAttackTurn();

  void OnCreate() override;

 private:
  void Trigger(const std::string& name);
};

}  // namespace inkblade
