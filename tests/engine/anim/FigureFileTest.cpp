/*
 * Checks the reading and writing of figure files and the checking of controllers against a figure.
 * One good figure, kFigure, serves throughout: it is read and compared field by field, written and
 * read back, and damaged in one place at a time to see the exact error. A good controller is
 * treated much the same way, passing first through its own reader and then through CheckController
 * with the figure beside it. As the tables of damage address the good texts by position and name,
 * changing either text can shift what the cases hit.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/FigureFile.h"
#include "engine/anim/Skeleton.h"
#include "support/FigureCompare.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// A small figure that uses every part of the form once.
const char* kFigure = R"({
  "version": 1,
  "outlineColor": "#15121a",
  "defaultMix": 0.05,
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 0.5, "length": 0.4},
    {"name": "arm", "parent": "body", "x": 0.1, "y": 0.3, "rotation": -90, "scaleX": 1.5}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "body"},
    {"name": "arm", "bone": "arm", "attachment": "arm", "color": "#ff000080"},
    {"name": "glow", "bone": "body"}
  ],
  "skins": {
    "default": {
      "attachments": {
        "body": {"body": {"shape": "roundedBox", "center": [0, 0.2], "size": [0.5, 0.7], "radius": 0.04, "fill": "#6fae4f",
                          "outline": 0.045}},
        "arm": {"arm": {"shape": "stroke", "from": [0, 0], "to": [0.3, 0], "width": 0.12, "endWidth": 0.1, "fill": "#ffffff",
                        "outline": 0.04, "outlineColor": "#000000", "ownOutline": true, "outlineGroup": 2}},
        "glow": {"glow": {"shape": "ellipse", "radii": [0.1, 0.2], "rotation": 15, "fill": {"rgb": "#e7a6ff", "alpha": 0.9}},
                 "spark": {"shape": "polygon", "points": [[0, 0], [0.1, 0], [0, 0.1]], "fill": "#ffff00"}}
      }
    },
    "gold": {
      "attachments": {"body": {"body": {"shape": "box", "size": [0.5, 0.7], "fill": "#ffd700"}}},
      "colors": {"arm": "#808080"}
    }
  },
  "clips": {
    "Idle": {
      "duration": 1,
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 20, "ease": "outQuad"}, {"time": 1, "angle": 0}]}}
    },
    "Attack": {
      "duration": 0.6,
      "bones": {
        "body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.3, "x": 0.2, "y": -0.1, "ease": "inQuad"}],
                 "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.6, "x": 1.25, "y": 0.75}]},
        "arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.2, "angle": 75}, {"time": 0.6, "angle": 0}]}
      },
      "slots": {"glow": {"attachment": [{"time": 0, "name": "glow"}, {"time": 0.5, "name": ""}],
                         "color": [{"time": 0, "color": "#ffffff"}, {"time": 0.5, "color": "#ffffff00", "ease": "inCubic"}]}},
      "events": [{"time": 0.3, "name": "Hit"}, {"time": 0.6, "name": "End", "float": 2.5, "int": 3, "string": "x"}]
    }
  },
  "mixes": [{"from": "Idle", "to": "Attack", "duration": 0.2}]
})";

// Fails the running test with the reader's message but still returns an empty figure, so callers
// need not handle an optional. Without an error to fill, the report only says the figure is
// unreadable.
SkeletonData Read(const std::string& text, FigureFileError* error = nullptr) {
  std::optional<SkeletonData> d = ReadFigureJson(text, "fig.json", error);
  if (!d) ADD_FAILURE() << (error ? error->ToString() : "unreadable");
  return d ? std::move(*d) : SkeletonData{};
}

TEST(FigureFile, ReadsEveryPartOfTheForm) {
  FigureFileError error;
  SkeletonData d = Read(kFigure, &error);
  ASSERT_EQ(d.bones.size(), 3u);
  // Bones are in file order: root 0, body 1, arm 2. The parent is stored as an index, so 1 stands
  // for body.
  EXPECT_EQ(d.bones[2].parent, 1);
  EXPECT_EQ(d.bones[2].rotation, -90);
  EXPECT_EQ(d.bones[2].scaleX, 1.5f);
  EXPECT_EQ(d.bones[2].scaleY, 1);
  EXPECT_EQ(d.bones[1].length, 0.4f);
  EXPECT_EQ(d.defaultMix, 0.05f);
  ASSERT_EQ(d.slots.size(), 3u);
  // The last two digits are alpha: hex 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_EQ(d.slots[1].color, Color::Rgb(0xff0000, 128 / 255.0f));
  EXPECT_EQ(d.slots[2].attachment, "");

  // Skin lookups take the slot's index, here body 0, arm 1 and glow 2, and then the attachment's
  // name.
  const Attachment* body = d.skins[0].Find(0, "body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->shape, AttachmentShape::RoundedBox);
  EXPECT_EQ(body->size.y, 0.7f);
  EXPECT_EQ(body->outline, Color::Rgb(0x15121a));  // the figure's outline colour
  const Attachment* arm = d.skins[0].Find(1, "arm");
  ASSERT_NE(arm, nullptr);
  // Its own outlineColor wins over the figure's #15121a.
  EXPECT_EQ(arm->outline, Color::Rgb(0x000000));
  EXPECT_TRUE(arm->ownOutline);
  EXPECT_EQ(arm->outlineGroup, 2);
  EXPECT_EQ(arm->endWidth, 0.1f);
  const Attachment* glow = d.skins[0].Find(2, "glow");
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->fill.a, 0.9f);  // an alpha no byte gives, kept exactly
  EXPECT_EQ(glow->outlineWidth, 0);
  EXPECT_EQ(glow->outline, Attachment{}.outline);  // not outlined: the figure's colour does not apply
  EXPECT_EQ(d.skins[0].Find(2, "spark")->points.size(), 3u);

  ASSERT_NE(d.FindSkin("gold"), nullptr);
  EXPECT_EQ(d.FindSkin("gold")->Find(0, "body")->shape, AttachmentShape::Box);
  // The gold skin gives the arm slot a colour without giving it an attachment.
  EXPECT_EQ(*d.FindSkin("gold")->ColorOf(1), Color::Rgb(0x808080));

  const SkeletonClip* attack = d.FindClip("Attack");
  ASSERT_NE(attack, nullptr);
  EXPECT_EQ(attack->duration, 0.6f);
  ASSERT_EQ(attack->bones.size(), 2u);
  EXPECT_EQ(attack->bones[0].translate[1].value.y, -0.1f);
  EXPECT_EQ(attack->bones[0].translate[1].ease, Ease::InQuad);
  EXPECT_EQ(attack->bones[0].translate[0].ease, Ease::InOutSine);  // the default for bone keys
  ASSERT_EQ(attack->slots.size(), 1u);
  // An empty name is valid in an attachment key and must be kept, unlike an empty event name,
  // which the reader refuses.
  EXPECT_EQ(attack->slots[0].attachment[1].attachment, "");
  EXPECT_EQ(attack->slots[0].color[0].ease, Ease::Linear);  // ...and for colour keys
  EXPECT_EQ(attack->slots[0].color[1].color, Color(1, 1, 1, 0));
  ASSERT_EQ(attack->events.size(), 2u);
  EXPECT_EQ(attack->events[1].floatParameter, 2.5f);
  EXPECT_EQ(attack->events[1].intParameter, 3);
  EXPECT_EQ(attack->events[1].stringParameter, "x");
  EXPECT_EQ(d.MixDuration("Idle", "Attack"), 0.2f);

  // It poses and draws like a figure built in code.
  auto shared = std::make_shared<SkeletonData>(std::move(d));
  // d has been moved from, so the clip is looked up through shared.
  Skeleton s(shared);
  shared->FindClip("Idle")->Apply(s, 0.5, true, 1);
  // The clip's angle adds to the bone's own: -90 plus 20, its key at 0.5 s, is -70.
  EXPECT_FLOAT_EQ(s.bones()[2].rotation, -70);
}

// Writing a figure and reading it back gives the same figure, down to the last bit of every
// float, and writing that again gives the same text.
TEST(FigureFile, RoundTripsThroughItsTextExactly) {
  SkeletonData first = Read(kFigure);
  // Floats no short decimal gives exactly must survive too.
  first.bones[1].x = 0.26f * 1.3f;
  first.clips[0].bones[0].rotate[1].value = 57.2957795f * 0.4142f;
  const std::string text = WriteFigureJson(first);
  SkeletonData second = Read(text);
  // An empty string means no difference was found, and a failure prints what differs.
  EXPECT_EQ(inkblade::test::FigureDifferences(first, second), "");
  // Equal text shows the written form is stable: saving an untouched figure again changes nothing
  // in the file.
  EXPECT_EQ(WriteFigureJson(second), text);
  EXPECT_NE(text.find("\"shape\": \"roundedBox\""), std::string::npos) << "shapes stay what they were authored as";
  // This is Attack's arm timeline, left as authored above. Its keys carry the default ease, and
  // the expected text shows that the writer leaves that out.
  EXPECT_NE(
      text.find(
          "\"rotate\": [{\"time\": 0, \"angle\": 0}, {\"time\": 0.2, \"angle\": 75}, {\"time\": 0.6, \"angle\": 0}]"),
      std::string::npos)
      << "short timelines stay on one line:\n"
      << text;
}

// One way to spoil kFigure and the error it must give. Pointers use JSON Pointer form, as in
// /bones/1/name, while messages write the same place as bones[1].name.
struct BadFile {
  const char* what;
  const char* pointer;  // where the good figure is changed; empty: `value` is the whole text
  const char* value;    // JSON put there; empty: the key is removed
  const char* message;  // the whole error the reader gives
};

std::string Damaged(const BadFile& c) {
  if (!*c.pointer) return c.value;
  // Parsed afresh for each case, so damage from one never reaches the next. The ordered form keeps
  // keys as written, and dump then gives the reader text again.
  Json doc = Json::parse(kFigure);
  Json::json_pointer at(c.pointer);
  // Assigning through the pointer creates a member that is not there, which is how misspelt keys
  // such as lenght get in. Removal goes through the parent, since a value cannot erase itself, and
  // at throws if the parent does not exist.
  if (*c.value)
    doc[at] = Json::parse(c.value);
  else
    doc.at(at.parent_pointer()).erase(at.back());
  return doc.dump(2);
}

// Each case must be refused with the whole message as written, so order matters when one change
// breaks several rules. Renaming bone 2 to body also leaves the arm slot without its bone, yet the
// bone is what gets reported; emptying bones likewise is reported before the slots that need them.
TEST(FigureFile, ABadFileNamesTheFileAndTheKey) {
  const BadFile cases[] = {
      {"not JSON", "", "{\n  \"version\": 1,\n  \"bones\": [}\n",
       "fig.json:3:13: not valid JSON: syntax error while parsing value - unexpected '}'; expected '[', '{', or a "
       "literal"},
      {"number too large for JSON", "", "{\"version\": 1,\n \"bones\": [1e999]}",
       "fig.json:2:16: not valid JSON: number overflow parsing '1e999'"},
      {"not an object", "", "[1]", "fig.json: a figure file must hold a JSON object"},
      {"key given twice", "",
       R"({"version": 1, "bones": [{"name": "a"}], "clips": {"Idle": {"duration": 1}, "Idle": {"duration": 2}}})",
       "fig.json: clips: 'Idle' is given twice"},
      {"no version", "/version", "", "fig.json: version: missing"},
      {"newer version", "/version", "2", "fig.json: version: this game reads figure files of version 1, not 2"},
      {"missing name", "/bones/1/name", "", "fig.json: bones[1].name: missing"},
      {"misspelt key", "/bones/1/lenght", "1", "fig.json: bones[1].lenght: unknown key"},
      {"wrong type", "/clips/Attack/bones/arm/rotate/2/time", "\"soon\"",
       "fig.json: clips.Attack.bones.arm.rotate[2].time: expected a number"},
      {"beyond float", "/bones/1/x", "1e39", "fig.json: bones[1].x: must be from -100 to 100, not 1e+39"},
      {"huge angle", "/clips/Idle/bones/arm/rotate/1/angle", "1e9",
       "fig.json: clips.Idle.bones.arm.rotate[1].angle: must be from -7200 to 7200, not 1e+09"},
      {"zero size", "/skins/gold/attachments/body/body/size", "[0.5, 0]",
       "fig.json: skins.gold.attachments.body.body.size[1]: must be above 0"},
      {"zero duration", "/clips/Idle/duration", "0", "fig.json: clips.Idle.duration: must be above 0"},
      {"outline group", "/skins/default/attachments/arm/arm/outlineGroup", "1.5",
       "fig.json: skins.default.attachments.arm.arm.outlineGroup: expected a whole number"},
      {"bad colour", "/slots/1/color", "\"#12345\"",
       "fig.json: slots[1].color: expected a colour: \"#rrggbb\", \"#rrggbbaa\" or {\"rgb\": \"#rrggbb\", \"alpha\": "
       "0..1}"},
      {"alpha above 1", "/skins/default/attachments/glow/glow/fill/alpha", "1.5",
       "fig.json: skins.default.attachments.glow.glow.fill.alpha: must be from 0 to 1, not 1.5"},
      {"unknown shape", "/skins/default/attachments/body/body/shape", "\"blob\"",
       "fig.json: skins.default.attachments.body.body.shape: unknown shape 'blob'; expected stroke, box, roundedBox, "
       "circle, ellipse or polygon"},
      {"key of another shape", "/skins/gold/attachments/body/body/radius", "0.1",
       "fig.json: skins.gold.attachments.body.body.radius: unknown key"},
      {"two-point polygon", "/skins/default/attachments/glow/spark/points", "[[0, 0], [1, 1]]",
       "fig.json: skins.default.attachments.glow.spark.points: a polygon needs at least three points (or none, to draw "
       "nothing)"},
      {"no bones", "/bones", "[]", "fig.json: bones: needs at least one bone"},
      {"bone twice", "/bones/2/name", "\"body\"", "fig.json: bones[2].name: 'body' is already a bone"},
      {"parent after child", "/bones/1/parent", "\"arm\"",
       "fig.json: bones[1].parent: no bone 'arm' comes before this one"},
      {"slot on no bone", "/slots/0/bone", "\"tail\"", "fig.json: slots[0].bone: no bone 'tail'"},
      {"skin of no slot", "/skins/gold/attachments/tail", "{}",
       "fig.json: skins.gold.attachments.tail: no slot 'tail'"},
      {"set-up attachment missing", "/slots/0/attachment", "\"torso\"",
       "fig.json: slots[0].attachment: the default skin has no attachment 'torso' for slot 'body'"},
      {"clip of no bone", "/clips/Idle/bones/tail", "{\"rotate\": [{\"time\": 0, \"angle\": 1}]}",
       "fig.json: clips.Idle.bones.tail: no bone 'tail'"},
      {"clip of no slot", "/clips/Idle/slots", "{\"tail\": {\"color\": [{\"time\": 0, \"color\": \"#ffffff\"}]}}",
       "fig.json: clips.Idle.slots.tail: no slot 'tail'"},
      {"attachment key of no shape", "/clips/Attack/slots/glow/attachment/0/name", "\"beam\"",
       "fig.json: clips.Attack.slots.glow.attachment[0].name: no skin has an attachment 'beam' for slot 'glow'"},
      {"keys out of order", "/clips/Attack/bones/arm/rotate/1/time", "0.7",
       "fig.json: clips.Attack.bones.arm.rotate[1].time: must be from 0 to 0.6, not 0.7"},
      {"keys back in time", "/clips/Attack/bones/arm/rotate/2/time", "0.1",
       "fig.json: clips.Attack.bones.arm.rotate[2].time: must be after the time of the key before it (0.2)"},
      {"two keys at one time", "/clips/Attack/bones/arm/rotate/2/time", "0.2",
       "fig.json: clips.Attack.bones.arm.rotate[2].time: must be after the time of the key before it (0.2)"},
      {"no keys", "/clips/Idle/bones/arm/rotate", "[]",
       "fig.json: clips.Idle.bones.arm.rotate: needs at least one key"},
      {"unknown ease", "/clips/Idle/bones/arm/rotate/1/ease", "\"outQaud\"",
       "fig.json: clips.Idle.bones.arm.rotate[1].ease: unknown ease 'outQaud'"},
      {"event after the end", "/clips/Attack/events/0/time", "0.61",
       "fig.json: clips.Attack.events[0].time: must be from 0 to 0.6, not 0.61"},
      {"unnamed event", "/clips/Attack/events/0/name", "\"\"",
       "fig.json: clips.Attack.events[0].name: must not be empty"},
      {"scales that multiply out of bounds", "/bones",
       R"([{"name": "root", "scaleX": 10}, {"name": "body", "parent": "root", "scaleY": 100}, {"name": "arm", "parent": "body"}])",
       "fig.json: bones[1]: with the scales of its parents and its clips it can grow 1250 times; at most 1000 is "
       "allowed"},
      {"mix of no clip", "/mixes/0/to", "\"Jump\"", "fig.json: mixes[0].to: no clip 'Jump'"},
  };
  // Key times must lie within the clip and rise strictly. Moving the arm's second key to 0.7 fails
  // the range first, as Attack lasts 0.6 s; moving the third to 0.1 or 0.2 fails against the 0.2
  // before it.
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.what);
    // A new error each time, so a message cannot carry over from the case before.
    FigureFileError error;
    EXPECT_FALSE(ReadFigureJson(Damaged(c), "fig.json", &error).has_value());
    EXPECT_EQ(error.ToString(), c.message);
  }
}

// ---- controllers ----

const char* kController = R"({
  "parameters": [{"name": "MoveSpeed", "type": "float"}, {"name": "hit", "type": "trigger"}],
  "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "Idle"},
                                         {"name": "Walk", "clip": "Idle", "speedParameter": "MoveSpeed"},
                                         {"name": "Attack", "clip": "Attack", "loop": false}],
              "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "MoveSpeed", "mode": "greater", "threshold": 0.1}]},
                              {"from": "Any State", "to": "Attack", "conditions": [{"parameter": "hit"}], "duration": 0.1},
                              {"from": "Attack", "to": "Idle", "exitTime": 1}]}]
})";

// Makes one change to kController and returns the first complaint, or nothing if it is accepted.
// Whatever FromJson refuses is returned at once; a controller that reads goes on to
// CheckController, which also compares it with the figure's clips. So a test sees one message
// whichever stage refuses.
std::optional<std::string> ControllerFault(const char* pointer, const char* value) {
  Json doc = Json::parse(kController);
  // Adds the member when it is missing, as with version, which the good controller leaves out.
  doc[Json::json_pointer(pointer)] = Json::parse(value);
  std::string error;
  std::optional<AnimatorController> c = AnimatorController::FromJson(doc.dump(), &error);
  if (!c) return error;
  SkeletonData figure = Read(kFigure);
  return CheckController(*c, &figure);
}

TEST(FigureFile, ControllersAreCheckedAgainstThemselvesAndTheirFigure) {
  SkeletonData figure = Read(kFigure);
  std::optional<AnimatorController> good = AnimatorController::FromJson(kController);
  ASSERT_TRUE(good);
  // The unchanged controller must pass first, or the faults below could come from the text itself.
  EXPECT_EQ(CheckController(*good, &figure), std::nullopt);

  // A row holds the change, as pointer and JSON value, and then the expected message, padded with
  // an empty string because both pairs have one type. exitTime null counts as not given, which
  // leaves Attack to Idle with neither conditions nor exit time. Mode if does not suit MoveSpeed,
  // a float. Renaming state 1 to Idle also orphans the transition to Walk, but the repeated name
  // is reported. The default 1e30 would fit a float and still breaks the limit of 1000000.
  const std::pair<const char*, const char*> changes[][2] = {
      {{"/layers/0/states/2/clip", "\"Swing\""}, {"layers[0].states[2].clip: the figure has no clip 'Swing'", ""}},
      {{"/layers/0/transitions/0/to", "\"Run\""}, {"layers[0].transitions[0].to: no state 'Run' in this layer", ""}},
      {{"/layers/0/transitions/1/conditions/0/parameter", "\"hurt\""},
       {"layers[0].transitions[1].conditions[0].parameter: no parameter 'hurt'", ""}},
      {{"/layers/0/transitions/0/conditions/0/mode", "\"if\""},
       {"layers[0].transitions[0].conditions[0].mode: 'MoveSpeed' is a number: compare it with greater, less, equals "
        "or notEqual",
        ""}},
      {{"/layers/0/transitions/2/exitTime", "null"},
       {"layers[0].transitions[2]: a transition needs conditions or an exit time", ""}},
      {{"/layers/0/states/1/speedParameter", "\"hit\""},
       {"layers[0].states[1].speedParameter: no float parameter 'hit'", ""}},
      {{"/layers/0/defaultState", "\"Run\""}, {"layers[0].defaultState: no state 'Run'", ""}},
      {{"/layers/0/states/1/name", "\"Idle\""}, {"layers[0].states[1].name: 'Idle' is already a state", ""}},
      {{"/layers/0/transitions/1/duration", "1e39"},
       {"layers[0].transitions[1].duration: must be from -1000000 to 1000000", ""}},
      {{"/parameters/0/default", "1e30"}, {"parameters[0].default: must be from -1000000 to 1000000", ""}},
      {{"/layers/0/transitions/2/exitTme", "1"}, {"layers[0].transitions[2].exitTme: unknown key", ""}},
      {{"/layers/0/states/2/loop", "\"no\""}, {"layers[0].states[2].loop: expected true or false", ""}},
      {{"/version", "2"}, {"version: this game reads controllers of version 1, not 2", ""}},
  };
  for (auto& [change, expected] : changes) {
    SCOPED_TRACE(change.first);
    // A change that raises no complaint shows up as (accepted) against the wanted message.
    EXPECT_EQ(ControllerFault(change.first, change.second).value_or("(accepted)"), expected.first);
  }
}

}  // namespace
}  // namespace engine
