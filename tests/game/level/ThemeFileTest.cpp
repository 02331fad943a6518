/*
 * Checks how theme files are read into ThemeLook records, how the index in looks/themes.json
 * gathers them into LevelLooks, and how a level picks its theme from there. The ThemeFiles tests
 * start from the committed themes, mostly by parsing one to JSON, changing it in memory and
 * handing the text to ParseThemeLook. The LookFolder tests work on a scratch copy of the looks
 * folder, so they can rewrite files on disk and load them through an App. The last two go further:
 * one instantiates a level that uses a new theme, the other runs the game binary against a broken
 * one.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "LevelTestSupport.h"
#include "game/data/LevelLooks.h"
#include "game/data/ThemeFile.h"
#include "game/level/Backdrop.h"
#include "game/level/LevelLoader.h"
#include "support/GameBinary.h"
#include "support/ScratchDir.h"

namespace inkblade {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kLooks = fs::path(INKBLADE_SOURCE_ASSETS) / "looks";

// Reads in binary mode, so the bytes reach the parser untranslated. A file that cannot be opened
// gives an empty string, which json::parse then rejects with an exception.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Parses the committed file anew on each call, so a caller may damage the result without affecting
// another case.
json Shipped(const std::string& theme) { return json::parse(ReadText(kLooks / (theme + ".json"))); }

// The message for a theme file's text, empty when it loads.
std::string ErrorOf(const std::string& text) {
  // The path passed here is just the label that opens the message; the text comes from memory and
  // nothing is read from disk.
  ThemeLook look;
  std::optional<DataError> error = ParseThemeLook(text, "looks/x.json", look);
  return error ? error->ToString() : "";
}

TEST(ThemeFiles, EveryCommittedThemeLoadsAndEveryFileIsListed) {
  engine::App app;
  app.SetAssetsDir(INKBLADE_SOURCE_ASSETS);
  const std::optional<DataError> error = LoadLevelLooks(app);
  ASSERT_FALSE(error) << error->ToString();
  const LevelLooks* looks = LevelLooks::Of(app);
  ASSERT_NE(looks, nullptr);
  EXPECT_GE(looks->names().size(), 4u);
  // Fatal assertion first, because the next line dereferences the result of the same lookup.
  for (const std::string& name : looks->names()) {
    ASSERT_NE(looks->Find(name), nullptr) << name;
    EXPECT_EQ(looks->Find(name)->name, name);
  }
  EXPECT_EQ(looks->Find("lava"), nullptr);
  // A theme file left out of the index would never be seen by the game.
  for (const auto& entry : fs::directory_iterator(kLooks)) {
    // The index lives in the same folder as the themes it lists, so it has to be skipped along
    // with anything that is not JSON.
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() != ".json" || stem == "themes") continue;
    EXPECT_NE(looks->Find(stem), nullptr) << entry.path().filename() << " is not listed in looks/themes.json";
  }
}

TEST(ThemeFiles, ErrorsNameTheFileAndTheKey) {
  struct Case {
    const char* theme;
    // Edits a parsed copy of the theme in place before it is turned back into text.
    std::function<void(json&)> damage;
    // Compared as a prefix, so it may stop before a long tail such as the full list of palette
    // names.
    std::string expected;
  };
  // The damage starts from a theme that loads, so the reported error can be put down to the edit.
  // Indices in the messages count from zero: layers[6] is the seventh layer. Where a limit is
  // tested, the value sits outside it, such as 9 stone layers against at most 8. Several cases
  // depend on the shipped content, for example on what kind of layer stands at index 3, so
  // reordering a theme's layers can change the expected text here.
  const Case cases[] = {
      {"meadow", [](json& j) { j.erase("version"); }, "looks/x.json: version: is missing"},
      {"meadow", [](json& j) { j["version"] = 2; }, "looks/x.json: version: is newer than this game reads (version 1)"},
      {"meadow", [](json& j) { j["palette"]["glow"] = "#ffe27"; },
       "looks/x.json: palette.glow: must be a colour written #rrggbb"},
      {"meadow", [](json& j) { j["palette"]["glow"] = "#ffe27g"; },
       "looks/x.json: palette.glow: must be a colour written #rrggbb"},
      {"meadow", [](json& j) { j["palette"]["glow"] = "top"; },
       "looks/x.json: palette.glow: must be a colour written #rrggbb"},
      {"meadow", [](json& j) { j["palette"].erase("outline"); }, "looks/x.json: palette.outline: is missing"},
      {"meadow", [](json& j) { j["palette"]["sky"] = "#000000"; },
       "looks/x.json: palette.sky: is not a palette colour (skyTop, "},
      {"meadow", [](json& j) { j["backdrop"]["layers"][6]["color"] = "midd"; },
       "looks/x.json: backdrop.layers[6].color: must be #rrggbb or a palette colour (skyTop, skyBottom, far, "},
      {"meadow", [](json& j) { j["backdrop"]["layers"][4]["color"]["mix"] = {"far"}; },
       "looks/x.json: backdrop.layers[4].color.mix: must be [color, color]"},
      {"meadow", [](json& j) { j["backdrop"]["layers"][4]["color"]["by"] = 1.5; },
       "looks/x.json: backdrop.layers[4].color.by: must be from 0 to 1, not 1.5"},
      {"meadow", [](json& j) { j["backdrop"]["layers"][1]["kind"] = "moon"; },
       "looks/x.json: backdrop.layers[1].kind: must be one of sky, sun, ridge, trees, pines, clouds, stalactites, "
       "crystals, glow"},
      {"meadow", [](json& j) { j["backdrop"]["layers"][3]["parallax"] = 1.5; },
       "looks/x.json: backdrop.layers[3].parallax: must be from 0 to 1, not 1.5"},
      {"meadow", [](json& j) { j["backdrop"]["layers"][3]["spacing"] = 0; },
       "looks/x.json: backdrop.layers[3].spacing: must be from 0.5 to 100, not 0"},
      {"meadow", [](json& j) { j["backdrop"]["layers"][3]["height"] = "tall"; },
       "looks/x.json: backdrop.layers[3].height: must be a number"},
      {"meadow", [](json& j) { j["backdrop"]["layers"][3]["jaged"] = true; },
       "looks/x.json: backdrop.layers[3].jaged: is not a known key here (known: kind, parallax, rich, y, height, "
       "spacing, color, "
       "cap, jagged)"},
      {"meadow", [](json& j) { j["backdrop"]["layers"][0].erase("top"); },
       "looks/x.json: backdrop.layers[0].top: is missing"},
      {"meadow",
       [](json& j) {
         // The expected 38 entries are meadow's own 8 layers plus these 30 copies. Adding a layer
         // to the shipped meadow theme changes that number.
         for (int i = 0; i < 30; ++i) j["backdrop"]["layers"].push_back(j["backdrop"]["layers"][0]);
       },
       "looks/x.json: backdrop.layers: has 38 entries; at most 32 are allowed"},
      {"meadow", [](json& j) { j["backdrop"]["layers"] = json::array(); },
       "looks/x.json: backdrop.layers: needs at least one layer"},
      {"meadow", [](json& j) { j["backdrop"]["seed"] = 1.5; }, "looks/x.json: backdrop.seed: must be a whole number"},
      {"meadow", [](json& j) { j["ground"]["top"]["style"] = "grass"; },
       "looks/x.json: ground.top.style: must be one of turf, cap, drifts"},
      {"meadow", [](json& j) { j["ground"]["top"]["cell"] = 0; },
       "looks/x.json: ground.top.cell: must be from 0.1 to 10, not 0"},
      {"meadow", [](json& j) { j["ground"]["top"]["flowers"]["chance"] = 1.2; },
       "looks/x.json: ground.top.flowers.chance: must be from 0 to 1, not 1.2"},
      {"meadow", [](json& j) { j["ground"]["top"]["flowers"]["petals"] = json::array(); },
       "looks/x.json: ground.top.flowers.petals: needs at least one colour"},
      {"meadow", [](json& j) { j["ground"]["top"]["blades"]["perCell"] = 2.5; },
       "looks/x.json: ground.top.blades.perCell: must be a whole number"},
      {"meadow", [](json& j) { j["ground"]["top"]["blades"]["perCell"] = 1000000; },
       "looks/x.json: ground.top.blades.perCell: must be at most 12"},
      {"meadow", [](json& j) { j["ground"]["top"]["scallop"]["spread"] = -0.1; },
       "looks/x.json: ground.top.scallop.spread: must be from 0 to 1, not -0.1"},
      {"meadow", [](json& j) { j["ground"]["body"]["stones"]["layers"] = 9; },
       "looks/x.json: ground.body.stones.layers: must be at most 8"},
      {"meadow",
       [](json& j) {
         // Nested pairs that start with a string become a JSON object, here one with the keys
         // color and alpha. The base colour is a palette name, which leaves alpha as the value to
         // be refused.
         j["ground"]["underside"]["color"] = {{"color", "wood"}, {"alpha", 2}};
       },
       "looks/x.json: ground.underside.color.alpha: must be from 0 to 1, not 2"},
      {"nether",
       [](json& j) {
         // A brace list of numbers becomes a JSON array, here [0, 0.05]. The upper value is fine,
         // so it is the zero at the lower end that is refused.
         j["ground"]["top"]["embers"]["size"] = {0, 0.05};
       },
       "looks/x.json: ground.top.embers.size: must be positive"},
      {"nether", [](json& j) { j["ground"]["body"]["height"] = 0.01; },
       "looks/x.json: ground.body.height: must be from 0.15 to 5, not 0.01"},
      {"meadow", [](json& j) { j["gate"]["planks"] = 0; }, "looks/x.json: gate.planks: must be at least 1"},
      {"meadow", [](json& j) { j["cliff"]["ledge"] = "moss"; },
       "looks/x.json: cliff.ledge: must be one of tufts, embers"},
      {"meadow", [](json& j) { j["door"]["glowRings"] = 100; }, "looks/x.json: door.glowRings: must be at most 12"},
      {"meadow", [](json& j) { j["particles"]["doorSparkles"]["lifetime"]["min"] = 2; },
       "looks/x.json: particles.doorSparkles.lifetime.min: must not be above max"},
      {"meadow", [](json& j) { j["particles"]["doorSparkles"]["maxParticles"] = 5000; },
       "looks/x.json: particles.doorSparkles.maxParticles: must be at most 1000"},
      {"snow", [](json& j) { j["particles"]["ambient"]["count"] = 100000; },
       "looks/x.json: particles.ambient.count: must be at most 400"},
      {"snow", [](json& j) { j["particles"]["ambient"]["fall"] = "yes"; },
       "looks/x.json: particles.ambient.fall: must be true or false"},
      {"meadow", [](json& j) { j["lighting"] = 1; }, "looks/x.json: lighting: is not a known key here"},
  };
  for (const Case& c : cases) {
    json theme = Shipped(c.theme);
    c.damage(theme);
    const std::string error = ErrorOf(theme.dump());
    // rfind with start position 0 can match at the very beginning or not at all, which makes this
    // a starts-with test.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
  }
  EXPECT_EQ(ErrorOf("[1, 2]"), "looks/x.json: the theme must be a JSON object");
  // Syntax errors carry line and column, counted from one. On the second line two spaces, the
  // quoted key, the colon, a space, the 1 and the first comma fill columns 1 to 15, so the stray
  // comma is at column 16.
  EXPECT_EQ(ErrorOf("{\n  \"version\": 1,,\n}").rfind("looks/x.json:2:16: not valid JSON: syntax error", 0), 0u)
      << ErrorOf("{\n  \"version\": 1,,\n}");
  // The number starts at column 13 and its last digit is at column 17, which is the position
  // reported for the overflow.
  EXPECT_EQ(ErrorOf("{\"version\": 1e999}").rfind("looks/x.json:1:17: not valid JSON: number overflow", 0), 0u)
      << ErrorOf("{\"version\": 1e999}");
  // A lone 0xFF byte is not valid UTF-8, so repeating it would make the message itself invalid
  // text.
  EXPECT_EQ(ErrorOf("{\"\xFF\": 1}").find('\xFF'), std::string::npos) << "raw bytes are not echoed into the message";
}

TEST(ThemeFiles, ColoursAreHexPaletteNamesMixesOrWithAlpha) {
  // Taken from the shipped file, so the expected values for palette names follow along when
  // meadow's colours are changed.
  const ThemePalette palette = [] {
    ThemeLook look;
    EXPECT_FALSE(ParseThemeLook(ReadText(kLooks / "meadow.json"), "meadow.json", look));
    return look.palette;
  }();
  using engine::Color;
  // Hex digits work in either case. Without an alpha key the colour is opaque; an alpha of 0 still
  // keeps the red, green and blue of the named colour. A mix goes from its first colour towards
  // its second by the given share, so black and white by 0.5 give 0.5 in each channel.
  const std::pair<json, Color> cases[] = {
      {"#ff8000", Color::Rgb(0xff8000)},
      {"#FF8000", Color::Rgb(0xff8000)},
      {"glow", palette.glow},
      {{{"color", "#ff8000"}, {"alpha", 0.25}}, Color::Rgb(0xff8000, 0.25f)},
      {{{"color", "far"}, {"alpha", 0}}, Color{palette.far.r, palette.far.g, palette.far.b, 0}},
      {{{"mix", {"#000000", "#ffffff"}}, {"by", 0.5}}, Color{0.5f, 0.5f, 0.5f, 1}},
      {{{"mix", {"far", "mid"}}, {"by", 0.25}, {"alpha", 0.5}},
       [&] {
         // Same order as the expected result: blend a quarter of the way from far to mid first,
         // then replace the alpha, so the alphas of the two colours do not matter.
         Color c = Color::Lerp(palette.far, palette.mid, 0.25f);
         c.a = 0.5f;
         return c;
       }()},
  };
  for (const auto& [value, expected] : cases) {
    json theme = Shipped("meadow");
    theme["backdrop"]["layers"][1]["color"] = value;  // the sun
    ThemeLook look;
    const std::optional<DataError> error = ParseThemeLook(theme.dump(), "meadow.json", look);
    ASSERT_FALSE(error) << error->ToString();
    EXPECT_EQ(look.backdrop.layers[1].color, expected) << value.dump();
  }
}

// ---- the index and a theme of one's own ----

class LookFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // Write opens files with ofstream, which does not create folders, so levels has to exist
    // before a test puts a level there.
    fs::create_directories(dir / "levels");
    fs::copy(kLooks, dir / "looks");
    app.SetAssetsDir(dir.string());
  }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the next load. An existing file is replaced.
  void Write(const std::string& file, const std::string& text) { std::ofstream(dir / file, std::ios::binary) << text; }
  // Reads the index and themes into a local LevelLooks that is dropped on return, so repeated
  // calls try the files afresh. The text is empty when loading succeeds.
  std::string LoadError() {
    LevelLooks looks;
    std::optional<DataError> error = ReadLevelLooks(app, looks);
    return error ? error->ToString() : "";
  }
  test::ScratchDir dir{"inkblade_looks"};
  engine::App app;
};

TEST_F(LookFolder, TheIndexNamesEveryThemeFile) {
  // Errors from disk start with the resolved asset path, unlike the short label ErrorOf passes in.
  const std::string index = app.AssetPath("looks/themes.json");
  const std::pair<std::string, std::string> cases[] = {
      {R"({"version": 1, "themes": ["meadow", "lava"]})",
       index + ": themes[1]: there is no theme file looks/lava.json"},
      {R"({"version": 1, "themes": ["meadow", "meadow"]})", index + ": themes[1]: lists 'meadow' twice"},
      {R"({"version": 1, "themes": ["Meadow"]})", index + ": themes[0]: a theme name is 1 to 40 of a-z, 0-9, _ and -"},
      {R"({"version": 1, "themes": ["../data/player"]})",
       index + ": themes[0]: a theme name is 1 to 40 of a-z, 0-9, _ and -"},
      {R"({"version": 1, "themes": []})", index + ": themes: needs at least one theme"},
      {R"({"themes": ["meadow"]})", index + ": version: is missing"},
      {R"({"version": 1, "themes": "meadow"})", index + ": themes: must be an array"},
      {"{\"version\": 1,\n\"themes\": [meadow]}", index + ":2:12: not valid JSON: syntax error"},
  };
  for (const auto& [text, expected] : cases) {
    Write("looks/themes.json", text);
    EXPECT_EQ(LoadError().rfind(expected, 0), 0u) << LoadError();
  }
  fs::remove(dir / "looks/themes.json");
  EXPECT_EQ(LoadError(), index + ": cannot read the file");
}

TEST_F(LookFolder, ABadThemeFileIsNamedAndNothingIsInstalled) {
  json snow = Shipped("snow");
  // The index still lists snow, so the load runs into this file; -1 lies below the permitted range
  // of 0 to 1.
  snow["backdrop"]["layers"][3]["parallax"] = -1;
  Write("looks/snow.json", snow.dump());
  const std::optional<DataError> error = LoadLevelLooks(app);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->ToString(),
            app.AssetPath("looks/snow.json") + ": backdrop.layers[3].parallax: must be from 0 to 1, not -1");
  // A failed load leaves the app without any looks, not with the themes that did parse.
  EXPECT_EQ(LevelLooks::Of(app), nullptr);
  // One byte over the limit of 262144. The text is nothing but spaces, which is not valid JSON
  // either, so getting the size message shows that the size is checked before the parse.
  Write("looks/snow.json", std::string(ThemeLimits::kBytes + 1, ' '));
  EXPECT_EQ(LoadError(), app.AssetPath("looks/snow.json") + ": the file has 262145 bytes; at most 262144 are allowed");
}

TEST_F(LookFolder, ANewThemeIsOneMoreFileThatALevelCanName) {
  json dusk = Shipped("snow");
  // The layers take their seeds from this value plus their index, hence 7 and 8 in the checks
  // below.
  dusk["backdrop"]["seed"] = 7;
  // The brace list copies both layers before the assignment replaces the array they come from.
  // Snow's layers 0 and 3 are a sky and a ridge, and they keep that order.
  dusk["backdrop"]["layers"] = {dusk["backdrop"]["layers"][0], dusk["backdrop"]["layers"][3]};
  // Drifting motes would come as a further ParallaxLayer and upset the count of two.
  dusk["particles"].erase("ambient");
  Write("looks/dusk.json", dusk.dump());
  // A file in the folder is not enough; the theme must also be named in the index.
  Write("looks/themes.json", R"({"version": 1, "themes": ["meadow", "cavern", "nether", "snow", "dusk"]})");
  json level = json::parse(ReadText(fs::path(INKBLADE_SOURCE_ASSETS) / "levels/Level1.json"));
  level["theme"] = "dusk";
  Write("levels/Level1.json", level.dump());

  // This world has its own app, separate from the fixture's, so the asset folder, the loader and
  // the looks have to be set up on it again.
  level_test::LevelWorld world;
  world.app.SetAssetsDir(dir.string());
  level_test::RegisterInertEnemies(world.app);
  RegisterLevelLoader(world.app);
  ASSERT_FALSE(LoadLevelLooks(world.app));
  engine::TemplatePtr t = world.app.resources().Load("level/Level1");
  ASSERT_NE(t, nullptr);
  engine::GameObject* root = world.app.Instantiate(*t);
  std::vector<ParallaxLayer*> layers;
  root->GetComponentsInChildren(layers);
  ASSERT_EQ(layers.size(), 2u) << "the new file's two layers and no motes";
  EXPECT_EQ(layers[0]->recipe.kind, BackdropKind::Sky);
  EXPECT_EQ(layers[1]->recipe.kind, BackdropKind::Ridge);
  EXPECT_EQ(layers[0]->seed, 7);
  EXPECT_EQ(layers[1]->seed, 8);
  std::vector<GroundRenderer*> ground;
  root->GetComponentsInChildren(ground);
  ASSERT_FALSE(ground.empty());
  EXPECT_EQ(ground[0]->look->name, "dusk");
  world.Frame();  // and it draws
}

TEST_F(LookFolder, TheGameStopsAtStartWithTheMessageAndCode1) {
  // SetUp has already copied looks, and fs::copy reports an error on files that exist unless told
  // to overwrite them. The copy must come before the damaged cavern is written, or it would put
  // the good file back.
  fs::copy(fs::path(INKBLADE_SOURCE_ASSETS), dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  json cavern = Shipped("cavern");
  cavern["ground"]["top"]["strands"]["chance"] = "often";
  Write("looks/cavern.json", cavern.dump(2));
  // The quotes keep a path with spaces in one argument, and the data folder inside the scratch
  // folder keeps the run's saves out of the player's own.
  auto [text, code] = test::RunGameOutput("--headless --frames 3 --log-level off --assets '" + dir.string() +
                                          "' --data-dir '" + (dir / "save").string() + "'");
  EXPECT_EQ(code, 1);
  EXPECT_NE(text.find("looks/cavern.json: ground.top.strands.chance: must be a number"), std::string::npos) << text;
}

}  // namespace
}  // namespace inkblade
