#include "game/level/GamePlayManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "game/ads/KvManager.h"
#include "game/core/CoinManager.h"
#include "game/core/CoinPickups.h"
#include "game/core/Counters.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/KeyName.h"
#include "game/core/KeySave.h"
#include "game/sound/MusicManager.h"

namespace inkblade {

// Set up on construction rather than on creation: a manager standing by on an inactive object
// still counts, and the count always goes to the live instance.
GamePlayManager::GamePlayManager() {
  CoinPickups::SetCounter([](int coin) {
    if (instance) instance->AddCoinFromLevel(coin);
  });
}

void GamePlayManager::OnCreate() {
  if (!instance) {
    instance = this;
  } else if (instance.Get() != this) {
    app().Destroy(&gameObject());
  }
}

void GamePlayManager::OnStart() {
  if (instance.Get() != this) return;  // a second copy, already on its way out
  LoadCurrentLevel();
  if (levelFileDamaged_) return;
  CoinManager::GetCoin();
  EventDispatcherExtension::RegisterListener<EventID::GoNextLevel>(*this, [this] { NextLevel(); });
  if (MusicManager* music = MusicManager::instance.Get()) music->PlayGameMusic(false);
}

int GamePlayManager::SavedLevel() const { return app().prefs().GetInt(KeySave::CurrentLevel, 1); }

void GamePlayManager::LoadCurrentLevel() { LoadLevel(loadLevel != 0 ? loadLevel : SavedLevel()); }

void GamePlayManager::LoadLevel(int level) {
  auto& prefs = app().prefs();
  const bool overridden = loadLevel != 0;
  auto playSavedInstead = [&] {
    engine::LogWarn("No level " + std::to_string(loadLevel) + " to play: playing the saved level");
    loadLevel = 0;
    LoadCurrentLevel();
  };
  if (level < 1) {
    if (overridden) return playSavedInstead();
    // A damaged store: play level 1 but never lower the player's unlocked levels below 1.
    prefs.SetInt(KeySave::CurrentLevel, 1);
    if (prefs.GetInt(KeySave::CurrentLevelUnlocked) < 1) prefs.SetInt(KeySave::CurrentLevelUnlocked, 1);
    prefs.Flush();
    level = 1;
  }

  const std::string path = kLevelPathPrefix + std::to_string(level);
  try {
    if (engine::TemplatePtr t = app().resources().Load(path)) {
      g = app().Instantiate(*t);
      levelInPlay_ = level;
      return;
    }
  } catch (const std::exception& e) {  // LevelFileError from the level loader, or worse
    return StopOnDamagedLevel(e.what());
  }

  if (overridden) return playSavedInstead();
  if (level == 1) return StopOnDamagedLevel("no level template at " + path);
  // Past the last level: back to level 1, with every existing level unlocked.
  ResetLevel(level);
  LoadCurrentLevel();
}

void GamePlayManager::StopOnDamagedLevel(const std::string& message) {
  // Progress stays as it is: a broken file is not the end of the level sequence.
  levelFileDamaged_ = true;
  engine::LogError("Cannot load the level: " + message);
  app().Quit(1);
}

void GamePlayManager::ResetLevel(int level) {
  auto& prefs = app().prefs();
  prefs.SetInt(KeySave::CurrentLevel, 1);
  prefs.SetInt(KeySave::CurrentLevelUnlocked, level - 1);
  prefs.Flush();
}

void GamePlayManager::NextLevel() {
  // The scene reopens at the end of the frame; a second request in the same frame (a double
  // tap) must not skip a level.
  if (nextLevelRequested_) return;
  nextLevelRequested_ = true;
  auto& prefs = app().prefs();
  const int next = NextCount(prefs.GetInt(KeySave::CurrentLevel));
  prefs.SetInt(KeySave::CurrentLevel, next);
  if (prefs.GetInt(KeySave::CurrentLevelUnlocked) < next) prefs.SetInt(KeySave::CurrentLevelUnlocked, next);
  prefs.Flush();
  DestroyLevel();
  app().ReloadActiveScene();
}

void GamePlayManager::ShowInterstitialGamePlay() {
  if (KvManager* ads = KvManager::instance.Get()) ads->ShowInterstitial(nullptr, nullptr);
}

void GamePlayManager::DestroyLevel() {
  if (g) app().Destroy(g.Get());
  if (GameManager::instance) GameManager::instance->ClearRam();
}

int GamePlayManager::ClampLevelUnlocked(int stored, int levelCount) {
  return std::clamp(stored, 1, std::max(1, levelCount));
}

void GamePlayManager::ChooseLevel(engine::Preferences& prefs, int level) {
  prefs.SetInt(KeySave::CurrentLevel, level);
  prefs.Flush();
}

void GamePlayManager::FindPlayer() { player = app().Find(KeyName::Player); }

}  // namespace inkblade
