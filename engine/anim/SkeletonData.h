#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Easing.h"
#include "engine/core/Math.h"

namespace engine {

// Set-up data of a skeletal figure: bones, slots, skins and named animations. Shared by every
// figure made from it; the pose lives in Skeleton.

struct BoneData {
  std::string name;
  int parent = -1;
  float length = 0;
  float x = 0, y = 0;  // set-up position in the parent's space
  float rotation = 0;  // degrees, counter-clockwise; 0 points along +x
  float scaleX = 1, scaleY = 1;
};

enum class AttachmentShape { Stroke, Box, RoundedBox, Circle, Ellipse, Polygon };

// A shape drawn in its bone's space. Strokes run from `from` to `to` with round caps; boxes and
// ellipses sit at `center` turned by `rotation`; polygons use `points`. Every shape can carry a
// dark outline so a figure reads at phone size against any background.
struct Attachment {
  std::string name;
  AttachmentShape shape = AttachmentShape::Stroke;
  Vector2 from{}, to{};
  float width = 0.1f, endWidth = -1;  // endWidth < 0: same as width
  Vector2 center{}, size{};
  float rotation = 0, radius = 0;
  std::vector<Vector2> points;
  Color fill = Color::White();
  Color outline = Color::Rgb(0x14121c);
  float outlineWidth = 0;
  // Drawn with its own outline on top of what lies behind (a near arm over the torso), instead
  // of merging into the figure's one silhouette outline.
  bool ownOutline = false;
  // Parts with their own outline sharing a group (> 0) are outlined together, so a two-piece
  // limb reads as one stroke with no seam at the joint.
  int outlineGroup = 0;

  static Attachment Stroke(std::string name, Vector2 from, Vector2 to, float width, Color fill, float endWidth = -1);
  static Attachment Circle(std::string name, Vector2 center, float radius, Color fill);
  static Attachment Ellipse(std::string name, Vector2 center, Vector2 radii, Color fill, float rotation = 0);
  static Attachment Box(std::string name, Vector2 center, Vector2 size, Color fill, float rotation = 0);
  static Attachment RoundedBox(std::string name, Vector2 center, Vector2 size, float radius, Color fill,
                               float rotation = 0);
  static Attachment Polygon(std::string name, std::vector<Vector2> points, Color fill);
  Attachment& Outline(float w, Color c = Color::Rgb(0x14121c)) {
    outlineWidth = w;
    outline = c;
    return *this;
  }
  Attachment& OwnOutline(bool on = true, int group = 0) {
    ownOutline = on;
    outlineGroup = group;
    return *this;
  }
};

struct SlotData {
  std::string name;
  int bone = 0;
  Color color = Color::White();
  std::string attachment;  // shown in the set-up pose; empty: nothing
};

// A skin maps (slot, attachment name) to the shape drawn, and may recolour slots. The skin
// named "default" backs every other skin for the entries they do not override.
struct Skin {
  struct Entry {
    int slot;
    Attachment attachment;
  };
  struct SlotColor {
    int slot;
    Color color;
  };
  std::string name;
  std::vector<Entry> entries;
  std::vector<SlotColor> colors;

  const Attachment* Find(int slot, std::string_view attachment) const;
  const Color* ColorOf(int slot) const;
};

// Keys hold values relative to the set-up pose: rotation and translation add to it, scale
// multiplies it. Each key's ease shapes the way to the next key.
struct FloatKey {
  float time;
  float value;
  Ease ease = Ease::InOutSine;
};
struct Vector2Key {
  float time;
  Vector2 value;
  Ease ease = Ease::InOutSine;
};
struct ColorKey {
  float time;
  Color color;
  Ease ease = Ease::Linear;
};
struct AttachmentKey {
  float time;
  std::string attachment;  // empty hides the slot
};

struct BoneTimeline {
  int bone;
  std::vector<FloatKey> rotate;
  std::vector<Vector2Key> translate;
  std::vector<Vector2Key> scale;
};
struct SlotTimeline {
  int slot;
  std::vector<AttachmentKey> attachment;
  std::vector<ColorKey> color;
};

class Skeleton;

struct SkeletonClip {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<AnimationEvent> events;

  // Poses the skeleton at `time`, moving each keyed value `alpha` of the way from its current
  // value (1 replaces it; less mixes into what earlier tracks or layers posed).
  void Apply(Skeleton& skeleton, double time, bool loop, float alpha) const;

  BoneTimeline& Bone(int bone);
  SlotTimeline& Slot(int slot);
};

// One way of shading every part big enough to carry it: the part is filled in a darker tone
// (its colour moved `shade` of the way to `toward`), then covered by itself shrunk to `inset`
// about its edge nearest the light, leaving a soft band on the side away from the light.
// Convex shapes only (a polygon stays flat), opaque fills only, and nothing narrower than
// `minSize` across. The light is a direction in the figure's set-up space.
struct FigureShading {
  bool on = false;
  Vector2 light{0, 1};
  Color toward = Color::Rgb(0x14121c);
  float shade = 0.3f;
  float inset = 0.86f;
  float minSize = 0.2f;
  bool operator==(const FigureShading&) const = default;
};

struct SkeletonData {
  std::vector<BoneData> bones;  // parents before children
  std::vector<SlotData> slots;  // in draw order, back to front
  std::vector<Skin> skins;      // skins[0] is "default"
  std::vector<SkeletonClip> clips;
  float defaultMix = 0.1f;  // seconds a new track animation blends in
  struct Mix {
    std::string from, to;
    float duration;
  };
  std::vector<Mix> mixes;
  FigureShading shading;  // off: every part drawn flat

  SkeletonData();
  int AddBone(std::string name, int parent, float x, float y, float rotation, float length);
  int AddSlot(std::string name, int bone, std::string attachment, Color color = Color::White());
  Skin& AddSkin(std::string name);
  Skin& DefaultSkin() { return skins.front(); }
  void Attach(Skin& skin, int slot, Attachment a);
  SkeletonClip& AddClip(std::string name, float duration);

  int FindBone(std::string_view name) const;
  int FindSlot(std::string_view name) const;
  const Skin* FindSkin(std::string_view name) const;
  const SkeletonClip* FindClip(std::string_view name) const;
  float MixDuration(std::string_view from, std::string_view to) const;
};

}  // namespace engine
