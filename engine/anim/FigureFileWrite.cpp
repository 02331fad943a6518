// Writing a figure file: the reader's form, laid out to be read and edited by hand.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/anim/FigureFile.h"
#include "engine/anim/FigureJsonNode.h"

namespace engine {
namespace {

using figure_json::Json;

// Whole numbers as integers; others as the shortest decimal that reads back as the same float
// (a double parsed from it narrows to exactly `v`).
Json Num(float v) {
  // The limit keeps the cast in range: infinity equals its own floor but fails the second test. A
  // whole value such as 2.0 is written as 2.
  if (v == std::floor(v) && std::fabs(v) < 1e7f) return static_cast<std::int64_t>(v);
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  // Storing `v` directly would widen 0.1f to a double that prints as 0.10000000149011612. Going
  // through the text "0.1" gives the double nearest 0.1, which prints short and still narrows to
  // the same float.
  return std::strtod(std::string(buf, end).c_str(), nullptr);
}
Json Pair(Vector2 v) { return Json::array({Num(v.x), Num(v.y)}); }

// Rounds to the nearest step, so 0.5 becomes 127.5 and then 128. Channels are expected in 0..1,
// since Colour has room for two hex digits each.
unsigned Byte(float c) { return static_cast<unsigned>(std::lround(c * 255.0f)); }
// True when an alpha survives two hex digits unchanged. 128/255 does; 0.5 does not, as it would
// come back as 128/255, about 0.502. The range test stands first so that Byte is not called for a
// value outside 0..1.
bool IsByte(float c) { return c >= 0 && c <= 1 && Byte(c) / 255.0f == c; }

// Picks the shortest form that keeps alpha exact: "#rrggbb" when opaque, "#rrggbbaa" when alpha is
// a whole byte step, otherwise an object, as with alpha 0.5.
Json Colour(Color c) {
  char buf[16];
  // Each call writes two digits and a terminator, and the next call overwrites that terminator.
  // The channels must therefore be written left to right.
  auto hex = [&](unsigned n, float x) { std::snprintf(buf + 1 + 2 * n, 3, "%02x", Byte(x)); };
  buf[0] = '#';
  hex(0, c.r), hex(1, c.g), hex(2, c.b);
  std::string rgb(buf, 7);
  if (c.a == 1) return rgb;
  if (IsByte(c.a)) {
    hex(3, c.a);
    return std::string(buf, 9);
  }
  return Json{{"rgb", rgb}, {"alpha", Num(c.a)}};
}

// The words must match kShapes, which ReadShapeKind searches.
const char* ShapeName(AttachmentShape s) {
  switch (s) {
    case AttachmentShape::Stroke:
      return "stroke";
    case AttachmentShape::Box:
      return "box";
    case AttachmentShape::RoundedBox:
      return "roundedBox";
    case AttachmentShape::Circle:
      return "circle";
    case AttachmentShape::Ellipse:
      return "ellipse";
    case AttachmentShape::Polygon:
      return "polygon";
  }
  // Reached only by a value outside the enum.
  return "polygon";
}

// Leaves out optional values that ReadAttachment would fill in by itself. `figureOutline` must be
// the colour written as the file's "outlineColor", or shapes that omit theirs would read back in
// another one.
Json AttachmentJson(const Attachment& a, Color figureOutline) {
  Json j{{"shape", ShapeName(a.shape)}};
  switch (a.shape) {
    case AttachmentShape::Stroke:
      j["from"] = Pair(a.from), j["to"] = Pair(a.to), j["width"] = Num(a.width);
      if (a.endWidth >= 0) j["endWidth"] = Num(a.endWidth);
      break;
    case AttachmentShape::Circle:
      j["center"] = Pair(a.center), j["radius"] = Num(a.radius);
      break;
    case AttachmentShape::Ellipse:
      j["center"] = Pair(a.center), j["radii"] = Pair(a.size);
      break;
    case AttachmentShape::Box:
      j["center"] = Pair(a.center), j["size"] = Pair(a.size);
      break;
    case AttachmentShape::RoundedBox:
      j["center"] = Pair(a.center), j["size"] = Pair(a.size), j["radius"] = Num(a.radius);
      break;
    case AttachmentShape::Polygon: {
      // With no points this stays an empty array, which ReadPoints accepts.
      Json points = Json::array();
      for (Vector2 p : a.points) points.push_back(Pair(p));
      j["points"] = points;
      break;
    }
  }
  // Only these three shapes accept a "rotation" key in ReadGeometry; on any other it would make
  // the file unreadable.
  const bool turns =
      a.shape == AttachmentShape::Ellipse || a.shape == AttachmentShape::Box || a.shape == AttachmentShape::RoundedBox;
  if (turns && a.rotation != 0) j["rotation"] = Num(a.rotation);
  j["fill"] = Colour(a.fill);
  if (a.outlineWidth > 0) j["outline"] = Num(a.outlineWidth);
  // Compares with what the reader would assume: the figure's colour for an outlined shape,
  // Attachment's default for the rest.
  if (a.outline != (a.outlineWidth > 0 ? figureOutline : Attachment{}.outline)) j["outlineColor"] = Colour(a.outline);
  if (a.ownOutline) j["ownOutline"] = true;
  if (a.outlineGroup != 0) j["outlineGroup"] = a.outlineGroup;
  return j;
}

// The outline colour most outlined shapes share becomes the figure's, so they need not say it.
Color CommonOutline(const SkeletonData& d) {
  // Counts by the written text, so colours that round to the same hex are counted together, and
  // the last one met stands for the group.
  std::map<std::string, std::pair<int, Color>> counts;
  for (const Skin& s : d.skins)
    for (const auto& e : s.entries)
      if (e.attachment.outlineWidth > 0) {
        auto& c = counts[Colour(e.attachment.outline).dump()];
        ++c.first, c.second = e.attachment.outline;
      }
  // The count starts at 0, so this default is kept only when no shape has an outline. With five
  // shapes in one colour and three in another, the first wins and just the three write
  // "outlineColor".
  std::pair<int, Color> best{0, Attachment{}.outline};
  for (auto& [key, c] : counts)
    if (c.first > best.first) best = c;  // a tie goes to the colour first in hex order
  return best.second;
}

Json SkinJson(const SkeletonData& d, const Skin& skin, Color outline) {
  Json j = Json::object();
  Json attachments = Json::object();
  // Goes by slot and not by entry, so shapes are added in draw order however the skin stores them.
  // A slot without shapes adds nothing. A skin with neither shapes nor colours still yields {},
  // which keeps its name in the file.
  for (std::size_t slot = 0; slot < d.slots.size(); ++slot)
    for (const auto& e : skin.entries)
      if (e.slot == static_cast<int>(slot))
        attachments[d.slots[slot].name][e.attachment.name] = AttachmentJson(e.attachment, outline);
  if (!attachments.empty()) j["attachments"] = attachments;
  if (!skin.colors.empty()) {
    Json colors = Json::object();
    for (const auto& c : skin.colors) colors[d.slots[static_cast<std::size_t>(c.slot)].name] = Colour(c.color);
    j["colors"] = colors;
  }
  return j;
}

// `fill` adds the value that differs per key type. `fallback` must be the ease the reader assumes
// for that timeline, since an ease equal to it is not written.
template <class Key, class Fill>
Json Keys(const std::vector<Key>& keys, Ease fallback, Fill fill) {
  Json list = Json::array();
  for (const Key& k : keys) {
    Json j{{"time", Num(k.time)}};
    fill(j, k);
    if (k.ease != fallback) j["ease"] = std::string(EaseName(k.ease));
    list.push_back(j);
  }
  return list;
}

Json ClipJson(const SkeletonData& d, const SkeletonClip& c) {
  Json j{{"duration", Num(c.duration)}};
  auto xy = [](Json& j, const Vector2Key& k) { j["x"] = Num(k.value.x), j["y"] = Num(k.value.y); };
  if (!c.bones.empty()) {
    Json bones = Json::object();
    for (const BoneTimeline& tl : c.bones) {
      Json b = Json::object();
      // An empty channel is skipped rather than written as [], because ReadKeys refuses a list
      // without keys.
      if (!tl.rotate.empty())
        b["rotate"] = Keys(tl.rotate, Ease::InOutSine, [](Json& j, const FloatKey& k) { j["angle"] = Num(k.value); });
      if (!tl.translate.empty()) b["translate"] = Keys(tl.translate, Ease::InOutSine, xy);
      if (!tl.scale.empty()) b["scale"] = Keys(tl.scale, Ease::InOutSine, xy);
      bones[d.bones[static_cast<std::size_t>(tl.bone)].name] = b;
    }
    j["bones"] = bones;
  }
  if (!c.slots.empty()) {
    Json slots = Json::object();
    for (const SlotTimeline& tl : c.slots) {
      Json s = Json::object();
      if (!tl.attachment.empty()) {
        // Written by hand because Keys reads `ease`, which the file form does not allow on
        // attachment keys.
        Json list = Json::array();
        for (const AttachmentKey& k : tl.attachment)
          list.push_back(Json{{"time", Num(k.time)}, {"name", k.attachment}});
        s["attachment"] = list;
      }
      if (!tl.color.empty())
        s["color"] = Keys(tl.color, Ease::Linear, [](Json& j, const ColorKey& k) { j["color"] = Colour(k.color); });
      slots[d.slots[static_cast<std::size_t>(tl.slot)].name] = s;
    }
    j["slots"] = slots;
  }
  if (!c.events.empty()) {
    Json events = Json::array();
    for (const AnimationEvent& e : c.events) {
      Json ej{{"time", Num(e.time)}, {"name", e.name}};
      // 0, 0 and "" are what ReadEvents assumes for absent parameters.
      if (e.floatParameter != 0) ej["float"] = Num(e.floatParameter);
      if (e.intParameter != 0) ej["int"] = e.intParameter;
      if (!e.stringParameter.empty()) ej["string"] = e.stringParameter;
      events.push_back(ej);
    }
    j["events"] = events;
  }
  return j;
}

// Omits what ReadBones fills in. The parent's index becomes its name, and the reader finds it only
// if `d.bones` lists parents before children.
Json BoneJson(const SkeletonData& d, const BoneData& b) {
  Json j{{"name", b.name}};
  if (b.parent >= 0) j["parent"] = d.bones[static_cast<std::size_t>(b.parent)].name;
  if (b.x != 0) j["x"] = Num(b.x);
  if (b.y != 0) j["y"] = Num(b.y);
  if (b.rotation != 0) j["rotation"] = Num(b.rotation);
  if (b.scaleX != 1) j["scaleX"] = Num(b.scaleX);
  if (b.scaleY != 1) j["scaleY"] = Num(b.scaleY);
  if (b.length != 0) j["length"] = Num(b.length);
  return j;
}

// One-line form with a space after each comma and colon. A size above 1 means something follows
// the opening bracket, so the first member gets no comma. Keys go through Json for quoting and
// escaping.
std::string Flat(const Json& v) {
  if (v.is_object()) {
    std::string s = "{";
    for (auto& [k, x] : v.items()) s += (s.size() > 1 ? ", " : "") + Json(k).dump() + ": " + Flat(x);
    return s + "}";
  }
  if (v.is_array()) {
    std::string s = "[";
    for (auto& x : v) s += (s.size() > 1 ? ", " : "") + Flat(x);
    return s + "]";
  }
  return v.dump();
}

// Goes by the key alone, so an object with a member called "shape" counts whatever it holds. This
// affects only the layout, not the data.
bool IsShape(const Json& j) { return j.is_object() && j.contains("shape"); }

// On one line when it fits in the columns left after `lead`; otherwise one member per line. A
// shape is always one line, and so is a slot with one shape: a skin reads as a list of parts.
void Print(const Json& j, std::size_t indent, std::size_t lead, std::string& out) {
  constexpr std::size_t kWidth = 120;
  std::string flat = Flat(j);
  const bool shape = IsShape(j) || (j.is_object() && j.size() == 1 && IsShape(j.front()));
  // `lead` counts the characters already on the line: after 10, a text of 110 still fits and one
  // of 111 is split. A comma that follows is not counted.
  if (!j.is_structured() || j.empty() || shape || lead + flat.size() <= kWidth) {
    out += flat;
    return;
  }
  if (j.is_object() && j.size() == 1) {
    // A lone member opens on its parent's line: {"rotate": [ ... ]} costs no extra lines.
    std::string key = "{" + Json(j.begin().key()).dump() + ": ";
    out += key;
    // `indent` is passed on unchanged, so the inner closing bracket lines up with the line that
    // opened it; only `lead` grows by the key.
    Print(j.front(), indent, lead + key.size(), out);
    out += "}";
    return;
  }
  const std::string pad(indent + 2, ' ');
  out += j.is_object() ? "{\n" : "[\n";
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it != j.begin()) out += ",\n";
    out += pad;
    // Array elements have no key, so the iterator is asked for one only in an object.
    std::string key = j.is_object() ? Json(it.key()).dump() + ": " : "";
    out += key;
    Print(*it, indent + 2, pad.size() + key.size(), out);
  }
  // Appended piece by piece: g++ 12 falsely warns (-Wrestrict) on "\n" + a temporary string.
  out += '\n';
  out.append(indent, ' ');
  out += j.is_object() ? '}' : ']';
}

}  // namespace

std::string WriteFigureJson(const SkeletonData& d) {
  // Settled before any skin is written, since every shape compares its outline with it.
  const Color outline = CommonOutline(d);
  Json root{{"version", FigureLimits::kVersion}, {"outlineColor", Colour(outline)}};
  // Written only when it differs from the default that ReadFigure falls back to.
  if (d.defaultMix != SkeletonData{}.defaultMix) root["defaultMix"] = Num(d.defaultMix);
  Json bones = Json::array();
  // The order of bones is kept as it is: parents must stay ahead of their children for the file to
  // load. Slots below keep theirs too, as it is the draw order.
  for (const BoneData& b : d.bones) bones.push_back(BoneJson(d, b));
  root["bones"] = bones;
  Json slots = Json::array();
  for (const SlotData& s : d.slots) {
    Json j{{"name", s.name}, {"bone", d.bones[static_cast<std::size_t>(s.bone)].name}};
    if (!s.attachment.empty()) j["attachment"] = s.attachment;
    // White is what ReadSlots gives a slot with no colour.
    if (s.color != Color::White()) j["color"] = Colour(s.color);
    slots.push_back(j);
  }
  root["slots"] = slots;
  Json skins = Json::object();
  for (const Skin& s : d.skins) skins[s.name] = SkinJson(d, s, outline);
  root["skins"] = skins;
  Json clips = Json::object();
  for (const SkeletonClip& c : d.clips) clips[c.name] = ClipJson(d, c);
  root["clips"] = clips;
  if (!d.mixes.empty()) {
    Json mixes = Json::array();
    for (const auto& m : d.mixes) mixes.push_back(Json{{"from", m.from}, {"to", m.to}, {"duration", Num(m.duration)}});
    root["mixes"] = mixes;
  }
  std::string out;
  Print(root, 0, 0, out);
  return out + "\n";
}

}  // namespace engine
