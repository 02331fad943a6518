#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}  // namespace engine

namespace inkblade {

class Enemy;

// What every kind's animation hook shares: it finds the animator on its own object and the kind
// on its parent at its first frame, plays states by name on layer 1, keeps the walk cycle in
// step with the kind's pace, and passes the attack clip's hit frame (`SendDamage`) on. A hook
// that finds no kind stays inert: it touches no enemy.
class EnemyAnim : public engine::Component {
 public:
  static constexpr int kLayer = 1;
  static inline const std::string kMoveSpeed = "MoveSpeed";
  static constexpr float kClipWalkSpeed = 2;  // units per second the walk cycle is drawn for

  engine::Ref<engine::Animator> animator;

  void Attack() { PlayState("Attack"); }
  void Stun() { PlayState("Stun"); }
  void Die() { PlayState("Dead"); }
  virtual void SendDamage();  // releases the kind's waiting swing

  void PlayState(std::string_view state);  // from its start, on layer 1
  std::string CurrentState() const;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 protected:
  virtual Enemy* FindKind() = 0;  // the kind on the parent object, through FindKindOnParent
  Enemy* Kind();
  // The kind's component on the parent object, or null (logged once) when the hook has no
  // parent or the parent is not that kind.
  template <class K>
  K* FindKindOnParent() {
    engine::Transform* parent = transform().parent();
    K* kind = parent ? parent->gameObject().GetComponent<K>() : nullptr;
    if (!kind) ReportNoKind(parent != nullptr);
    return kind;
  }
  // Registers a clip event that calls `op` of this hook.
  void OnClipEvent(std::string name, std::function<void()> op);

 private:
  void Bind();
  void ReportNoKind(bool hasParent);
  engine::Ref<Enemy> kind_;
  bool bound_ = false;
  bool reportedNoKind_ = false;
};

// The melee swing every kind's "_Attack" routine follows: wind-up, the clip's hit frame, the
// blow, the pause of 1 / speedAtk, and the next swing.
struct SwingRules {
  bool postsDamage = true;  // false: the clip's events deliver the blows (the pigman)
  bool repeats = true;      // false: one swing and done (the creeper)
  // Delivered at the hit frame in place of the posted damage while the hero is still in range:
  // the archer looses an arrow, which carries the damage.
  std::function<void()> blow = nullptr;
};
engine::Routine MeleeSwing(engine::Ref<Enemy> enemy, engine::Ref<EnemyAnim> anim, SwingRules rules);

// A colour laid over chosen slots of a figure after it is posed: the body "material" a kind
// can tint (the creeper's fuse turns it red).
class FigureMaterial : public engine::Component {
 public:
  engine::Color color = engine::Color::White();
  std::vector<std::string> slots;
  void OnLateUpdate() override;
};

}  // namespace inkblade
