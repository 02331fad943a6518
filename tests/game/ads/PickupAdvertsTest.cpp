/*
 * Checks that a pick-up takes effect only once its rewarded video has been watched, using the
 * game's advert layer over a simulated SDK. A tagged trigger box is put where the hero stands, the
 * touch opens the video, and the time until it is closed decides whether the hero changes and the
 * pick-up disappears. The video must be loaded before the box appears, because the touch follows
 * within two frames.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "game/ads/AdServices.h"
#include "game/ads/KvManager.h"
#include "game/core/GameManager.h"
#include "game/player/HeroFixture.h"
#include "game/player/PlayerBodyCollider.h"
#include "support/AdRig.h"

namespace inkblade::player_test {
namespace {

// The hero in a fight with the real advert layer: a pick-up is paid for with a video.
class PickupAdverts : public HeroWorld {
 protected:
  test::ScratchDir data{"inkblade-pickup-ads"};
  sdk::SdkHost* host = nullptr;

  void SetUp() override {
    HeroWorld::SetUp();
    GameManager::adverts = {};
    host = &app.AddSubsystem<sdk::SdkHost>(test::QuickAds(), data.path(), [] { return 1.0; });
    AddAdServices(app);
  }
  engine::GameObject* Pickup(const std::string& tag, engine::Vector2 at) {
    auto* o = app.CreateObject(tag + "Pickup");
    o->tag = tag;
    o->layer = 2;
    o->transform().SetPosition({at.x, at.y, 0});
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->size = {0.5f, 0.5f};
    box->isTrigger = true;
    return o;
  }
  // Touches the pick-up, then watches its video for `seconds` and closes it.
  void TouchAndWatch(engine::GameObject*& pickup, const std::string& tag, double seconds) {
    test::FrameDriver frames{app, kDt};
    ASSERT_TRUE(frames.RunRealUntil([] { return KvManager::instance->IsRewardedVideo(); }, 2));
    // Handed back through the reference, since the ASSERT_ macros can only be used in a function
    // returning void.
    pickup = Pickup(tag, {0, 0.8f});
    Frames(2);
    ASSERT_NE(host->mediation().Showing(), nullptr) << "touching it offers the video";
    frames.RunReal(seconds);
    host->mediation().Close();
    Frames(2);
  }
};

TEST_F(PickupAdverts, APickupTakesEffectOnlyAfterItsVideoIsWatched) {
  GroundedHero();
  // Leaves the hero at 60 hit points, which the heal closed early must not change and the watched
  // one must bring up to totalHp.
  Post<EventID::DameToPlayer>(40.0f);
  Run(0.4f);
  engine::GameObject* heal = nullptr;
  TouchAndWatch(heal, KeyTag::Healing, 2);
  EXPECT_EQ(hero->currentHp, 60) << "closed early";
  EXPECT_TRUE(heal->activeSelf());

  // Still active where the hero stands, so it has to go before the next pick-up is put in the same
  // place.
  app.Destroy(heal);
  engine::GameObject* sword = nullptr;
  TouchAndWatch(sword, KeyTag::Sword, 5.2);
  EXPECT_EQ(hero->weaponType, WeaponType::Sword);
  EXPECT_FALSE(sword->activeSelf());

  app.Destroy(sword);
  engine::GameObject* heal2 = nullptr;
  TouchAndWatch(heal2, KeyTag::Healing, 5.2);
  EXPECT_EQ(hero->currentHp, hero->totalHp);
  EXPECT_FALSE(heal2->activeSelf());
}

}  // namespace
}  // namespace inkblade::player_test
