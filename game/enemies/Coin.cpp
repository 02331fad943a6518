/*
 * Builds a dropped coin and runs it from the throw to its removal. OnStart throws it up with its
 * box collider passing through things, and after kFlyTime the box turns solid and the coin can be
 * taken. The root's circle trigger then notices the hero, and OnPlayerGetCoin draws the amount,
 * reports it and plays the label's clip. The coin object outlives its pickup because the label is
 * its child. BuildCoin must fill in CoinCollider before OnStart runs, as it is used there without
 * a check.
 */
#include "game/enemies/Coin.h"

#include <cassert>
#include <memory>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/App.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Shapes.h"
#include "game/core/CoinPickups.h"
#include "game/core/Extension.h"
#include "game/core/KeyLayer.h"
#include "game/core/KeyTag.h"
#include "game/data/DataFigures.h"
#include "game/sound/SoundManager.h"

namespace inkblade {

using engine::Color;
using engine::Vector2;

bool CoinAnimation::Play(std::string_view clip) {
  // An unknown clip or a missing label returns false and leaves lastPlayed as it was.
  if (clip != "CoinOn" || !label) return false;
  lastPlayed = std::string(clip);
  engine::Transform& t = label->transform();
  engine::Vector3 p = t.localPosition();
  t.SetLocalScale({0.3f, 0.3f, 1});
  engine::TweenScale(t, 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
  engine::TweenLocalMove(t, {p.x, p.y + 1.4f, p.z}, 1.6f).SetEase(engine::Ease::OutCubic);
  // The fade waits 1.2 s and takes 0.8 s, so the label is gone at 2.0 s, after its 1.6 s rise and
  // before the coin is destroyed at kLingerAfterPickup.
  if (auto* text = label->GetComponent<engine::LabelRenderer>()) {
    // The renderer's tint, not the text colour: the outline fades with the figures.
    engine::TweenFade(
        *text, [text] { return text->color; }, [text](Color c) { text->color = c; }, 0, 0.8f)
        .SetDelay(1.2f);
  }
  return true;
}

void Coin::OnStart() {
  rigidbody2DCoin = gameObject().GetComponent<engine::Rigidbody2D>();
  animationCoin = gameObject().GetComponent<CoinAnimation>();
  boxCollider2D = CoinCollider->GetComponent<engine::BoxCollider2D>();
  // While flying it passes through everything, so a burst of coins fans out of the body.
  boxCollider2D->isTrigger = true;
  float x = app().random().Range(-5.0f, 5.0f);
  // With the body's mass of 2 this impulse gives 10 units per second upwards and at most 2.5 to
  // either side.
  rigidbody2DCoin->AddForce({x, 20}, engine::ForceMode2D::Impulse);
  Extension::StartDelayAction(*this, kFlyTime, false, [this] {
    // Pickup and solidity start together, so a hero standing over the kill does not collect the
    // coin while it is still flying out.
    isReady = true;
    boxCollider2D->isTrigger = false;
  });
}

void Coin::OnTriggerBegin(engine::Collider2D& other) {
  // OnPlayerGetCoin has no guard of its own; these flags keep a second touch during the linger
  // from paying again.
  if (other.gameObject().CompareTag(KeyTag::Player) && !isGetCoin && isReady) OnPlayerGetCoin();
}

void Coin::OnPlayerGetCoin() {
  isGetCoin = true;
  isReady = false;
  // The box that rests on the floor is switched off below, so an unpinned body would fall and take
  // the label with it.
  rigidbody2DCoin->SetVelocity({0, 0});
  rigidbody2DCoin->SetAngularVelocity(0);
  rigidbody2DCoin->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
  rigidbody2DCoin->SetGravityScale(0);
  CoinCollider->SetActive(false);
  // The children are hidden rather than the root, which has to stay active for the label and the
  // delayed removal.
  CoinTexture->SetActive(false);
  // Drawn at the pickup, so amount() is 0 until then.
  amount_ = app().random().Range(1, 10);
  // '+' as a char: g++ 12 falsely warns (-Wrestrict) on "+" + a temporary string (GCC bug 105329).
  textMeshCoin->text = '+' + std::to_string(amount_);
  if (animationCoin) animationCoin->Play("CoinOn");
  CoinPickups::Report(amount_);
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayCoin();
  Extension::StartDelayAction(*this, kLingerAfterPickup, false, [this] { app().Destroy(&gameObject()); });
}

namespace {

void BuildCoin(engine::GameObject& root) {
  engine::App& app = root.app();
  root.layer = KeyLayer::IgnoreRaycast;  // the pickup area: line casts look through it
  auto* body = root.AddComponent<engine::Rigidbody2D>();
  body->SetMass(2);
  body->SetGravityScale(3);
  body->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
  auto* area = root.AddComponent<engine::CircleCollider2D>();
  area->isTrigger = true;
  // Wider than the solid box, whose half side is 0.18, so the hero touches the area around the
  // coin without having to reach its middle.
  area->radius = 0.35f;
  area->contactLayers = KeyLayer::CoinPickupMeets;  // only the hero picks it up
  area->contactGroup = KeyLayer::HeroSeekers;

  auto* collider = app.CreateObject("CoinCollider", &root.transform());
  collider->layer = KeyLayer::Pickup;  // lands on the floor but never bumps the hero or enemies
  collider->AddComponent<engine::BoxCollider2D>()->size = {0.36f, 0.36f};

  auto* texture = app.CreateObject("CoinTexture", &root.transform());
  auto* figure = texture->AddComponent<engine::SkeletonAnimation>();
  figure->sortingLayer = engine::kLayerEffects;
  figure->startAnimation = "Spin";
  const FigureAsset* look = FindFigure(app, KeyFigure::coin);
  assert(look && "the coin's figure is loaded with the game data");
  // Where asserts are compiled out, a missing figure leaves a coin that is not drawn but can still
  // be picked up.
  if (look) figure->SetData(look->skeleton);

  auto* label = app.CreateObject("CoinLabel", &root.transform());
  label->transform().SetLocalPosition({0, 0.3f, 0});
  auto* text = label->AddComponent<engine::LabelRenderer>();
  text->size = 0.55f;
  text->textColor = Color::Rgb(0xffe04a);
  text->outlineColor = Color::Rgb(0x3a2000);
  text->sortingLayer = engine::kLayerEffects;
  text->sortingOrder = 5;

  auto* clips = root.AddComponent<CoinAnimation>();
  clips->label = label;
  auto* coin = root.AddComponent<Coin>();
  // Only these three references are set here; OnStart looks up the body, the clip player and the
  // box itself.
  coin->textMeshCoin = text;
  coin->CoinTexture = texture;
  coin->CoinCollider = collider;
}

}  // namespace

void RegisterCoinTemplate(engine::App& app) { app.resources().Register("Enemy/Coin", BuildCoin); }

}  // namespace inkblade
