// Reading a figure file's clips: timelines per bone and slot, events, and the mixes.
#include "engine/anim/FigureFile.h"
#include "engine/anim/FigureJsonNode.h"

namespace engine::figure_json {
namespace {

using L = FigureLimits;

// The caller's fallback has to match the one ClipJson hands to Keys, because the writer leaves out
// an ease equal to it: InOutSine for bone keys, Linear for slot colours. Change one side alone and
// saved clips change their motion when read back.
Ease ReadEase(const Node& key, Ease fallback) {
  if (!key.Has("ease")) return fallback;
  Node n = key.At("ease");
  std::string name = n.String(L::kName);
  std::optional<Ease> e = ParseEase(name);
  // The dereference below relies on Fail not returning.
  if (!e) n.Fail("unknown ease '" + name + "'");
  return *e;
}

// Keys run forward through the clip: each inside it and after the one before.
template <class Key, class ReadValue>
std::vector<Key> ReadKeys(const Node& list, float duration, std::initializer_list<std::string_view> keys,
                          ReadValue read) {
  const std::size_t n = list.ArraySize(L::kKeys);
  if (n == 0) list.Fail("needs at least one key");
  std::vector<Key> out;
  for (std::size_t i = 0; i < n; ++i) {
    Node k = list.Index(i);
    k.OnlyKeys(keys);
    Key key{};
    key.time = k.At("time").Float(0, duration);
    // Equal times are refused as well as earlier ones: 0, 0.5, 0.5 fails at the third key.
    // Neighbouring keys therefore always have a gap above zero between them.
    if (!out.empty() && key.time <= out.back().time)
      k.At("time").Fail("must be after the time of the key before it (" + NumberText(out.back().time) + ")");
    read(k, key);
    out.push_back(std::move(key));
  }
  return out;
}

// A channel the file leaves out is not touched in `tl`. Scale keys may be negative or zero, as
// their range is -100..100.
void ReadBoneTimeline(const Node& n, float duration, BoneTimeline& tl) {
  n.OnlyKeys({"rotate", "translate", "scale"});
  if (n.json().empty()) n.Fail("needs a rotate, translate or scale timeline");
  const double c = L::kCoordinate, s = L::kScale;
  if (n.Has("rotate"))
    tl.rotate =
        ReadKeys<FloatKey>(n.At("rotate"), duration, {"time", "angle", "ease"}, [](const Node& k, FloatKey& key) {
          key.value = k.At("angle").Float(-L::kAngle, L::kAngle);
          key.ease = ReadEase(k, Ease::InOutSine);
        });
  // Builds the reader for a two-number key. The inner lambda copies `range`, since the parameter
  // is gone by the time ReadKeys calls it.
  auto pair = [](double range) {
    return [range](const Node& k, Vector2Key& key) {
      key.value = {k.At("x").Float(-range, range), k.At("y").Float(-range, range)};
      key.ease = ReadEase(k, Ease::InOutSine);
    };
  };
  if (n.Has("translate"))
    tl.translate = ReadKeys<Vector2Key>(n.At("translate"), duration, {"time", "x", "y", "ease"}, pair(c));
  if (n.Has("scale")) tl.scale = ReadKeys<Vector2Key>(n.At("scale"), duration, {"time", "x", "y", "ease"}, pair(s));
}

// An attachment key must name a shape some skin has for the slot (or "" to hide it).
bool AnySkinHas(const SkeletonData& d, int slot, const std::string& name) {
  for (const Skin& skin : d.skins)
    if (skin.Find(slot, name)) return true;
  return false;
}

// Reads `tl.slot` before filling anything, so the timeline must already belong to its slot, and
// the skins must be loaded for the name check.
void ReadSlotTimeline(const Node& n, float duration, const SkeletonData& d, SlotTimeline& tl) {
  n.OnlyKeys({"attachment", "color"});
  if (n.json().empty()) n.Fail("needs an attachment or color timeline");
  const std::string& slotName = d.slots[static_cast<std::size_t>(tl.slot)].name;
  // These keys take no "ease": a name is swapped, not blended. An empty name skips the skin
  // lookup.
  auto attachment = [&](const Node& k, AttachmentKey& key) {
    key.attachment = k.At("name").String(L::kName);
    if (!key.attachment.empty() && !AnySkinHas(d, tl.slot, key.attachment))
      k.At("name").Fail("no skin has an attachment '" + key.attachment + "' for slot '" + slotName + "'");
  };
  if (n.Has("attachment"))
    tl.attachment = ReadKeys<AttachmentKey>(n.At("attachment"), duration, {"time", "name"}, attachment);
  if (n.Has("color"))
    tl.color = ReadKeys<ColorKey>(n.At("color"), duration, {"time", "color", "ease"}, [](const Node& k, ColorKey& key) {
      key.color = k.At("color").Colour();
      key.ease = ReadEase(k, Ease::Linear);
    });
}

// Unlike keys, events may share a time or stand out of order. Each is only held within
// 0..duration, and the file's order is kept.
void ReadEvents(const Node& list, SkeletonClip& clip) {
  const std::size_t n = list.ArraySize(L::kEvents);
  for (std::size_t i = 0; i < n; ++i) {
    Node e = list.Index(i);
    e.OnlyKeys({"time", "name", "float", "int", "string"});
    AnimationEvent ev;
    ev.time = e.At("time").Float(0, clip.duration);
    ev.name = e.At("name").Name();
    ev.floatParameter = e.FloatOr("float", 0, -1e6, 1e6);
    ev.intParameter = e.Has("int") ? e.At("int").Int(-1000000, 1000000) : 0;
    ev.stringParameter = e.Has("string") ? e.At("string").String(L::kName) : "";
    clip.events.push_back(std::move(ev));
  }
}

// The duration comes first because it is the upper limit for the time of every key and event
// below.
void ReadClip(const Node& n, const std::string& name, SkeletonData& d) {
  n.OnlyKeys({"duration", "bones", "slots", "events"});
  SkeletonClip& clip = d.AddClip(name, n.At("duration").Positive(L::kDuration));
  if (n.Has("bones")) {
    Node bones = n.At("bones");
    bones.ObjectSize(L::kBones);
    // Only the key is taken from the loop. Going through Member gives a Node, which can report a
    // fault and carries the style that named colours need.
    for (auto& [bone, value] : bones.json().items()) {
      int b = d.FindBone(bone);
      if (b < 0) bones.Member(bone).Fail("no bone '" + bone + "'");
      ReadBoneTimeline(bones.Member(bone), clip.duration, clip.Bone(b));
    }
  }
  if (n.Has("slots")) {
    Node slots = n.At("slots");
    slots.ObjectSize(L::kSlots);
    for (auto& [slot, value] : slots.json().items()) {
      int s = d.FindSlot(slot);
      if (s < 0) slots.Member(slot).Fail("no slot '" + slot + "'");
      ReadSlotTimeline(slots.Member(slot), clip.duration, d, clip.Slot(s));
    }
  }
  if (n.Has("events")) ReadEvents(n.At("events"), clip);
}

}  // namespace

void ReadClips(const Node& clips, SkeletonData& d) {
  clips.ObjectSize(L::kClips);
  for (auto& [name, value] : clips.json().items()) {
    // JSON keys do not pass through Name(), so their length is checked by hand. The 100 in the
    // message is kName.
    if (name.empty() || name.size() > L::kName) clips.Member(name).Fail("a clip needs a name of 1 to 100 characters");
    ReadClip(clips.Member(name), name, d);
  }
}

// Runs after ReadClips, as both ends must be known clips. A pair listed twice is stored twice, in
// file order, and a duration of 0 is accepted.
void ReadMixes(const Node& mixes, SkeletonData& d) {
  const std::size_t n = mixes.ArraySize(L::kMixes);
  for (std::size_t i = 0; i < n; ++i) {
    Node m = mixes.Index(i);
    m.OnlyKeys({"from", "to", "duration"});
    // Braces evaluate left to right, so a bad "from" is reported before a bad "to".
    SkeletonData::Mix mix{m.At("from").Name(), m.At("to").Name(), m.At("duration").Float(0, L::kDuration)};
    for (const char* key : {"from", "to"}) {
      // The std::string makes this compare text; two `const char*` would compare addresses.
      const std::string& clip = std::string(key) == "from" ? mix.from : mix.to;
      if (!d.FindClip(clip)) m.At(key).Fail("no clip '" + clip + "'");
    }
    d.mixes.push_back(std::move(mix));
  }
}

}  // namespace engine::figure_json
