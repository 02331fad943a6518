#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/render/DrawList.h"

namespace engine {

struct Bone {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // local pose
  Affine2D world;                                            // skeleton space, valid after UpdateWorldTransform
};

struct Slot {
  Color color = Color::White();
  std::string attachmentName;
  const Attachment* attachment = nullptr;  // resolved through the skin
};

// A posed figure made from shared set-up data.
class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();  // attachments and colours as the set-up and the skin give them
  void SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
  }

  // Swaps the shapes drawn for every slot; unknown names leave the skin as it was.
  bool SetSkin(std::string_view name);
  const Skin* skin() const { return skin_; }
  const std::string& skinName() const;

  void SetAttachment(int slot, std::string_view attachment);
  bool SetAttachment(std::string_view slot, std::string_view attachment);
  void UpdateWorldTransform();

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }
  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }
  Bone* FindBone(std::string_view name);
  Vector2 BoneWorldPosition(int bone) const { return bones_[static_cast<size_t>(bone)].world.Apply({}); }

  Color color = Color::White();  // tints the whole figure

 private:
  const Attachment* Resolve(int slot, std::string_view name) const;

  std::shared_ptr<const SkeletonData> data_;
  const Skin* skin_ = nullptr;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
};

// Draws the posed skeleton (world transforms updated) into `list` placed by `at`: the same
// call serves a figure in the world (its renderer's object space) and one on a UI canvas.
void DrawSkeleton(const Skeleton& skeleton, DrawList& list, const Affine2D& at = {});
// The skeleton-space box holding every shape of the current pose, outlines included; false
// when nothing is shown.
bool PoseBounds(const Skeleton& skeleton, Vector2& min, Vector2& max);

}  // namespace engine
