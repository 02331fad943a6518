#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider2D;
}

namespace inkblade {

class Player;

// The trigger box in front of the hero that keeps the list of enemies within reach; its size
// follows the weapon carried.
class PlayerRangeAttack : public engine::Component {
 public:
  engine::Ref<Player> player;
  engine::Ref<engine::BoxCollider2D> boxCollider2D;
  engine::Vector2 offSetDefault{};
  engine::Vector2 sizeDefault{};
  engine::Vector2 offSetCrossBow{5.57f, 4.2f};
  engine::Vector2 sizeCrossBow{12.85f, 10};
  engine::Vector2 offSetSword{};
  engine::Vector2 sizeSword{1.707f, 1.54825f};

  // Copies the box as laid out into the default pair (and the sword's offset), as the editor
  // does when the component is set up.
  void SetUpFromBox();
  void ChangeSizeCrossBow(bool isCrossBow);
  void ChangeSizeSword(bool isSword);
  void OnPreRevival();
  void OnRevival();

  void OnTriggerBegin(engine::Collider2D& other) override;
  void OnTriggerKeep(engine::Collider2D& other) override {}
  void OnTriggerEnd(engine::Collider2D& other) override;
};

}  // namespace inkblade
