/*
 * Holds one figure's live pose over set-up data it shares with others. Each slot keeps its
 * attachment's name beside the resolved shape, so a skin change can look the same names up again.
 * World transforms are derived from the local bone values and go stale when those change, until
 * UpdateWorldTransform runs.
 */
#include "engine/anim/Skeleton.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), bones_(data_->bones.size()), slots_(data_->slots.size()) {
  // Points into the skins of data_, which the shared pointer keeps alive for as long as this
  // figure.
  skin_ = &data_->skins.front();
  SetToSetupPose();
  UpdateWorldTransform();
}

void Skeleton::SetBonesToSetupPose() {
  for (size_t i = 0; i < bones_.size(); ++i) {
    const BoneData& b = data_->bones[i];
    bones_[i].x = b.x;
    bones_[i].y = b.y;
    bones_[i].rotation = b.rotation;
    bones_[i].scaleX = b.scaleX;
    bones_[i].scaleY = b.scaleY;
  }
}

void Skeleton::SetSlotsToSetupPose() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    const SlotData& s = data_->slots[i];
    const Color* skinColor = skin_ ? skin_->ColorOf(static_cast<int>(i)) : nullptr;
    // A skin colour replaces the set-up colour rather than tinting it. Unlike shapes, colours do
    // not fall back to the default skin.
    slots_[i].color = skinColor ? *skinColor : s.color;
    SetAttachment(static_cast<int>(i), s.attachment);
  }
}

bool Skeleton::SetSkin(std::string_view name) {
  const Skin* s = data_->FindSkin(name);
  if (!s) return false;
  skin_ = s;
  // Only shapes are swapped here; slot colours stay until SetSlotsToSetupPose.
  for (size_t i = 0; i < slots_.size(); ++i)
    slots_[i].attachment = Resolve(static_cast<int>(i), slots_[i].attachmentName);
  return true;
}

const std::string& Skeleton::skinName() const { return skin_->name; }

const Attachment* Skeleton::Resolve(int slot, std::string_view name) const {
  if (name.empty()) return nullptr;
  if (skin_)
    if (const Attachment* a = skin_->Find(slot, name)) return a;
  return data_->skins.front().Find(slot, name);
}

void Skeleton::SetAttachment(int slot, std::string_view attachment) {
  Slot& s = slots_[static_cast<size_t>(slot)];
  // A name that resolved to nothing before is looked up again instead of being skipped.
  if (s.attachmentName == attachment && (s.attachment || attachment.empty())) return;
  s.attachmentName = attachment;
  s.attachment = Resolve(slot, attachment);
}

bool Skeleton::SetAttachment(std::string_view slot, std::string_view attachment) {
  int i = data_->FindSlot(slot);
  if (i < 0) return false;
  SetAttachment(i, attachment);
  return true;
}

void Skeleton::UpdateWorldTransform() {
  for (size_t i = 0; i < bones_.size(); ++i) {
    Bone& b = bones_[i];
    Affine2D local = Affine2D::TRS({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
    int parent = data_->bones[i].parent;
    // One forward pass is enough because parents precede children; a child stored first would use
    // its parent's previous transform.
    b.world = parent >= 0 ? bones_[static_cast<size_t>(parent)].world * local : local;
  }
}

Bone* Skeleton::FindBone(std::string_view name) {
  int i = data_->FindBone(name);
  return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

}  // namespace engine
