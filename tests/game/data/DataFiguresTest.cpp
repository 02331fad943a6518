/*
 * Loads the figures and controllers the game ships and checks what comes out, then damages them
 * one at a time and checks the error. The first two tests read the source assets directly, while
 * the fixture's tests work on a scratch copy, so the sources stay untouched. A damaged case goes
 * through a fixed cycle of change, load, compare and restore, and the app shared by the cases must
 * hold no game data after a failed load. The last test runs the game binary itself to see the same
 * kind of error reach its output and exit code.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/anim/FigureFile.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/App.h"
#include "game/data/DataFigures.h"
#include "game/data/GameData.h"
#include "support/FigureCompare.h"
#include "support/GameBinary.h"

namespace inkblade {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

TEST(ShippedFigures, EveryKindLoadsWithItsController) {
  engine::App app;
  app.SetAssetsDir(INKBLADE_SOURCE_ASSETS);
  auto err = LoadGameData(app);
  ASSERT_FALSE(err) << err->ToString();
  const DataFigures& figures = GameData::Find(app)->dataFigures;
  // Equal counts mean that no extra figure was loaded beside the listed kinds; the loop below
  // finds each listed one by name.
  EXPECT_EQ(figures.Count(), FigureKinds().size());
  for (const FigureKind& kind : FigureKinds()) {
    SCOPED_TRACE(kind.name);
    const FigureAsset* f = FindFigure(app, kind.name);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->skeleton->bones.empty());
    EXPECT_FALSE(f->skeleton->clips.empty());
    // Checked in both directions: a controlled kind without a controller fails, and so does a
    // controller on a kind that is not marked as controlled.
    EXPECT_EQ(f->controller != nullptr, kind.controlled);
  }
  // The skins of the shop list are the hero's.
  for (const std::string& skin : GameData::Find(app)->dataSkins.valuesSkins)
    EXPECT_NE(FindFigure(app, KeyFigure::hero)->skeleton->FindSkin(skin), nullptr) << skin;
}

// Every shipped figure survives the trip through the writer and back unchanged, to the last bit:
// what the game draws is what the file says, with nothing lost to the text form.
TEST(ShippedFigures, RoundTripThroughTheWriterExactly) {
  engine::App app;
  app.SetAssetsDir(INKBLADE_SOURCE_ASSETS);
  ASSERT_FALSE(LoadGameData(app).has_value());
  for (const FigureKind& kind : FigureKinds()) {
    SCOPED_TRACE(kind.name);
    const engine::SkeletonData& loaded = *FindFigure(app, kind.name)->skeleton;
    engine::FigureFileError error;
    // The text goes from writer to reader in memory, so a mismatch comes from one of these two and
    // not from file access.
    std::optional<engine::SkeletonData> again =
        engine::ReadFigureJson(engine::WriteFigureJson(loaded), kind.name, &error);
    ASSERT_TRUE(again) << error.ToString();
    // The comparison returns its findings as text, so a failure prints which parts differ.
    EXPECT_EQ(test::FigureDifferences(loaded, *again), "");
  }
}

// The shipped assets copied to a scratch folder, where one figure file at a time is damaged.
class DamagedFigures : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep apart tests that run at the same time in separate
    // processes.
    dir = fs::temp_directory_path() / ("inkblade_figures_" + std::to_string(::getpid()) + "_" +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed skips TearDown and can leave this folder behind. The copy below does
    // not overwrite, so it would throw on the leftover files.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(INKBLADE_SOURCE_ASSETS, dir, fs::copy_options::recursive);
    // Nothing is loaded yet: a test damages its files first and then calls LoadGameData itself.
    app.SetAssetsDir(dir.string());
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Read(const std::string& file) const {
    // Binary mode keeps the bytes as they are, which matters where a test counts columns or file
    // sizes.
    std::ifstream in(dir / file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void Write(const std::string& file, const std::string& text) const {
    std::ofstream(dir / file, std::ios::binary) << text;
  }
  // Parses the file, lets `change` alter the document and writes all of it back. Keys keep their
  // order because Json is the ordered kind, but the layout becomes that of dump(2), so text
  // positions in the source file no longer hold afterwards.
  void Edit(const std::string& file, const std::function<void(Json&)>& change) const {
    Json doc = Json::parse(Read(file));
    change(doc);
    Write(file, doc.dump(2));
  }
  void Restore(const std::string& file) const {
    // The damaged file is still there, and copy_file throws on an existing target unless told to
    // overwrite it.
    fs::copy_file(fs::path(INKBLADE_SOURCE_ASSETS) / file, dir / file, fs::copy_options::overwrite_existing);
  }

  fs::path dir;
  engine::App app;
};

const std::string kHero = "figures/hero.json", kHeroController = "figures/hero.controller.json";

// In a JSON pointer a slash inside a key is written ~1, so "/clips/1_~1run" reaches the clip
// "1_/run". Numbers index arrays from 0. On a changeable document a key that does not exist is
// created, so a path with a typing error adds a value instead of failing.
Json::json_pointer At(const std::string& p) { return Json::json_pointer(p); }

TEST_F(DamagedFigures, ABadFigureStopsTheLoadNamingItsFileAndKey) {
  struct Case {
    const char* what;
    std::string file;                 // the file damaged
    std::function<void(Json&)> edit;  // none: `text` replaces the file
    std::string text;
    std::string errorFile;  // the file the error names
    // Both are 0 when the error names a key path instead of a place in the text.
    int line, column;
    std::string message;
  };
  // Read before any damage. The oversized case appends spaces to it, which are still valid JSON
  // after the closing brace, so only the size check can refuse that file.
  const std::string hero = Read(kHero);
  std::string broken = hero;
  broken.replace(broken.find("\"version\": 1,"), 13, "\"version\": 1,,");
  const Case cases[] = {
      {"not JSON", kHero, nullptr, broken, kHero, 2, 16,
       "not valid JSON: syntax error while parsing object key - unexpected ','; expected string literal"},
      {"a wrong type", kHero, [](Json& d) { d[At("/clips/1_~1run/bones/hip/rotate/0/time")] = "soon"; }, "", kHero, 0,
       0, "clips.1_/run.bones.hip.rotate[0].time: expected a number"},
      {"an event no hook answers", kHero, [](Json& d) { d[At("/clips/1_~1punch 1/events/0/name")] = "EndAttackTurm"; },
       "", kHero, 0, 0, "clips.1_/punch 1.events[0].name: no hook of the hero answers 'EndAttackTurm'"},
      {"a clip the controller plays is gone", kHero, [](Json& d) { d["clips"].erase("1_/win"); }, "", kHeroController,
       0, 0, "layers[0].states[4].clip: the figure has no clip '1_/win'"},
      {"a skin of the list is gone", kHero, [](Json& d) { d["skins"].erase("Pirate"); }, "", kHero, 0, 0,
       "skins: the skin list names 'Pirate', which the figure lacks"},
      {"a parameter of another type", kHeroController, [](Json& d) { d[At("/parameters/18/type")] = "trigger"; }, "",
       kHeroController, 0, 0,
       "parameters: the game sets 'onGround', which the controller does not declare with that type"},
      {"a state the code plays is gone", kHeroController,
       [](Json& d) {
         // Another state becomes the default, and the transitions to and from the idle state go
         // with it. The controller then still agrees with itself, and the one thing wrong is that
         // the game plays a state it lacks.
         Json& layer = d[At("/layers/0")];
         const std::string idle = "1_/idle active";
         layer["defaultState"] = "1_/run";
         Json states = Json::array(), transitions = Json::array();
         for (auto& s : layer["states"])
           if (s["name"] != idle) states.push_back(s);
         for (auto& t : layer["transitions"])
           if (t["from"] != idle && t["to"] != idle) transitions.push_back(t);
         layer["states"] = states;
         layer["transitions"] = transitions;
       },
       "", kHeroController, 0, 0, "layers[0].states: the game plays '1_/idle active', which the layer lacks"},
      {"a misspelt enemy event", "figures/zombie.json",
       [](Json& d) { d[At("/clips/Attack/events/0/name")] = "SendDamge"; }, "", "figures/zombie.json", 0, 0,
       "clips.Attack.events[0].name: no hook of the zombie answers 'SendDamge'"},
      {"a state the enemy code plays is gone", "figures/zombie.controller.json",
       [](Json& d) {
         // The same cut on the layer with index 1: the state goes, along with the transitions that
         // leave it, and the default state is not touched.
         Json& layer = d[At("/layers/1")];
         Json states = Json::array(), transitions = Json::array();
         for (auto& st : layer["states"])
           if (st["name"] != "Stun") states.push_back(st);
         for (auto& t : layer["transitions"])
           if (t["from"] != "Stun") transitions.push_back(t);
         layer["states"] = states;
         layer["transitions"] = transitions;
       },
       "", "figures/zombie.controller.json", 0, 0, "layers[1].states: the game plays 'Stun', which the layer lacks"},
      {"the state the ghost floats in is gone from the base layer", "figures/ghost.controller.json",
       [](Json& d) {
         // The default and the state's name change together, so the default still points to a
         // state and the error is about the name the game plays.
         d[At("/layers/0/defaultState")] = "Drift";
         d[At("/layers/0/states/0/name")] = "Drift";
       },
       "", "figures/ghost.controller.json", 0, 0, "layers[0].states: the game plays 'Idle', which the layer lacks"},
      {"a colour of the kind's own", "figures/zombie.json",
       [](Json& d) { d[At("/skins/default/attachments/head/head/fill")] = "#ff0000"; }, "", "figures/zombie.json", 0, 0,
       "skins.default.attachments.head.head.fill: colours come from the shared palette: name one"},
      {"a hero skin's colour of its own", kHero,
       [](Json& d) {
         // The nested braces build an object with the single key "head", and the assignment
         // replaces any colours the skin had.
         d[At("/skins/Pirate/colors")] = {{"head", "#123456"}};
       },
       "", kHero, 0, 0, "skins.Pirate.colors.head: colours come from the shared palette: name one"},
      {"an outline weight of the boss's own", "figures/titan.json",
       [](Json& d) { d[At("/skins/default/attachments/torso/torso/outline")] = 0.06; }, "", "figures/titan.json", 0, 0,
       "skins.default.attachments.torso.torso.outline: outline weights come from the shared style: name one"},
      {"a style without its shading", "figures/style.json", [](Json& d) { d.erase("shading"); }, "",
       "figures/style.json", 0, 0, "shading: missing"},
      {"a controller key given twice", kHeroController, nullptr, R"({"layers": [], "layers": []})", kHeroController, 0,
       0, "'layers' is given twice"},
      {"an oversized figure", kHero, nullptr, hero + std::string(DataFigures::kFileBytes, ' '), kHero, 0, 0,
       "the file has " + std::to_string(hero.size() + DataFigures::kFileBytes) + " bytes; at most 1048576 are allowed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty function tests false, so the cases given as nullptr write their text over the file
    // instead.
    if (c.edit)
      Edit(c.file, c.edit);
    else
      Write(c.file, c.text);
    auto err = LoadGameData(app);
    ASSERT_TRUE(err);
    // The file named can differ from the one damaged: taking a clip out of the hero's figure shows
    // up as an error in the controller that plays it.
    EXPECT_EQ(err->file, app.AssetPath(c.errorFile));
    EXPECT_EQ(err->line, c.line);
    EXPECT_EQ(err->column, c.column);
    EXPECT_EQ(err->message, c.message);
    // A failed load must leave nothing installed, which also lets the next case start from the
    // same app.
    EXPECT_EQ(GameData::Find(app), nullptr);
    // Without this the next load would meet two damaged files and might report the wrong one.
    Restore(c.file);
  }
  // The loop has restored its files, so the missing controller is the only fault left. With no
  // line or column to give, the message follows the path directly.
  fs::remove(dir / kHeroController);
  auto missing = LoadGameData(app);
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->ToString(), app.AssetPath(kHeroController) + ": cannot read the file");
}

TEST_F(DamagedFigures, TheGameStopsAtStartWithTheFileTheKeyAndCode1) {
  // 1e39 is an ordinary number in JSON but lies beyond the largest float, about 3.4e38. The
  // expected message still shows the value as written and not as infinity.
  Edit(kHero, [](Json& d) { d[At("/bones/1/y")] = 1e39; });
  auto [text, code] = test::RunGameOutput("--headless --frames 3 --log-level off --assets '" + dir.string() +
                                          "' --data-dir '" + (dir / "save").string() + "'");
  EXPECT_EQ(code, 1);
  // The output holds the full scratch path before this text, so the test searches for the part
  // that does not change.
  EXPECT_NE(text.find("figures/hero.json: bones[1].y: must be from -100 to 100, not 1e+39"), std::string::npos) << text;
}

}  // namespace
}  // namespace inkblade
