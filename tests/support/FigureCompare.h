/*
 * Builds a text report with one line for each difference between two figures; an empty string
 * means that nothing compared here differs. FigureDifferences makes a fresh FigureDiff, whose Of
 * walks bones, slots, skins, clips and mixes and passes nested data to helpers. Each helper
 * extends the path it was given, so a mismatch deep in an animation reads like
 * "clips[0].bones[2].rotate[1].value: 1 != 2". Same, Count and the missing-attachment case in Skin
 * append to one shared stream that is not reset, so an object serves a single comparison.
 */
#pragma once
// Where two figures differ, field by field and with exact floats: what a conversion or a round
// trip through the file form must keep. Skins compare as (slot, attachment name) -> shape, since
// that is all a skin lookup sees; everything else compares in order.
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "engine/anim/SkeletonData.h"

namespace inkblade::test {

class FigureDiff {
 public:
  std::string Of(const engine::SkeletonData& a, const engine::SkeletonData& b) {
    Same("defaultMix", a.defaultMix, b.defaultMix);
    Count("bones", a.bones.size(), b.bones.size());
    // Stops at the shorter list so that neither side is read past its end. With 3 bones against 4,
    // the report has "bones: 3 entries != 4" and then compares indices 0 to 2; the fourth bone
    // shows only in the count. A bone inserted in the middle makes the pairs after it differ as
    // well.
    for (size_t i = 0; i < a.bones.size() && i < b.bones.size(); ++i)
      Bone("bones[" + std::to_string(i) + "]", a.bones[i], b.bones[i]);
    Count("slots", a.slots.size(), b.slots.size());
    for (size_t i = 0; i < a.slots.size() && i < b.slots.size(); ++i) {
      std::string w = "slots[" + std::to_string(i) + "]";
      Same(w + ".name", a.slots[i].name, b.slots[i].name);
      Same(w + ".bone", a.slots[i].bone, b.slots[i].bone);
      Same(w + ".color", a.slots[i].color, b.slots[i].color);
      Same(w + ".attachment", a.slots[i].attachment, b.slots[i].attachment);
    }
    Count("skins", a.skins.size(), b.skins.size());
    for (size_t i = 0; i < a.skins.size() && i < b.skins.size(); ++i)
      Skin("skins[" + std::to_string(i) + "]", a.skins[i], b.skins[i]);
    Count("clips", a.clips.size(), b.clips.size());
    for (size_t i = 0; i < a.clips.size() && i < b.clips.size(); ++i)
      Clip("clips[" + std::to_string(i) + "]", a.clips[i], b.clips[i]);
    Count("mixes", a.mixes.size(), b.mixes.size());
    // Mixes are paired by position, not by their from and to, so the same mixes in another order
    // count as differences.
    for (size_t i = 0; i < a.mixes.size() && i < b.mixes.size(); ++i) {
      std::string w = "mixes[" + std::to_string(i) + "]";
      Same(w + ".from", a.mixes[i].from, b.mixes[i].from);
      Same(w + ".to", a.mixes[i].to, b.mixes[i].to);
      Same(w + ".duration", a.mixes[i].duration, b.mixes[i].duration);
    }
    return out_.str();
  }

 private:
  // Nine significant digits are enough to tell any two unequal floats apart, so a reported pair of
  // numbers does not print alike. At the stream's default of six, 0.1f and its nearest neighbour
  // would both show as 0.1; here 0.1f prints as 0.100000001.
  static std::string Text(float v) {
    std::ostringstream s;
    s.precision(9);
    s << v;
    return s.str();
  }
  static std::string Text(int v) { return std::to_string(v); }
  // Without this overload a bool would promote to int and print as 1 or 0.
  static std::string Text(bool v) { return v ? "true" : "false"; }
  // The quotes make an empty name or a stray space visible in the report.
  static std::string Text(const std::string& v) { return "'" + v + "'"; }
  // Streamed: g++ 12 falsely warns (-Wrestrict) on "(" + a temporary string.
  static std::string Text(engine::Color c) {
    std::ostringstream s;
    s << '(' << Text(c.r) << ',' << Text(c.g) << ',' << Text(c.b) << ',' << Text(c.a) << ')';
    return s.str();
  }
  static std::string Text(engine::Vector2 v) {
    std::ostringstream s;
    s << '(' << Text(v.x) << ',' << Text(v.y) << ')';
    return s.str();
  }
  static std::string Text(engine::Ease e) { return std::string(engine::EaseName(e)); }
  static std::string Text(engine::AttachmentShape s) { return std::to_string(static_cast<int>(s)); }

  // Needs only == and a Text overload for the type, so a field of a new type needs a Text of its
  // own before it can be compared. No tolerance is applied to floats, and a NaN is reported even
  // against another NaN, because it does not equal itself.
  template <class T>
  void Same(const std::string& where, const T& a, const T& b) {
    if (!(a == b)) out_ << where << ": " << Text(a) << " != " << Text(b) << "\n";
  }
  // Overload resolution prefers this to the template for vectors, so the components are compared
  // exactly, whatever == means for Vector2.
  void Same(const std::string& where, engine::Vector2 a, engine::Vector2 b) {
    if (a.x != b.x || a.y != b.y) out_ << where << ": " << Text(a) << " != " << Text(b) << "\n";
  }
  void Count(const std::string& where, size_t a, size_t b) {
    if (a != b) out_ << where << ": " << a << " entries != " << b << "\n";
  }

  void Bone(const std::string& w, const engine::BoneData& a, const engine::BoneData& b) {
    Same(w + ".name", a.name, b.name);
    Same(w + ".parent", a.parent, b.parent);
    Same(w + ".length", a.length, b.length);
    Same(w + ".x", a.x, b.x);
    Same(w + ".y", a.y, b.y);
    Same(w + ".rotation", a.rotation, b.rotation);
    Same(w + ".scaleX", a.scaleX, b.scaleX);
    Same(w + ".scaleY", a.scaleY, b.scaleY);
  }

  // Compares the fields whatever the shape is, so a value left in a field that the shape may not
  // need still counts as a difference. The attachment's name is not checked here because Skin has
  // already matched the two by it.
  void Attachment(const std::string& w, const engine::Attachment& a, const engine::Attachment& b) {
    Same(w + ".shape", a.shape, b.shape);
    Same(w + ".from", a.from, b.from);
    Same(w + ".to", a.to, b.to);
    Same(w + ".width", a.width, b.width);
    Same(w + ".endWidth", a.endWidth, b.endWidth);
    Same(w + ".center", a.center, b.center);
    Same(w + ".size", a.size, b.size);
    Same(w + ".rotation", a.rotation, b.rotation);
    Same(w + ".radius", a.radius, b.radius);
    Count(w + ".points", a.points.size(), b.points.size());
    for (size_t i = 0; i < a.points.size() && i < b.points.size(); ++i)
      Same(w + ".points[" + std::to_string(i) + "]", a.points[i], b.points[i]);
    Same(w + ".fill", a.fill, b.fill);
    Same(w + ".outline", a.outline, b.outline);
    Same(w + ".outlineWidth", a.outlineWidth, b.outlineWidth);
    Same(w + ".ownOutline", a.ownOutline, b.ownOutline);
    Same(w + ".outlineGroup", a.outlineGroup, b.outlineGroup);
  }

  void Skin(const std::string& w, const engine::Skin& a, const engine::Skin& b) {
    Same(w + ".name", a.name, b.name);
    // The map points into the skin's own entries, which must outlive it. emplace keeps the first
    // entry for a key, so a later one with the same slot and name is ignored: (0, hand), (0,
    // hand), (1, sword) gives two keys, and the count below compares those, not the raw entries.
    auto byKey = [](const engine::Skin& s) {
      std::map<std::pair<int, std::string>, const engine::Attachment*> m;
      for (auto& e : s.entries) m.emplace(std::pair{e.slot, e.attachment.name}, &e.attachment);
      return m;
    };
    auto ma = byKey(a), mb = byKey(b);
    Count(w + ".entries", ma.size(), mb.size());
    // Walking only the first figure's keys is enough: if the counts match and each of these keys
    // is found, the key sets are equal. An extra attachment in the second figure has no line of
    // its own and shows through the count.
    for (auto& [key, att] : ma) {
      std::string aw = w + "[slot " + std::to_string(key.first) + "]." + key.second;
      auto it = mb.find(key);
      if (it == mb.end())
        out_ << aw << ": missing from the second figure\n";
      else
        Attachment(aw, *att, *it->second);
    }
    Count(w + ".colors", a.colors.size(), b.colors.size());
    // Unlike the entries, the skin's colours are compared in order, so a reordered list is a
    // difference.
    for (size_t i = 0; i < a.colors.size() && i < b.colors.size(); ++i) {
      Same(w + ".colors.slot", a.colors[i].slot, b.colors[i].slot);
      Same(w + ".colors.color", a.colors[i].color, b.colors[i].color);
    }
  }

  // Serves the different kinds of animation key with one body. Each requires test drops the
  // comparison of a member that the key type lacks, so a member under any other name goes
  // uncompared until a line is added for it.
  template <class K>
  void Keys(const std::string& w, const std::vector<K>& a, const std::vector<K>& b) {
    Count(w, a.size(), b.size());
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
      std::string kw = w + "[" + std::to_string(i) + "]";
      Same(kw + ".time", a[i].time, b[i].time);
      if constexpr (requires { a[i].value; }) Same(kw + ".value", a[i].value, b[i].value);
      if constexpr (requires { a[i].color; }) Same(kw + ".color", a[i].color, b[i].color);
      if constexpr (requires { a[i].attachment; }) Same(kw + ".attachment", a[i].attachment, b[i].attachment);
      if constexpr (requires { a[i].ease; }) Same(kw + ".ease", a[i].ease, b[i].ease);
    }
  }

  void Clip(const std::string& w, const engine::SkeletonClip& a, const engine::SkeletonClip& b) {
    Same(w + ".name", a.name, b.name);
    Same(w + ".duration", a.duration, b.duration);
    Count(w + ".bones", a.bones.size(), b.bones.size());
    // Tracks are paired by position. If one clip lists bones 1 and 2 and the other 2 and 1, both
    // .bone lines are reported, and the keys of unrelated bones are then compared with each other.
    for (size_t i = 0; i < a.bones.size() && i < b.bones.size(); ++i) {
      std::string tw = w + ".bones[" + std::to_string(i) + "]";
      Same(tw + ".bone", a.bones[i].bone, b.bones[i].bone);
      Keys(tw + ".rotate", a.bones[i].rotate, b.bones[i].rotate);
      Keys(tw + ".translate", a.bones[i].translate, b.bones[i].translate);
      Keys(tw + ".scale", a.bones[i].scale, b.bones[i].scale);
    }
    Count(w + ".slots", a.slots.size(), b.slots.size());
    for (size_t i = 0; i < a.slots.size() && i < b.slots.size(); ++i) {
      std::string tw = w + ".slots[" + std::to_string(i) + "]";
      Same(tw + ".slot", a.slots[i].slot, b.slots[i].slot);
      Keys(tw + ".attachment", a.slots[i].attachment, b.slots[i].attachment);
      Keys(tw + ".color", a.slots[i].color, b.slots[i].color);
    }
    Count(w + ".events", a.events.size(), b.events.size());
    for (size_t i = 0; i < a.events.size() && i < b.events.size(); ++i) {
      std::string ew = w + ".events[" + std::to_string(i) + "]";
      Same(ew + ".name", a.events[i].name, b.events[i].name);
      Same(ew + ".time", a.events[i].time, b.events[i].time);
      Same(ew + ".float", a.events[i].floatParameter, b.events[i].floatParameter);
      Same(ew + ".int", a.events[i].intParameter, b.events[i].intParameter);
      Same(ew + ".string", a.events[i].stringParameter, b.events[i].stringParameter);
    }
  }

  std::ostringstream out_;
};

inline std::string FigureDifferences(const engine::SkeletonData& a, const engine::SkeletonData& b) {
  return FigureDiff{}.Of(a, b);
}

}  // namespace inkblade::test
