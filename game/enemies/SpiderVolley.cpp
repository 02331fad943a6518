// The boss spider's volleys: a timer that stands still while a volley runs, and four acid shots
// a volley, each aimed by turning to the hero first.
#include "engine/core/App.h"
#include "game/enemies/AcidProjectile.h"
#include "game/enemies/Spider.h"
#include "game/sound/SoundManager.h"

namespace inkblade {

namespace {
// Frame deltas summed up to 6 s fall short by rounding; a hair of slack keeps the volley on
// its frame.
constexpr float kTimerSlack = 1e-4f;
}  // namespace

void Spider::SetTimeLapseShot() {
  if (timeLapseShot < kVolleyEvery && !isShotting) timeLapseShot += app().time().deltaTime;
  if (timeLapseShot >= kVolleyEvery - kTimerSlack) {
    if (!isShotting) {
      isShotting = true;
      ShotAcid();
    }
    timeLapseShot = 0;
  }
}

// With no hero to shoot at the volley stays marked as running: the count stands still and the
// boss keeps from biting until the revival clears it.
void Spider::ShotAcid() {
  if (isdie || !target) return;
  t = 0;
  spiderAnim->Run(false);
  StartRoutine(kShotRoutine, ShotAcidRoutine());
}

engine::Routine Spider::ShotAcidRoutine() {
  // The routine belongs to this spider, so it never outlives it.
  if (!isShotting || numberAcid > kLastShot) co_return;
  FlipToTarget(true);
  isSendDame = false;
  ++numberAcid;
  co_await engine::WaitSeconds{kShotWindUp};
  spiderAnim->Attack_Shot();
  if (isdie) co_return;
  // A named awaitable: g++ 12 mishandles a capturing lambda temporary inside co_await.
  engine::WaitUntil released{[this] { return isSendDame; }};
  co_await released;
  SpawnAcid(isFaceLeft, atk);
  if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlayShotFireAcid();
  co_await engine::WaitSeconds{1.0f / speedAtk};
  if (numberAcid > kLastShot) {
    isShotting = false;
    numberAcid = 0;
    t = speed;
    spiderAnim->Run(true);
  } else {
    ShotAcid();
  }
}

void Spider::SpawnAcid(bool _isLeft, float _atk) {
  if (!acidProjectile || !AcidPoint) return;
  engine::Transform& from = AcidPoint->transform();
  engine::GameObject* o = app().Instantiate(*acidProjectile, from.position(), &from);
  if (auto* acid = o->GetComponent<AcidProjectile>()) acid->Shot(_isLeft, _atk);
}

}  // namespace inkblade
