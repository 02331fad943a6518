/*
 * Feeds small JSON texts to the style and figure readers and checks the resolved values or the
 * exact error text. A style is read first, and its address goes to the figure reader, which takes
 * colours, outline weights and shading from it; without that pointer the figure carries literal
 * values. The failure tests start from valid text, spoil one value per case, and expect an empty
 * result plus a message made of the file name, the key's path and the reason.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/anim/FigureFile.h"

namespace engine {
namespace {

// The light has length 2, so a reader that left it unscaled would give y = 2 and fail the check
// for 1. The bad-style cases search this text for exact fragments, so a change of spacing or value
// here must be repeated in their table.
const char* kStyle = R"({
  "version": 1,
  "outlines": {"line": 0.042, "fine": 0.028},
  "shading": {"light": [0, 2], "toward": "ink", "shade": 0.3, "inset": 0.84, "minSize": 0.2},
  "palette": {"ink": "#15131c", "moss": "#6a9f4e", "mist": "#ffffff80"}
})";

FigureStyle Style() {
  FigureFileError error;
  std::optional<FigureStyle> s = ReadFigureStyleJson(kStyle, "style.json", &error);
  EXPECT_TRUE(s) << error.ToString();
  // EXPECT_TRUE records a failure but does not return, so an empty result must not be dereferenced
  // here.
  return s ? *s : FigureStyle{};
}

// One rounded box on one bone, its fill and outline as given.
std::string Figure(const std::string& fill, const std::string& outline) {
  // Both arguments are pasted in as raw JSON, so a name must bring its own quotes, while a number
  // or an object goes in bare.
  return R"({"version": 1, "outlineColor": "ink", "bones": [{"name": "root"}],
    "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
    "skins": {"default": {"attachments": {"body": {"body": {"shape": "roundedBox", "size": [0.5, 0.7],
      "radius": 0.1, "fill": )" +
         fill + R"(, "outline": )" + outline + "}}}}}}";
}

TEST(FigureStyle, NamesResolveToThePaletteAndWeightsAndTheFigureTakesTheShading) {
  const FigureStyle style = Style();
  EXPECT_EQ(style.shading.light.y, 1.0f);  // a direction, made unit length
  FigureFileError error;
  std::optional<SkeletonData> d = ReadFigureJson(Figure(R"("moss")", R"("fine")"), "fig.json", &error, &style);
  ASSERT_TRUE(d) << error.ToString();
  const Attachment& a = d->DefaultSkin().entries.at(0).attachment;
  EXPECT_EQ(a.fill, Color::Rgb(0x6a9f4e));
  EXPECT_EQ(a.outline, Color::Rgb(0x15131c));
  EXPECT_FLOAT_EQ(a.outlineWidth, 0.028f);
  EXPECT_EQ(d->shading, style.shading);
  EXPECT_TRUE(d->shading.on);
  // A palette colour with the figure's own alpha.
  d = ReadFigureJson(Figure(R"({"rgb": "mist", "alpha": 0.25})", R"("line")"), "fig.json", &error, &style);
  ASSERT_TRUE(d) << error.ToString();
  // The palette's mist has alpha 0x80, about 0.5; the figure's 0.25 replaces it, where multiplying
  // would give about 0.125.
  EXPECT_EQ(d->DefaultSkin().entries.at(0).attachment.fill, Color::Rgb(0xffffff, 0.25f));
  // Read without a style, a figure is drawn flat.
  std::string plain = Figure(R"("#6a9f4e")", "0.04");
  // The 5 counts the quotes around ink. The outline colour is the one name left in this text, and
  // it becomes a literal since no palette is passed.
  plain.replace(plain.find(R"("ink")"), 5, R"("#15131c")");
  d = ReadFigureJson(plain, "fig.json", &error);
  ASSERT_TRUE(d) << error.ToString();
  EXPECT_FALSE(d->shading.on);
}

TEST(FigureStyle, AStrictStyleRefusesAnythingButItsNames) {
  const FigureStyle style = Style();
  // Only one of fill and outline is wrong in each case, so the expected path can point to just
  // that key.
  const struct {
    std::string fill, outline, message;
  } cases[] = {
      {R"("#ff0000")", R"("line")",
       "skins.default.attachments.body.body.fill: colours come from the shared palette: name one"},
      {R"({"rgb": "#ff0000", "alpha": 0.5})", R"("line")",
       "skins.default.attachments.body.body.fill.rgb: colours come from the shared palette: name one"},
      {R"("mos")", R"("line")", "skins.default.attachments.body.body.fill: no colour 'mos' in the palette"},
      {R"("moss")", "0.06",
       "skins.default.attachments.body.body.outline: outline weights come from the shared style: name one"},
      {R"("moss")", R"("bold")", "skins.default.attachments.body.body.outline: no outline weight 'bold' in the style"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fill + " " + c.outline);
    FigureFileError error;
    EXPECT_FALSE(ReadFigureJson(Figure(c.fill, c.outline), "fig.json", &error, &style));
    EXPECT_EQ(error.ToString(), "fig.json: " + c.message);
  }
}

TEST(FigureStyle, ABadStyleFileNamesTheKey) {
  const struct {
    std::string from, to, message;
  } cases[] = {
      {R"("light": [0, 2])", R"("light": [0, 0])", "shading.light: needs a direction, not [0, 0]"},
      {R"("toward": "ink")", R"("toward": "soot")", "shading.toward: no colour 'soot' in the palette"},
      {R"("inset": 0.84)", R"("inset": 0.2)", "shading.inset: must be from 0.5 to 1, not 0.2"},
      {R"("moss": "#6a9f4e")", R"("#moss": "#6a9f4e")",
       "palette.#moss: a colour needs a name of 1 to 100 characters, not starting with '#'"},
      {R"("moss": "#6a9f4e")", R"("moss": "moss")",
       "palette.moss: " + std::string("expected a colour: \"#rrggbb\", \"#rrggbbaa\" "
                                      "or {\"rgb\": \"#rrggbb\", \"alpha\": 0..1}")},
      {R"("fine": 0.028)", R"("fine": 0)", "outlines.fine: must be above 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    std::string text = kStyle;
    // The fragment must occur in the style: a failed find gives npos, and replace would then throw
    // std::out_of_range.
    text.replace(text.find(c.from), c.from.size(), c.to);
    FigureFileError error;
    EXPECT_FALSE(ReadFigureStyleJson(text, "style.json", &error));
    EXPECT_EQ(error.ToString(), "style.json: " + c.message);
  }
}

}  // namespace
}  // namespace engine
