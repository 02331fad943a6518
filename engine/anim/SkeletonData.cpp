/*
 * Builds a figure's set-up data and samples its clips onto a live Skeleton. Builders append to
 * vectors and hand back an index or a reference, while lookups scan in order and take the first
 * match. A clip fits the time to its duration, samples its timelines and mixes the results into
 * the current pose, so clips applied in turn layer over each other. World transforms are not
 * refreshed, so UpdateWorldTransform has to follow the last clip.
 */
#include "engine/anim/SkeletonData.h"

#include <cmath>

#include "engine/anim/Skeleton.h"

namespace engine {

// ---- attachments ----

Attachment Attachment::Stroke(std::string name, Vector2 from, Vector2 to, float width, Color fill, float endWidth) {
  Attachment a;
  a.name = std::move(name);
  a.shape = AttachmentShape::Stroke;
  a.from = from;
  a.to = to;
  a.width = width;
  a.endWidth = endWidth;
  a.fill = fill;
  return a;
}
Attachment Attachment::Circle(std::string name, Vector2 center, float radius, Color fill) {
  Attachment a;
  a.name = std::move(name);
  a.shape = AttachmentShape::Circle;
  a.center = center;
  a.radius = radius;
  a.fill = fill;
  return a;
}
Attachment Attachment::Ellipse(std::string name, Vector2 center, Vector2 radii, Color fill, float rotation) {
  Attachment a = Circle(std::move(name), center, 0, fill);
  a.shape = AttachmentShape::Ellipse;
  // For an ellipse, size holds radii, while for boxes it holds the full width and height.
  a.size = radii;
  a.rotation = rotation;
  return a;
}
Attachment Attachment::Box(std::string name, Vector2 center, Vector2 size, Color fill, float rotation) {
  Attachment a;
  a.name = std::move(name);
  a.shape = AttachmentShape::Box;
  a.center = center;
  a.size = size;
  a.rotation = rotation;
  a.fill = fill;
  return a;
}
Attachment Attachment::RoundedBox(std::string name, Vector2 center, Vector2 size, float radius, Color fill,
                                  float rotation) {
  Attachment a = Box(std::move(name), center, size, fill, rotation);
  a.shape = AttachmentShape::RoundedBox;
  a.radius = radius;
  return a;
}
Attachment Attachment::Polygon(std::string name, std::vector<Vector2> points, Color fill) {
  Attachment a;
  a.name = std::move(name);
  a.shape = AttachmentShape::Polygon;
  a.points = std::move(points);
  a.fill = fill;
  return a;
}

// ---- skins ----

const Attachment* Skin::Find(int slot, std::string_view attachment) const {
  // With two entries for the same slot and name the earlier one wins, so attaching a second does
  // not replace the first.
  for (auto& e : entries)
    if (e.slot == slot && e.attachment.name == attachment) return &e.attachment;
  return nullptr;
}
const Color* Skin::ColorOf(int slot) const {
  for (auto& c : colors)
    if (c.slot == slot) return &c.color;
  return nullptr;
}

// ---- sampling ----

namespace {

template <class Key>
size_t KeyBefore(const std::vector<Key>& keys, float t) {
  // Gives the last key at or before t, provided keys are sorted by time. It gives 0 when t lies
  // before the first key, so callers check that case themselves. Of several keys at the same time,
  // the last is taken.
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
  return i;
}

template <class Key, class V, class L>
V Sample(const std::vector<Key>& keys, float t, V Key::*value, L lerp) {
  // Needs at least one key, which callers ensure by testing for an empty list. Outside the keyed
  // range the nearest end value holds; this also guarantees that key i + 1 exists below.
  if (t <= keys.front().time) return keys.front().*value;
  if (t >= keys.back().time) return keys.back().*value;
  size_t i = KeyBefore(keys, t);
  const Key& a = keys[i];
  const Key& b = keys[i + 1];
  float span = b.time - a.time;
  float f = span > 0 ? (t - a.time) / span : 1.0f;
  // The earlier key's ease shapes the span. With keys at 1 s and 3 s, t = 1.5 gives f = 0.25,
  // which is eased before the values are blended.
  return lerp(a.*value, b.*value, Evaluate(a.ease, f));
}

float LerpF(float a, float b, float t) { return a + (b - a) * t; }
Vector2 LerpV(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }

float Wrap180(float d) {
  // Brings an angle into [-180, 180). fmod keeps the sign of its input, hence the correction
  // below: -190 becomes -10, then 350, and comes out as 170.
  d = std::fmod(d + 180.0f, 360.0f);
  if (d < 0) d += 360.0f;
  return d - 180.0f;
}

void ApplyBone(const BoneTimeline& tl, const BoneData& setup, Bone& bone, float t, float alpha) {
  if (!tl.rotate.empty()) {
    float r = setup.rotation + Sample(tl.rotate, t, &FloatKey::value, LerpF);
    // From 170 towards -170 the raw difference is -340, which wraps to 20, so an alpha of 0.5
    // gives 180 instead of swinging back through 0.
    bone.rotation += Wrap180(r - bone.rotation) * alpha;  // mix the short way round
  }
  if (!tl.translate.empty()) {
    Vector2 d = Sample(tl.translate, t, &Vector2Key::value, LerpV);
    // The target is set-up plus key, and the bone moves alpha of the way there. With set-up 2, key
    // 1, current 1 and alpha 0.5, x becomes 1 + (3 - 1) * 0.5 = 2.
    bone.x += (setup.x + d.x - bone.x) * alpha;
    bone.y += (setup.y + d.y - bone.y) * alpha;
  }
  if (!tl.scale.empty()) {
    Vector2 s = Sample(tl.scale, t, &Vector2Key::value, LerpV);
    // Scale keys multiply the set-up scale, so a key of 1 means the set-up size.
    bone.scaleX += (setup.scaleX * s.x - bone.scaleX) * alpha;
    bone.scaleY += (setup.scaleY * s.y - bone.scaleY) * alpha;
  }
}

}  // namespace

void SkeletonClip::Apply(Skeleton& skeleton, double time, bool loop, float alpha) const {
  if (alpha <= 0) return;
  // The time is wrapped in double before narrowing to float, so a long-running loop keeps its
  // precision. At a duration of 2, time 5 samples 1 when looping and 2 when not. Looping at
  // exactly 2 restarts at 0, and a clip of zero duration stays at 0.
  double local = time;
  if (loop && duration > 0)
    local = std::fmod(time, static_cast<double>(duration));
  else
    local = std::min<double>(time, duration);
  float t = static_cast<float>(std::max(0.0, local));
  const SkeletonData& data = skeleton.data();
  auto& bones = skeleton.bones();
  // Timelines for bones this skeleton does not have are skipped. Bones without a timeline keep
  // whatever pose they had.
  for (auto& tl : this->bones)
    if (tl.bone >= 0 && static_cast<size_t>(tl.bone) < bones.size())
      ApplyBone(tl, data.bones[static_cast<size_t>(tl.bone)], bones[static_cast<size_t>(tl.bone)], t, alpha);
  auto& slots = skeleton.slots();
  for (auto& tl : this->slots) {
    if (tl.slot < 0 || static_cast<size_t>(tl.slot) >= slots.size()) continue;
    // Colour keys are absolute and replace the set-up colour instead of multiplying it. Before the
    // first attachment key the slot keeps its current shape, whereas colours already take their
    // first key's value.
    engine::Slot& slot = slots[static_cast<size_t>(tl.slot)];
    if (!tl.color.empty())
      slot.color = Color::Lerp(slot.color, Sample(tl.color, t, &ColorKey::color, Color::Lerp), alpha);
    // Attachments cannot blend: they switch once the mix is half way.
    if (!tl.attachment.empty() && alpha >= 0.5f && t >= tl.attachment.front().time)
      skeleton.SetAttachment(tl.slot, tl.attachment[KeyBefore(tl.attachment, t)].attachment);
  }
}

// Finds the bone's timeline or adds an empty one. Adding can move the vector's storage, so a
// reference from an earlier call may no longer be valid; Slot works the same way.
BoneTimeline& SkeletonClip::Bone(int bone) {
  for (auto& tl : bones)
    if (tl.bone == bone) return tl;
  bones.push_back({bone, {}, {}, {}});
  return bones.back();
}
SlotTimeline& SkeletonClip::Slot(int slot) {
  for (auto& tl : slots)
    if (tl.slot == slot) return tl;
  slots.push_back({slot, {}, {}});
  return slots.back();
}

// ---- data ----

SkeletonData::SkeletonData() { skins.push_back({"default", {}, {}}); }

// The returned index is what children pass as parent. Adding parents first keeps the order that
// UpdateWorldTransform relies on.
int SkeletonData::AddBone(std::string name, int parent, float x, float y, float rotation, float length) {
  BoneData b;
  b.name = std::move(name);
  b.parent = parent;
  b.x = x;
  b.y = y;
  b.rotation = rotation;
  b.length = length;
  bones.push_back(std::move(b));
  return static_cast<int>(bones.size()) - 1;
}
int SkeletonData::AddSlot(std::string name, int bone, std::string attachment, Color color) {
  slots.push_back({std::move(name), bone, color, std::move(attachment)});
  return static_cast<int>(slots.size()) - 1;
}
Skin& SkeletonData::AddSkin(std::string name) {
  // Growing the vector can invalidate earlier Skin references, as well as the skin pointer held by
  // any Skeleton already made from this data.
  skins.push_back({std::move(name), {}, {}});
  return skins.back();
}
void SkeletonData::Attach(Skin& skin, int slot, Attachment a) { skin.entries.push_back({slot, std::move(a)}); }
SkeletonClip& SkeletonData::AddClip(std::string name, float duration) {
  // As with skins, a clip reference may not outlive the next AddClip.
  clips.push_back({std::move(name), duration, {}, {}, {}});
  return clips.back();
}

int SkeletonData::FindBone(std::string_view name) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return static_cast<int>(i);
  return -1;
}
int SkeletonData::FindSlot(std::string_view name) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == name) return static_cast<int>(i);
  return -1;
}
const Skin* SkeletonData::FindSkin(std::string_view name) const {
  for (auto& s : skins)
    if (s.name == name) return &s;
  return nullptr;
}
const SkeletonClip* SkeletonData::FindClip(std::string_view name) const {
  for (auto& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}
float SkeletonData::MixDuration(std::string_view from, std::string_view to) const {
  // Pairs are directional: a mix set from one clip to another does not serve the way back, which
  // gets defaultMix unless it has its own entry.
  for (auto& m : mixes)
    if (m.from == from && m.to == to) return m.duration;
  return defaultMix;
}

}  // namespace engine
