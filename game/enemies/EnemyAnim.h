#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class SkeletonAnimation;
struct AnimatorController;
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

// Helpers for building blocky figures and their clips.
namespace figure {
inline const engine::Color kOutline = engine::Color::Rgb(0x15121a);
inline constexpr float kLine = 0.045f;

engine::Attachment Block(std::string name, engine::Vector2 center, engine::Vector2 size, engine::Color fill,
                         float radius = 0.04f, float rotation = 0);
// A slot showing one attachment in the default skin; returns the slot.
int Part(engine::SkeletonData& d, int bone, engine::Attachment a, bool ownOutline = false);
void Rotate(engine::SkeletonClip& c, int bone, std::initializer_list<engine::FloatKey> keys);
void Move(engine::SkeletonClip& c, int bone, std::initializer_list<engine::Vector2Key> keys);
void Stretch(engine::SkeletonClip& c, int bone, std::initializer_list<engine::Vector2Key> keys);
void Tint(engine::SkeletonClip& c, int slot, std::initializer_list<engine::ColorKey> keys);
void Event(engine::SkeletonClip& c, std::string name, float time);
}  // namespace figure

// The controller every kind uses: layer 0 poses nothing, layer 1 holds Idle, Walk, Attack, Stun,
// Dead and the kind's special states; one-shot states return to Idle, or to `then` when listed.
struct ChainLink {
  std::string from, to;
};
std::shared_ptr<const engine::AnimatorController> MakeEnemyController(const std::vector<std::string>& specials,
                                                                      const std::vector<ChainLink>& chains = {});

}  // namespace inkblade
