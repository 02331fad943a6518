// Any text as a figure file: refused with a message, or a figure every index and number of which
// the runtime can use. An accepted figure is posed through every clip in every skin and drawn
// (UBSan and the engine's asserts catch what the checks let through), and writes back to a text
// that reads as the same figure. The same text as a controller is read and checked too.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/FigureFile.h"
#include "engine/anim/Skeleton.h"
#include "engine/render/DrawList.h"

namespace {

using namespace engine;

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

template <class Key>
void CheckKeys(const std::vector<Key>& keys, float duration) {
  FUZZ_CHECK(!keys.empty());
  for (size_t i = 0; i < keys.size(); ++i) {
    FUZZ_CHECK(keys[i].time >= 0 && keys[i].time <= duration);
    if (i > 0) FUZZ_CHECK(keys[i].time > keys[i - 1].time);
  }
}

void CheckIndices(const SkeletonData& d) {
  const int bones = static_cast<int>(d.bones.size()), slots = static_cast<int>(d.slots.size());
  FUZZ_CHECK(bones >= 1 && d.bones[0].parent == -1);
  for (int i = 0; i < bones; ++i) FUZZ_CHECK(d.bones[static_cast<size_t>(i)].parent < i);
  for (const SlotData& s : d.slots) FUZZ_CHECK(s.bone >= 0 && s.bone < bones);
  FUZZ_CHECK(!d.skins.empty() && d.skins[0].name == "default");
  for (const Skin& skin : d.skins) {
    for (const auto& e : skin.entries) {
      FUZZ_CHECK(e.slot >= 0 && e.slot < slots);
      const Attachment& a = e.attachment;
      FUZZ_CHECK(Finite(a.from) && Finite(a.to) && Finite(a.center) && Finite(a.size) && std::isfinite(a.radius));
      FUZZ_CHECK(a.points.empty() || a.points.size() >= 3);
    }
    for (const auto& c : skin.colors) FUZZ_CHECK(c.slot >= 0 && c.slot < slots);
  }
  for (const SkeletonClip& c : d.clips) {
    FUZZ_CHECK(c.duration > 0 && std::isfinite(c.duration));
    for (const BoneTimeline& tl : c.bones) {
      FUZZ_CHECK(tl.bone >= 0 && tl.bone < bones);
      if (!tl.rotate.empty()) CheckKeys(tl.rotate, c.duration);
      if (!tl.translate.empty()) CheckKeys(tl.translate, c.duration);
      if (!tl.scale.empty()) CheckKeys(tl.scale, c.duration);
    }
    for (const SlotTimeline& tl : c.slots) FUZZ_CHECK(tl.slot >= 0 && tl.slot < slots);
    for (const AnimationEvent& e : c.events) FUZZ_CHECK(e.time >= 0 && e.time <= c.duration && !e.name.empty());
  }
}

void Draw(const Skeleton& s, DrawList& list) {
  DrawSkeleton(s, list);
  for (const Bone& b : s.bones()) FUZZ_CHECK(Finite(b.world.Apply({})));
  list.Clear();
}

// Every skin in the set-up pose, then every clip at a few times, alone and mixed half way.
void PoseAndDraw(const std::shared_ptr<const SkeletonData>& d) {
  Skeleton s(d);
  DrawList list;
  list.SetPixelsPerUnit(200);
  for (const Skin& skin : d->skins) {
    FUZZ_CHECK(s.SetSkin(skin.name));
    s.SetSlotsToSetupPose();
    Draw(s, list);
  }
  for (const SkeletonClip& c : d->clips)
    for (double t : {0.0, c.duration / 3.0, static_cast<double>(c.duration), c.duration * 2.5})
      for (float alpha : {1.0f, 0.5f}) {
        s.SetBonesToSetupPose();
        c.Apply(s, t, true, alpha);
        s.UpdateWorldTransform();
        Draw(s, list);
      }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  FigureFileError error;
  std::optional<SkeletonData> figure = ReadFigureJson(text, "fuzz.json", &error);
  if (!figure) {
    FUZZ_CHECK(!error.message.empty() && error.file == "fuzz.json" && error.line >= 0 && error.column >= 0);
  } else {
    CheckIndices(*figure);
    auto shared = std::make_shared<const SkeletonData>(*figure);
    PoseAndDraw(shared);
    std::optional<SkeletonData> again = ReadFigureJson(WriteFigureJson(*figure), "again.json", &error);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(WriteFigureJson(*again) == WriteFigureJson(*figure));
  }
  std::string message;
  if (std::optional<AnimatorController> c = AnimatorController::FromJson(text, &message))
    CheckController(*c, figure ? &*figure : nullptr);
  else
    FUZZ_CHECK(!message.empty());
  return 0;
}
