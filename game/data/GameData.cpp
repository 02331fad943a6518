/*
 * Loads the authored files one after another into objects of its own and hands them to the App
 * once all of them have been read. Each step returns an optional error, and the first one ends the
 * load, so a failed reload leaves the App's earlier data as it was. The table loaders know only
 * the row or line that is wrong; the helper here adds the file's path.
 */
#include "game/data/GameData.h"

#include <memory>

#include "engine/core/App.h"
#include "engine/platform/QuitSignals.h"
#include "game/data/DataFile.h"
#include "game/data/LevelLooks.h"

namespace inkblade {

GameData* GameData::Find(const engine::App& app) { return app.GetSubsystem<GameData>(); }

namespace {
std::optional<DataError> Named(std::optional<DataError> error, const std::string& file) {
  if (error) error->file = file;
  return error;
}
}  // namespace

std::optional<CSVTable> LoadDataHelper::ReadTable(const std::string& file, std::optional<DataError>& error) const {
  std::optional<CSVTable> table = CSVReader::ReadFile(app_.AssetPath(file), error);
  // The empty table is still returned along with the error, so callers must test the error and not
  // the table.
  if (table && table->rows.empty()) error = DataError{app_.AssetPath(file), 0, 0, "the table has no rows"};
  return table;
}

std::optional<DataError> LoadDataHelper::LoadDataHero(DataPlayer& dataPlayer) const {
  std::optional<DataError> error;
  std::optional<CSVTable> table = ReadTable(dataPlayerText, error);
  if (error) return error;
  return Named(dataPlayer.LoadDataPlayer(*table), app_.AssetPath(dataPlayerText));
}

std::optional<DataError> LoadDataHelper::LoadDataEnemy(DataEnemies& dataEnemies) const {
  std::optional<DataError> error;
  std::optional<CSVTable> table = ReadTable(dataEnemiesText, error);
  if (error) return error;
  return Named(dataEnemies.LoadDataEnemies(*table), app_.AssetPath(dataEnemiesText));
}

std::optional<DataError> LoadDataHelper::LoadDataBoss(DataBoss& dataBoss) const {
  std::optional<DataError> error;
  std::optional<CSVTable> table = ReadTable(dataBossText, error);
  if (error) return error;
  return Named(dataBoss.LoadDataBoss(*table), app_.AssetPath(dataBossText));
}

std::optional<DataError> LoadDataHelper::LoadDataSkins(DataSkins& dataSkins) const {
  std::optional<DataError> error;
  std::optional<std::string> text = ReadDataFile(app_.AssetPath(dataSkinsText), DataLimits::kSkinListBytes, error);
  if (!text) return error;
  return Named(dataSkins.LoadSkins(*text), app_.AssetPath(dataSkinsText));
}

std::optional<DataError> LoadDataHelper::LoadDataFigure(DataFigures& dataFigures, const FigureKind& kind,
                                                        const DataSkins& dataSkins) const {
  return dataFigures.LoadFigure(app_, kind, dataSkins);
}

std::optional<DataError> LoadGameData(engine::App& app) {
  auto data = std::make_unique<GameData>();
  LoadDataHelper helper(app);
  // A quit asked for while loading is answered between files rather than after all of them.
  auto quit = [&app](const std::string& next) -> std::optional<DataError> {
    if (!engine::QuitSignalled()) return std::nullopt;
    return DataError{app.AssetPath(next), 0, 0, kLoadingInterrupted};
  };
  // The quit error short-circuits the load; otherwise the load's own result is assigned to e and
  // tested. The same pattern serves each file below.
  if (auto e = quit(LoadDataHelper::dataPlayerText); e || (e = helper.LoadDataHero(data->dataPlayer))) return e;
  if (auto e = quit(LoadDataHelper::dataEnemiesText); e || (e = helper.LoadDataEnemy(data->dataEnemies))) return e;
  if (auto e = quit(LoadDataHelper::dataBossText); e || (e = helper.LoadDataBoss(data->dataBoss))) return e;
  if (auto e = quit(LoadDataHelper::dataSkinsText); e || (e = helper.LoadDataSkins(data->dataSkins))) return e;
  if (auto e = quit(DataFigures::styleFile); e || (e = data->dataFigures.LoadStyle(app))) return e;
  // The figures are given the skin list, so they must come after the skins.
  for (const FigureKind& kind : FigureKinds()) {
    auto e = quit(DataFigures::FigureFile(kind.name));
    if (e || (e = helper.LoadDataFigure(data->dataFigures, kind, data->dataSkins))) return e;
  }
  // Kept local until the tables are installed, because reading the looks can still fail.
  LevelLooks looks;
  if (auto e = quit(LevelLooks::indexFile); e || (e = ReadLevelLooks(app, looks))) return e;
  // Assigning into the existing object keeps pointers from Find usable, but references to rows of
  // the old tables end here.
  if (GameData* existing = GameData::Find(app))
    *existing = std::move(*data);
  else
    app.AddSubsystem<GameData>(std::move(*data));
  InstallLevelLooks(app, std::move(looks));
  return std::nullopt;
}

}  // namespace inkblade
