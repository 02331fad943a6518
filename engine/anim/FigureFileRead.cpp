// Reading a figure file: the document, bones, slots and skins. Clips are in FigureFileClips.cpp.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/FigureFile.h"
#include "engine/anim/FigureJsonNode.h"

namespace engine {

using figure_json::Json;
using figure_json::Node;
using L = FigureLimits;

std::string FigureFileError::ToString() const {
  std::string s = file;
  // ':' as a char: g++ 12 falsely warns (-Wrestrict) on ":" + a temporary string.
  if (line > 0) s += ':' + std::to_string(line);
  if (column > 0) s += ':' + std::to_string(column);
  return s + ": " + message;
}

namespace {

// A bone's place in the list becomes its index, which slots, bone timelines and child bones then
// store.
void ReadBones(const Node& list, SkeletonData& d) {
  const std::size_t n = list.ArraySize(L::kBones);
  if (n == 0) list.Fail("needs at least one bone");
  for (std::size_t i = 0; i < n; ++i) {
    Node b = list.Index(i);
    b.OnlyKeys({"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"});
    BoneData bone;
    bone.name = b.At("name").Name();
    // FindBone sees only the bones pushed so far, so the second of two equal names is the one
    // reported.
    if (d.FindBone(bone.name) >= 0) b.At("name").Fail("'" + bone.name + "' is already a bone");
    if (b.Has("parent")) {
      // Parents come first: the world pose is worked out in one pass down the list.
      std::string parent = b.At("parent").Name();
      // The bone itself is pushed at the end of the loop, so naming itself as parent fails too.
      // Every parent index is thus lower than its child's, which rules out cycles and is what lets
      // CheckGrowth work in one pass.
      bone.parent = d.FindBone(parent);
      if (bone.parent < 0) b.At("parent").Fail("no bone '" + parent + "' comes before this one");
    }
    // The defaults here, 0 for placement and length and 1 for scale, are the values BoneJson
    // omits. Both sides have to change together.
    bone.x = b.FloatOr("x", 0, -L::kCoordinate, L::kCoordinate);
    bone.y = b.FloatOr("y", 0, -L::kCoordinate, L::kCoordinate);
    bone.rotation = b.FloatOr("rotation", 0, -L::kAngle, L::kAngle);
    bone.scaleX = b.FloatOr("scaleX", 1, -L::kScale, L::kScale);
    bone.scaleY = b.FloatOr("scaleY", 1, -L::kScale, L::kScale);
    bone.length = b.FloatOr("length", 0, 0, L::kCoordinate);
    d.bones.push_back(std::move(bone));
  }
}

// Bones must be read already, as each slot stores its bone's index. Unlike the bone list, this one
// may be empty.
void ReadSlots(const Node& list, SkeletonData& d) {
  const std::size_t n = list.ArraySize(L::kSlots);
  for (std::size_t i = 0; i < n; ++i) {
    Node s = list.Index(i);
    s.OnlyKeys({"name", "bone", "attachment", "color"});
    std::string name = s.At("name").Name();
    if (d.FindSlot(name) >= 0) s.At("name").Fail("'" + name + "' is already a slot");
    std::string bone = s.At("bone").Name();
    int b = d.FindBone(bone);
    if (b < 0) s.At("bone").Fail("no bone '" + bone + "'");
    // The name cannot be checked yet because skins are read after slots; CheckSetupAttachments
    // does it later.
    std::string attachment = s.Has("attachment") ? s.At("attachment").String(L::kName) : "";
    d.AddSlot(std::move(name), b, std::move(attachment), s.Has("color") ? s.At("color").Colour() : Color::White());
  }
}

// Ties the word used in the file to a shape. The words must agree with ShapeName in the writer, or
// a saved figure would not load.
struct ShapeKind {
  const char* name;
  AttachmentShape shape;
};
constexpr ShapeKind kShapes[] = {{"stroke", AttachmentShape::Stroke},         {"box", AttachmentShape::Box},
                                 {"roundedBox", AttachmentShape::RoundedBox}, {"circle", AttachmentShape::Circle},
                                 {"ellipse", AttachmentShape::Ellipse},       {"polygon", AttachmentShape::Polygon}};

AttachmentShape ReadShapeKind(const Node& n) {
  std::string s = n.String(L::kName);
  for (const ShapeKind& k : kShapes)
    if (s == k.name) return k.shape;
  // No return follows, so this too counts on Fail not returning.
  n.Fail("unknown shape '" + s + "'; expected stroke, box, roundedBox, circle, ellipse or polygon");
}

void ReadPoints(const Node& list, Attachment& a) {
  const std::size_t n = list.ArraySize(L::kPoints);
  // Zero points pass, so the accepted counts are 0 and 3 to 256.
  if (n == 1 || n == 2) list.Fail("a polygon needs at least three points (or none, to draw nothing)");
  for (std::size_t i = 0; i < n; ++i) a.points.push_back(list.Index(i).Pair(-L::kCoordinate, L::kCoordinate));
}

// The shape's own keys; the keys every shape shares are read by ReadAttachment.
void ReadGeometry(const Node& n, Attachment& a) {
  const double c = L::kCoordinate;
  // `a.shape` must be set before this. Each case names the shared keys along with its own, so a
  // "radius" on a plain box is refused. A new shared key has to be added to every list here.
  switch (a.shape) {
    case AttachmentShape::Stroke:
      n.OnlyKeys({"shape", "fill", "outline", "outlineColor", "ownOutline", "outlineGroup", "from", "to", "width",
                  "endWidth"});
      a.from = n.At("from").Pair(-c, c);
      a.to = n.At("to").Pair(-c, c);
      a.width = n.At("width").Positive(L::kWidth);
      // -1 marks an end width the file did not give, while 0 is a real width. AttachmentJson tells
      // them apart by testing for >= 0.
      a.endWidth = n.Has("endWidth") ? n.At("endWidth").Float(0, L::kWidth) : -1;
      break;
    case AttachmentShape::Circle:
      n.OnlyKeys({"shape", "fill", "outline", "outlineColor", "ownOutline", "outlineGroup", "center", "radius"});
      a.center = n.PairOr("center", {}, -c, c);
      a.radius = n.At("radius").Positive(c);
      break;
    case AttachmentShape::Ellipse:
      n.OnlyKeys(
          {"shape", "fill", "outline", "outlineColor", "ownOutline", "outlineGroup", "center", "radii", "rotation"});
      a.center = n.PairOr("center", {}, -c, c);
      // The two radii are kept in `size`, the field the box shapes use for their size.
      a.size = n.At("radii").PositivePair(c);
      a.rotation = n.FloatOr("rotation", 0, -L::kAngle, L::kAngle);
      break;
    case AttachmentShape::Box:
      n.OnlyKeys(
          {"shape", "fill", "outline", "outlineColor", "ownOutline", "outlineGroup", "center", "size", "rotation"});
      a.center = n.PairOr("center", {}, -c, c);
      a.size = n.At("size").PositivePair(c);
      a.rotation = n.FloatOr("rotation", 0, -L::kAngle, L::kAngle);
      break;
    case AttachmentShape::RoundedBox:
      n.OnlyKeys({"shape", "fill", "outline", "outlineColor", "ownOutline", "outlineGroup", "center", "size", "radius",
                  "rotation"});
      a.center = n.PairOr("center", {}, -c, c);
      a.size = n.At("size").PositivePair(c);
      a.radius = n.At("radius").Float(0, c);
      a.rotation = n.FloatOr("rotation", 0, -L::kAngle, L::kAngle);
      break;
    case AttachmentShape::Polygon:
      n.OnlyKeys({"shape", "fill", "outline", "outlineColor", "ownOutline", "outlineGroup", "points"});
      ReadPoints(n.At("points"), a);
      break;
  }
}

// `outline` is the figure's outline colour: outlined shapes take it unless they name their own.
Attachment ReadAttachment(const Node& n, std::string name, Color outline) {
  n.ExpectObject();
  Attachment a;
  a.name = std::move(name);
  // The shape is needed first: ReadGeometry picks its case by it, and also refuses unknown keys
  // before the shared ones below are read.
  a.shape = ReadShapeKind(n.At("shape"));
  ReadGeometry(n, a);
  a.fill = n.At("fill").Colour();
  a.outlineWidth = n.Has("outline") ? n.At("outline").OutlineWidth(L::kWidth) : 0;
  // Three outcomes. A named colour wins; an outlined shape without one takes the figure's; a shape
  // with no outline keeps the colour Attachment starts with. AttachmentJson decides whether to
  // write "outlineColor" by the same rule, so the two must stay in step.
  if (n.Has("outlineColor"))
    a.outline = n.At("outlineColor").Colour();
  else if (a.outlineWidth > 0)
    a.outline = outline;
  a.ownOutline = n.BoolOr("ownOutline", false);
  a.outlineGroup = n.Has("outlineGroup") ? n.At("outlineGroup").Int(0, L::kOutlineGroup) : 0;
  return a;
}

// Shapes and slot colours are independent: a skin may colour a slot for which it holds no shape.
// Slot names become indexes here, so slots must be read first.
void ReadSkin(const Node& n, SkeletonData& d, Skin& skin, Color outline) {
  n.OnlyKeys({"attachments", "colors"});
  if (n.Has("attachments")) {
    Node slots = n.At("attachments");
    slots.ObjectSize(L::kSlots);
    for (auto& [slotName, value] : slots.json().items()) {
      Node perSlot = slots.Member(slotName);
      int slot = d.FindSlot(slotName);
      if (slot < 0) perSlot.Fail("no slot '" + slotName + "'");
      perSlot.ObjectSize(L::kAttachments);
      for (auto& [name, shape] : perSlot.json().items()) {
        // An empty name is refused because in a slot or an attachment key it stands for no
        // attachment.
        if (name.empty() || name.size() > L::kName)
          perSlot.Member(name).Fail("an attachment needs a name of 1 to 100 characters");
        d.Attach(skin, slot, ReadAttachment(perSlot.Member(name), name, outline));
      }
    }
  }
  if (n.Has("colors")) {
    Node colors = n.At("colors");
    colors.ObjectSize(L::kSlots);
    for (auto& [slotName, value] : colors.json().items()) {
      int slot = d.FindSlot(slotName);
      if (slot < 0) colors.Member(slotName).Fail("no slot '" + slotName + "'");
      skin.colors.push_back({slot, colors.Member(slotName).Colour()});
    }
  }
}

void ReadSkins(const Node& skins, SkeletonData& d, Color outline) {
  skins.ObjectSize(L::kSkins);
  // "default" is skins[0] wherever the file puts it: it backs every other skin.
  if (skins.Has("default")) ReadSkin(skins.At("default"), d, d.DefaultSkin(), outline);
  for (auto& [name, value] : skins.json().items()) {
    // Already read above; a second pass would attach its shapes and append its colours again.
    if (name == "default") continue;
    if (name.empty() || name.size() > L::kName) skins.Member(name).Fail("a skin needs a name of 1 to 100 characters");
    d.AddSkin(name);
    // Relies on AddSkin putting the new skin last.
    ReadSkin(skins.Member(name), d, d.skins.back(), outline);
  }
}

// Every slot's set-up attachment must be drawable with the default skin.
void CheckSetupAttachments(const Node& slots, const SkeletonData& d) {
  // `slots.Index(i)` is the entry behind `d.slots[i]` because ReadSlots adds exactly one slot per
  // entry, in order. Only a slot with a non-empty attachment gets to the "attachment" lookup, so
  // that key is there.
  for (std::size_t i = 0; i < d.slots.size(); ++i) {
    const SlotData& s = d.slots[i];
    if (!s.attachment.empty() && !d.skins.front().Find(static_cast<int>(i), s.attachment))
      slots.Index(i)
          .At("attachment")
          .Fail("the default skin has no attachment '" + s.attachment + "' for slot '" + s.name + "'");
  }
}

// How far a bone's world scale can grow, set-up scales and the clips' scale keys multiplied down
// its chain. Bounded, so no pose of a damaged file reaches numbers the drawing cannot use.
void CheckGrowth(const Node& bones, const SkeletonData& d) {
  // `grows[i]` is an upper bound for bone i, not the scale of a particular pose. Parents have
  // lower indexes, so their entry is final when a child multiplies by it.
  std::vector<double> grows(d.bones.size(), 1.0);
  for (std::size_t i = 0; i < d.bones.size(); ++i) {
    const BoneData& b = d.bones[i];
    // Starts at 1, so keys that shrink a bone do not lower the bound. The largest key of any clip
    // on either axis counts, with its sign dropped.
    double keyed = 1;
    for (const SkeletonClip& c : d.clips)
      for (const BoneTimeline& tl : c.bones)
        if (tl.bone == static_cast<int>(i))
          for (const Vector2Key& k : tl.scale)
            keyed = std::max({keyed, std::fabs(double{k.value.x}), std::fabs(double{k.value.y})});
    // Takes the larger axis of set-up and keys separately, so it can overestimate but not fall
    // short: scale (2, 1) with a key of (1, 3) counts as 2 * 3 = 6. A child whose own bound is 200
    // then reaches 1200 and is refused, the limit being 1000.
    const double own = std::max(std::fabs(double{b.scaleX}), std::fabs(double{b.scaleY})) * keyed;
    grows[i] = (b.parent >= 0 ? grows[static_cast<std::size_t>(b.parent)] : 1.0) * own;
    if (grows[i] > L::kGrowth)
      bones.Index(i).Fail("with the scales of its parents and its clips it can grow " +
                          figure_json::NumberText(grows[i]) + " times; at most " + figure_json::NumberText(L::kGrowth) +
                          " is allowed");
  }
}

// Each section refers only to those read before it: slots to bones, skins to slots, clips to
// bones, slots and skins, mixes to clips. Moving a section up would make valid names fail as
// unknown.
void ReadFigure(const Node& root, SkeletonData& d) {
  if (!root.json().is_object()) root.Fail("a figure file must hold a JSON object");
  root.OnlyKeys({"version", "outlineColor", "defaultMix", "mixes", "bones", "slots", "skins", "clips"});
  const int version = root.At("version").Int(0, 1000000);
  // Checked before the sections, so a file of another version gets this message and not one about
  // its contents.
  if (version != L::kVersion)
    root.At("version").Fail("this game reads figure files of version " + std::to_string(L::kVersion) + ", not " +
                            std::to_string(version));
  // The fallback is the colour Attachment starts with, the same one CommonOutline gives a figure
  // that has no outlined shapes.
  const Color outline = root.Has("outlineColor") ? root.At("outlineColor").Colour() : Attachment{}.outline;
  // Passing the current value as fallback keeps SkeletonData's own default when the key is absent.
  d.defaultMix = root.FloatOr("defaultMix", d.defaultMix, 0, L::kDuration);
  ReadBones(root.At("bones"), d);
  if (root.Has("slots")) ReadSlots(root.At("slots"), d);
  if (root.Has("skins")) ReadSkins(root.At("skins"), d, outline);
  if (root.Has("slots")) CheckSetupAttachments(root.At("slots"), d);
  if (root.Has("clips")) figure_json::ReadClips(root.At("clips"), d);
  if (root.Has("mixes")) figure_json::ReadMixes(root.At("mixes"), d);
  // Comes after the clips because it multiplies in their scale keys.
  CheckGrowth(root.At("bones"), d);
  // Shading has no key in the figure file. Without a style, SkeletonData's initial shading stays.
  if (root.style()) d.shading = root.style()->shading;
}

}  // namespace

// The root Node starts with an empty path and the caller's style, which may be null; ReadFigure
// gets the shading from that same Node.
std::optional<SkeletonData> ReadFigureJson(std::string_view text, const std::string& file, FigureFileError* error,
                                           const FigureStyle* style) {
  return figure_json::ReadDocument<SkeletonData>(
      text, file, error,
      [&](const figure_json::Json& doc, SkeletonData& value) { ReadFigure(Node(doc, "", style), value); });
}

}  // namespace engine
