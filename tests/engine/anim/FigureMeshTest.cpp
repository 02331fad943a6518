#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Skeleton.h"
#include "engine/render/DrawList.h"

namespace engine {
namespace {

const Color kInk = Color::Rgb(0x14121c), kFill = Color::Rgb(0xd04030);

// A figure of one part on one bone turned 20 degrees, scaled along its own x by `boneScaleX`.
std::shared_ptr<SkeletonData> OnePart(const Attachment& a, float boneScaleX) {
  auto data = std::make_shared<SkeletonData>();
  const int bone = data->AddBone("b", -1, 0.3f, -0.2f, 20, 1);
  data->bones[static_cast<size_t>(bone)].scaleX = boneScaleX;
  data->AddSlot("part", bone, a.name);
  data->Attach(data->DefaultSkin(), 0, a);
  return data;
}

// The part drawn afresh, as every frame did before parts were kept: outline, then fill.
void DrawAfresh(DrawList& list, const Attachment& a, float grow, Color c) {
  switch (a.shape) {
    case AttachmentShape::Circle:
      return list.FillCircle(a.center, a.radius + grow, c);
    case AttachmentShape::Stroke:
      return list.StrokeLineTapered(a.from, a.to, a.width + 2 * grow, a.endWidth + 2 * grow, c);
    default: {
      list.PushTransform(Affine2D::TRS(a.center, a.rotation, {1, 1}));
      const Vector2 h = a.size * 0.5f + Vector2{grow, grow};
      list.FillRoundedRect(-h, h, a.radius + grow, c);
      list.PopTransform();
    }
  }
}

struct MeshCase {
  const char* name;
  Attachment part;
  Affine2D at;
  float boneScaleX;
};

class KeptMesh : public ::testing::TestWithParam<MeshCase> {};

// A kept mesh placed by its bone gives the triangles drawing afresh gives, fringes included,
// under mirrors, turns, even scales and a squash along the bone (a spinning coin).
TEST_P(KeptMesh, MatchesDrawingAfresh) {
  const MeshCase& c = GetParam();
  Skeleton s(OnePart(c.part, c.boneScaleX));
  DrawList kept, fresh;
  for (DrawList* l : {&kept, &fresh}) {
    l->SetPixelsPerUnit(40);
    l->SetFeather(1);
  }
  for (int frame = 0; frame < 2; ++frame) {  // the second frame reuses the mesh
    kept.Clear();
    DrawSkeleton(s, kept, c.at);
  }
  fresh.PushTransform(c.at * s.bones()[0].world);
  DrawAfresh(fresh, c.part, c.part.outlineWidth, kInk);
  DrawAfresh(fresh, c.part, 0, kFill);
  ASSERT_EQ(kept.vertices().size(), fresh.vertices().size());
  ASSERT_EQ(kept.indices(), fresh.indices());
  float worst = 0;
  for (size_t i = 0; i < kept.vertices().size(); ++i) {
    const DrawVertex &k = kept.vertices()[i], &f = fresh.vertices()[i];
    worst = std::max(worst, Vector2::Distance(k.position, f.position));
    EXPECT_EQ(k.color.a, f.color.a) << i;
    EXPECT_NEAR(k.color.r, f.color.r, 1e-6f) << i;
  }
  EXPECT_LT(worst * 40, 0.01f) << "pixels apart at worst";
}

Attachment Outlined(Attachment a) { return a.Outline(0.05f, kInk); }

INSTANTIATE_TEST_SUITE_P(
    Parts, KeptMesh,
    ::testing::Values(
        MeshCase{"Circle", Outlined(Attachment::Circle("c", {0.1f, 0.2f}, 0.3f, kFill)), Affine2D{}, 1},
        MeshCase{"CircleMirroredAndTurned", Outlined(Attachment::Circle("c", {0.1f, 0.2f}, 0.3f, kFill)),
                 Affine2D::TRS({2, 1}, 30, {-1.5f, 1.5f}), 1},
        MeshCase{"TaperedStroke", Outlined(Attachment::Stroke("s", {0, 0}, {0.6f, 0.1f}, 0.2f, kFill, 0.1f)),
                 Affine2D::TRS({-1, 0}, -50, {-1, 1}), 1},
        MeshCase{"RoundedBoxSquashed", Outlined(Attachment::RoundedBox("r", {0.1f, 0}, {0.5f, 0.3f}, 0.05f, kFill, 15)),
                 Affine2D::TRS({0, 1}, 10, {1, 1}), 0.6f},
        // Squashed across a turned bone: a shear, drawn afresh every frame instead.
        MeshCase{"RoundedBoxSheared", Outlined(Attachment::RoundedBox("r", {0.1f, 0}, {0.5f, 0.3f}, 0.05f, kFill, 15)),
                 Affine2D::Scale({0.6f, 1}), 1}),
    [](const auto& info) { return std::string(info.param.name); });

// An eye on the head's bone, wholly inside the head: the head's fill is drawn over the eye's
// outline, so that outline is left out. Seen through (a fading figure), nothing is.
TEST(FigureCovers, PartsHiddenUnderOpaquePartsOnTheirBoneAreLeftOut) {
  auto data = std::make_shared<SkeletonData>();
  const int bone = data->AddBone("head", -1, 0, 0, 0, 1);
  data->AddSlot("head", bone, "head");
  data->AddSlot("eye", bone, "eye");
  data->Attach(data->DefaultSkin(), 0, Outlined(Attachment::Circle("head", {}, 1, kFill)));
  data->Attach(data->DefaultSkin(), 1, Outlined(Attachment::Circle("eye", {0.3f, 0.3f}, 0.1f, Color::Black())));
  Skeleton s(data);
  auto draw = [&](float alpha) {
    DrawList list;
    list.SetPixelsPerUnit(40);
    list.SetFeather(1);
    list.PushTint({1, 1, 1, alpha});
    DrawSkeleton(s, list);
    return list;
  };
  DrawList eyeOutline;
  eyeOutline.SetPixelsPerUnit(40);
  eyeOutline.SetFeather(1);
  eyeOutline.FillCircle({0.3f, 0.3f}, 0.15f, kInk);

  const DrawList seenThrough = draw(0.99f), opaque = draw(1);
  EXPECT_EQ(opaque.triangleCount(), seenThrough.triangleCount() - eyeOutline.triangleCount());
  for (const DrawVertex& v : opaque.vertices())
    if (v.color.r == kInk.r) {
      EXPECT_GT(Vector2::Distance(v.position, {0.3f, 0.3f}), 0.25f) << "no ink round the eye";
    }
}

}  // namespace
}  // namespace engine
