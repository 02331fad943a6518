#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Preferences;
}

namespace inkblade {

// Runs one fight of "GameScene": instantiates the level to play, counts the coins picked up,
// and moves progress on to the next level (wrapping to level 1 after the last one).
class GamePlayManager : public engine::Component {
 public:
  static inline engine::Ref<GamePlayManager> instance;
  static inline const std::string kLevelPathPrefix = "level/Level";

  GamePlayManager();

  int loadLevel = 0;  // authoring override: when not 0, played instead of the saved level
  int coinGetFromLevel = 0;
  engine::Ref<engine::GameObject> g;       // the instantiated level
  engine::Ref<engine::GameObject> player;  // the object named "Player"; nothing in play reads it

  // A template loader returning none means the level does not exist (the sequence ends there
  // and progress wraps); one that throws (LevelFileError) means the file is damaged, which
  // stops the game with exit code 1 and leaves the saved progress alone.
  void LoadLevel(int level);
  void ResetLevel(int level);
  void NextLevel();
  void AddCoinFromLevel(int coin) { coinGetFromLevel += coin; }
  void ResetCoinGetFromLevel() { coinGetFromLevel = 0; }
  void ShowInterstitialGamePlay();
  void DestroyLevel();
  void FindPlayer();

  // A stored highest unlocked level brought into 1 ... levelCount, for screens that index a list
  // of levels with it: a damaged store must not index past the list.
  static int ClampLevelUnlocked(int stored, int levelCount);
  // What picking a level on the map does: the next fight plays it, and winning it moves on
  // to the one after it.
  static void ChooseLevel(engine::Preferences& prefs, int level);

  // Set when a damaged level file stopped the game; the message names the file and key.
  bool levelFileDamaged() const { return levelFileDamaged_; }
  // The number of the level instantiated for this fight; 0 until one is.
  int levelInPlay() const { return levelInPlay_; }

  void OnCreate() override;
  void OnStart() override;

 private:
  void LoadCurrentLevel();
  int SavedLevel() const;
  void StopOnDamagedLevel(const std::string& message);

  bool levelFileDamaged_ = false;
  int levelInPlay_ = 0;
  bool nextLevelRequested_ = false;
};

}  // namespace inkblade
