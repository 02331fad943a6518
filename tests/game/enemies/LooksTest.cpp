// The hero and every kind drawn in one style: the shared palette and line, one shading, each
// kind still its own shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "engine/anim/FigureFile.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/DrawList.h"
#include "engine/render/Shapes.h"
#include "game/data/DataFigures.h"
#include "game/data/GameData.h"

namespace inkblade::enemies_test {
namespace {

const engine::FigureStyle& Style(engine::App& app) { return GameData::Find(app)->dataFigures.style(); }

bool InPalette(const engine::FigureStyle& style, engine::Color c) {
  for (const auto& [name, colour] : style.palette)
    if (colour.r == c.r && colour.g == c.g && colour.b == c.b) return true;
  return false;
}
bool AWeight(const engine::FigureStyle& style, float w) {
  for (const auto& [name, weight] : style.outlines)
    if (weight == w) return true;
  return false;
}

// Every template's figure is the shared, shaded one, and the shapes the code builds beside the
// figures (the falling star, the titan's dizzy stars, the archer's arrow) use the palette and the
// line too.
TEST_F(EnemyWorld, EveryTemplateDrawsFromTheSharedStyle) {
  const engine::FigureStyle& style = Style(app);
  ASSERT_TRUE(style.shading.on);
  const engine::SkeletonData& hero = *FindFigure(app, KeyFigure::hero)->skeleton;
  EXPECT_EQ(hero.shading, style.shading);
  for (const engine::Skin& skin : hero.skins) {
    for (const engine::Skin::Entry& e : skin.entries) EXPECT_TRUE(InPalette(style, e.attachment.fill)) << skin.name;
    for (const engine::Skin::SlotColor& c : skin.colors) EXPECT_TRUE(InPalette(style, c.color)) << skin.name;
  }
  for (const char* path : {"Enemy/Zombie", "Enemy/Piglet", "Enemy/PigletSlide", "Enemy/Golem", "Enemy/Enderman",
                           "Enemy/Pigman", "Enemy/Creeper", "Enemy/Skeleton", "Enemy/Ghost", "Enemy/SpiderMini",
                           "Enemy/Spider", "Enemy/SpiderWow", "Enemy/TitanBoss", "Enemy/StarDame", "Enemy/Arrow"}) {
    SCOPED_TRACE(path);
    engine::GameObject* root = app.Instantiate(path, {0, 0, 0});
    ASSERT_NE(root, nullptr);
    std::vector<engine::SkeletonAnimation*> figures;
    root->GetComponentsInChildren(figures, true);
    for (auto* figure : figures) {
      ASSERT_TRUE(figure->hasData());
      EXPECT_EQ(figure->skeleton().data().shading, style.shading);
      for (const engine::Skin& skin : figure->skeleton().data().skins)
        for (const engine::Skin::Entry& e : skin.entries) {
          EXPECT_TRUE(InPalette(style, e.attachment.fill)) << e.attachment.name;
          EXPECT_TRUE(e.attachment.outlineWidth == 0 || AWeight(style, e.attachment.outlineWidth)) << e.attachment.name;
        }
    }
    std::vector<engine::PolygonRenderer*> shapes;
    root->GetComponentsInChildren(shapes, true);
    for (auto* shape : shapes) {
      if (shape->gameObject().name == "Chevron") continue;  // a warning sign on the floor, not a figure
      EXPECT_TRUE(InPalette(style, shape->fillColor)) << shape->gameObject().name;
      EXPECT_TRUE(InPalette(style, shape->outlineColor)) << shape->gameObject().name;
      EXPECT_TRUE(shape->outlineWidth == 0 || AWeight(style, shape->outlineWidth)) << shape->gameObject().name;
    }
  }
}

// A part that reads as a block: a box whose corners are rounded by less than a third of its
// short side.
bool Blocky(const engine::Attachment& a) {
  if (a.shape == engine::AttachmentShape::Box) return true;
  return a.shape == engine::AttachmentShape::RoundedBox && a.radius < std::min(a.size.x, a.size.y) / 3;
}

TEST_F(EnemyWorld, TheTitanIsBuiltOfRoundedMassesNotBoxes) {
  const engine::SkeletonData& titan = *FindFigure(app, KeyFigure::titan)->skeleton;
  int parts = 0, blocky = 0;
  for (const engine::Skin::Entry& e : titan.skins.front().entries) {
    ++parts;
    blocky += Blocky(e.attachment);
  }
  EXPECT_GT(parts, 15);
  EXPECT_LE(blocky, 1) << "of " << parts << " parts";
  // Still the biggest figure of the game by far: a brute three heads taller than the hero.
  engine::Vector2 lo, hi, heroLo, heroHi;
  engine::Skeleton t(FindFigure(app, KeyFigure::titan)->skeleton), h(FindFigure(app, KeyFigure::hero)->skeleton);
  t.UpdateWorldTransform();
  h.UpdateWorldTransform();
  ASSERT_TRUE(engine::PoseBounds(t, lo, hi) && engine::PoseBounds(h, heroLo, heroHi));
  EXPECT_GT(hi.y - lo.y, 1.8f * (heroHi.y - heroLo.y));
  EXPECT_GT(hi.x - lo.x, 2.0f * (heroHi.x - heroLo.x));
}

// Which cells of a 0.05 grid a figure covers, standing as set up.
std::set<std::pair<int, int>> Silhouette(const std::shared_ptr<const engine::SkeletonData>& data) {
  engine::Skeleton s(data);
  s.UpdateWorldTransform();
  engine::DrawList list;
  engine::DrawSkeleton(s, list, engine::Affine2D{});
  constexpr float kCell = 0.05f;
  std::set<std::pair<int, int>> cells;
  const auto& v = list.vertices();
  const auto& ix = list.indices();
  for (size_t i = 0; i + 2 < ix.size(); i += 3) {
    const engine::Vector2 a = v[ix[i]].position, b = v[ix[i + 1]].position, c = v[ix[i + 2]].position;
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (std::fabs(area) < 1e-9f) continue;
    for (int x = static_cast<int>(std::floor(std::min({a.x, b.x, c.x}) / kCell));
         x <= static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}) / kCell)); ++x)
      for (int y = static_cast<int>(std::floor(std::min({a.y, b.y, c.y}) / kCell));
           y <= static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}) / kCell)); ++y) {
        const engine::Vector2 p{(static_cast<float>(x) + 0.5f) * kCell, (static_cast<float>(y) + 0.5f) * kCell};
        auto side = [&](engine::Vector2 u, engine::Vector2 w) {
          return ((w.x - u.x) * (p.y - u.y) - (p.x - u.x) * (w.y - u.y)) * area >= 0;
        };
        if (side(a, b) && side(b, c) && side(c, a)) cells.insert({x, y});
      }
  }
  return cells;
}

// One style, not one shape: no two kinds share nearly all of their outline, the hero included.
// The two walkers of a man's build, the zombie and the pig warrior, come closest (three quarters
// of their union): their heads, arms and the sword tell them apart.
TEST_F(EnemyWorld, EveryKindKeepsASilhouetteOfItsOwn) {
  const std::vector<std::string> kinds = {
      KeyFigure::hero,     KeyFigure::zombie, KeyFigure::piglet,   KeyFigure::golem,
      KeyFigure::enderman, KeyFigure::pigman, KeyFigure::creeper,  KeyFigure::ghost,
      KeyFigure::spider,   KeyFigure::titan,  KeyFigure::skeleton,
  };
  std::vector<std::set<std::pair<int, int>>> shapes;
  for (const std::string& k : kinds) {
    shapes.push_back(Silhouette(FindFigure(app, k)->skeleton));
    EXPECT_GT(shapes.back().size(), 100u) << k;
  }
  for (size_t i = 0; i < kinds.size(); ++i)
    for (size_t j = i + 1; j < kinds.size(); ++j) {
      size_t both = 0;
      for (const auto& c : shapes[i]) both += shapes[j].count(c);
      const double overlap =
          static_cast<double>(both) / static_cast<double>(shapes[i].size() + shapes[j].size() - both);
      EXPECT_LT(overlap, 0.8) << kinds[i] << " and " << kinds[j];
    }
}

}  // namespace
}  // namespace inkblade::enemies_test
