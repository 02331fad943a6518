#include "engine/anim/Skeleton.h"

#include <array>

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), bones_(data_->bones.size()), slots_(data_->slots.size()) {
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
    slots_[i].color = skinColor ? *skinColor : s.color;
    SetAttachment(static_cast<int>(i), s.attachment);
  }
}

bool Skeleton::SetSkin(std::string_view name) {
  const Skin* s = data_->FindSkin(name);
  if (!s) return false;
  skin_ = s;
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
    b.world = parent >= 0 ? bones_[static_cast<size_t>(parent)].world * local : local;
  }
}

Bone* Skeleton::FindBone(std::string_view name) {
  int i = data_->FindBone(name);
  return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

// ---- drawing ----

namespace {

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Draws the shape grown by `grow` on every side: grow 0 is the fill, grow > 0 its outline.
void DrawShape(DrawList& list, const Attachment& a, float grow, Color c) {
  switch (a.shape) {
    case AttachmentShape::Stroke: {
      float w0 = a.width + 2 * grow;
      float w1 = (a.endWidth < 0 ? a.width : a.endWidth) + 2 * grow;
      list.StrokeLineTapered(a.from, a.to, w0, w1, c);
      break;
    }
    case AttachmentShape::Circle:
      list.FillCircle(a.center, a.radius + grow, c);
      break;
    case AttachmentShape::Ellipse:
      list.PushTransform(Affine2D::TRS(a.center, a.rotation, {1, 1}));
      list.FillEllipse({}, {a.size.x + grow, a.size.y + grow}, c);
      list.PopTransform();
      break;
    case AttachmentShape::Box:
    case AttachmentShape::RoundedBox: {
      list.PushTransform(Affine2D::TRS(a.center, a.rotation, {1, 1}));
      Vector2 h = a.size * 0.5f + Vector2{grow, grow};
      float r = (a.shape == AttachmentShape::RoundedBox ? a.radius : 0) + grow;
      if (r > 0)
        list.FillRoundedRect(-h, h, r, c);
      else
        list.FillRect(-h, h, c);
      list.PopTransform();
      break;
    }
    case AttachmentShape::Polygon:
      if (a.points.size() < 3) break;
      if (grow > 0) list.StrokePolyline(a.points, 2 * grow, c, true);
      list.FillPolygon(a.points, c);
      break;
  }
}

}  // namespace

void DrawSkeleton(const Skeleton& skeleton, DrawList& list, const Affine2D& at) {
  const auto& data = skeleton.data();
  const auto& slots = skeleton.slots();
  const auto& bones = skeleton.bones();
  list.PushTransform(at);
  // Pass 1: one merged outline behind the whole figure, so the silhouette reads as one shape.
  for (size_t i = 0; i < slots.size(); ++i) {
    const Attachment* a = slots[i].attachment;
    if (!a || a->ownOutline || a->outlineWidth <= 0) continue;
    Color c = a->outline;
    c.a *= slots[i].color.a * skeleton.color.a;
    if (c.a <= 0) continue;
    list.PushTransform(bones[static_cast<size_t>(data.slots[i].bone)].world);
    DrawShape(list, *a, a->outlineWidth, c);
    list.PopTransform();
  }
  // Pass 2: fills in draw order; parts with their own outline cut across what lies behind.
  auto outlineOf = [&](size_t i) {
    const Attachment* a = slots[i].attachment;
    Color c = a->outline;
    c.a *= slots[i].color.a * skeleton.color.a;
    list.PushTransform(bones[static_cast<size_t>(data.slots[i].bone)].world);
    DrawShape(list, *a, a->outlineWidth, c);
    list.PopTransform();
  };
  int outlinedGroup = 0;
  for (size_t i = 0; i < slots.size(); ++i) {
    const Attachment* a = slots[i].attachment;
    if (!a) continue;
    if (a->ownOutline && a->outlineWidth > 0) {
      if (a->outlineGroup == 0) {
        outlineOf(i);
      } else if (a->outlineGroup != outlinedGroup) {
        outlinedGroup = a->outlineGroup;
        for (size_t j = i; j < slots.size(); ++j)
          if (const Attachment* o = slots[j].attachment; o && o->ownOutline && o->outlineGroup == outlinedGroup)
            outlineOf(j);
      }
    }
    Color fill = Mul(Mul(a->fill, slots[i].color), skeleton.color);
    if (fill.a <= 0) continue;
    list.PushTransform(bones[static_cast<size_t>(data.slots[i].bone)].world);
    DrawShape(list, *a, 0, fill);
    list.PopTransform();
  }
  list.PopTransform();
}

}  // namespace engine
