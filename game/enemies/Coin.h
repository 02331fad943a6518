#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody2D;
class BoxCollider2D;
class LabelRenderer;
class App;
}  // namespace engine

namespace inkblade {

// The coin's clip player: "CoinOn" pops the "+N" label up and fades it out.
class CoinAnimation : public engine::Component {
 public:
  engine::Ref<engine::GameObject> label;
  std::string lastPlayed;
  bool Play(std::string_view clip);
};

// A coin dropped by a killed enemy: flies up, lands, and is picked up once by the hero.
class Coin : public engine::Component {
 public:
  static constexpr float kFlyTime = 0.4f;
  static constexpr float kLingerAfterPickup = 3.0f;

  engine::Ref<engine::LabelRenderer> textMeshCoin;
  engine::Ref<engine::GameObject> CoinTexture;
  engine::Ref<engine::GameObject> CoinCollider;
  engine::Ref<engine::Rigidbody2D> rigidbody2DCoin;
  engine::Ref<CoinAnimation> animationCoin;
  engine::Ref<engine::BoxCollider2D> boxCollider2D;

  void OnStart() override;
  void OnTriggerBegin(engine::Collider2D& other) override;
  void OnPlayerGetCoin();

  bool isGetCoinForTest() const { return isGetCoin; }
  bool isReadyForTest() const { return isReady; }
  int amount() const { return amount_; }

 private:
  bool isGetCoin = false;
  bool isReady = false;
  int amount_ = 0;
};

// Registers "Enemy/Coin".
void RegisterCoinTemplate(engine::App& app);

}  // namespace inkblade
