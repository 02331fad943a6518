#pragma once
#include <optional>
#include <string>

#include "engine/core/Subsystem.h"
#include "game/data/CSVReader.h"
#include "game/data/DataEnemies.h"
#include "game/data/DataPlayer.h"
#include "game/data/DataSkins.h"

namespace engine {
class App;
}

namespace inkblade {

// The authored tables, read once at start-up and owned by the App; play code reads the rows
// and never sees CSV. It has no frame hooks: it is a subsystem only to be owned and found.
class GameData : public engine::Subsystem {
 public:
  DataPlayer dataPlayer;
  DataEnemies dataEnemies;
  DataBoss dataBoss;
  DataSkins dataSkins;

  static GameData* Find(const engine::App& app);  // none until LoadGameData succeeded
};

// Turns the authored files under the assets folder into the tables, one file per call.
// Each returns where the file is bad (named by its path under the assets folder), none when
// it loaded.
class LoadDataHelper {
 public:
  static inline const std::string dataPlayerText = "data/player.csv";
  static inline const std::string dataEnemiesText = "data/enemies.csv";
  static inline const std::string dataBossText = "data/bosses.csv";
  static inline const std::string dataSkinsText = "data/skins.txt";

  explicit LoadDataHelper(const engine::App& app) : app_(app) {}
  std::optional<DataError> LoadDataHero(DataPlayer& dataPlayer) const;
  std::optional<DataError> LoadDataEnemy(DataEnemies& dataEnemies) const;
  std::optional<DataError> LoadDataBoss(DataBoss& dataBoss) const;
  std::optional<DataError> LoadDataSkins(DataSkins& dataSkins) const;

 private:
  std::optional<CSVTable> ReadTable(const std::string& file, std::optional<DataError>& error) const;
  const engine::App& app_;
};

// The message of the error LoadGameData returns when a quit signal stopped it between files.
inline const std::string kLoadingInterrupted = "loading stopped: the game was asked to quit";

// Loads every table and the level looks (LevelLooks) and hands them to the App. On a bad file
// nothing is installed and the error says where; the caller reports it and stops the start. A quit signal stops the
// load before the next file, with nothing installed either.
std::optional<DataError> LoadGameData(engine::App& app);

}  // namespace inkblade
