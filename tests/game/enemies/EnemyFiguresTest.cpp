#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "game/data/DataFigures.h"
#include "game/enemies/EnemyAnim.h"

namespace inkblade::enemies_test {
namespace {

struct KindFigure {
  const char* path;
  const std::string& figure;
};
const KindFigure kKinds[] = {
    {"Enemy/Zombie", KeyFigure::zombie},           {"Enemy/Piglet", KeyFigure::piglet},
    {"Enemy/PigletSlide", KeyFigure::pigletSlide}, {"Enemy/Golem", KeyFigure::golem},
    {"Enemy/Enderman", KeyFigure::enderman},       {"Enemy/Pigman", KeyFigure::pigman},
    {"Enemy/Creeper", KeyFigure::creeper},         {"Enemy/Skeleton", KeyFigure::skeleton},
    {"Enemy/TitanBoss", KeyFigure::titan},
};

engine::GameObject* Visual(engine::GameObject& root) {
  for (engine::Transform* child : root.transform().children())
    if (child->gameObject().name == "Visual") return &child->gameObject();
  return nullptr;
}

const FigureKind* KindNamed(const std::string& name) {
  for (const FigureKind& k : FigureKinds())
    if (k.name == name) return &k;
  return nullptr;
}

// Each template draws its kind's loaded figure, and the names the load checks the files against
// are the ones the code uses: the hook answers every event its kind lists, and the walk cycle's
// pace is the parameter the hook sets.
TEST_F(EnemyWorld, EachKindWearsItsFigureAndItsHookAnswersTheEventsItsFilesMayCall) {
  for (const KindFigure& k : kKinds) {
    SCOPED_TRACE(k.path);
    const FigureKind* kind = KindNamed(k.figure);
    ASSERT_NE(kind, nullptr);
    const FigureAsset* asset = FindFigure(app, k.figure);
    ASSERT_NE(asset, nullptr);
    engine::GameObject* root = app.Instantiate(k.path, {0, 0, 0});
    ASSERT_NE(root, nullptr);
    engine::GameObject* visual = Visual(*root);
    ASSERT_NE(visual, nullptr);
    auto* figure = visual->GetComponent<engine::SkeletonAnimation>();
    ASSERT_TRUE(figure && figure->hasData());
    EXPECT_EQ(figure->skeleton().sharedData(), asset->skeleton);  // shared, not copied per enemy
    auto* animator = visual->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->controller(), asset->controller.get());
    auto* receiver = visual->GetComponent<engine::AnimationEventReceiver>();
    ASSERT_NE(receiver, nullptr);
    for (const std::string& e : kind->events) EXPECT_TRUE(receiver->Has(e)) << e;
    ASSERT_GE(kind->parameters.size(), 1u);
    EXPECT_EQ(kind->parameters[0].first, EnemyAnim::kMoveSpeed);
    EXPECT_EQ(kind->stateLayer, EnemyAnim::kLayer);
  }
}

TEST_F(EnemyWorld, TheCoinSpinsItsLoadedFigure) {
  engine::GameObject* coin = app.Instantiate("Enemy/Coin", {0, 0, 0});
  ASSERT_NE(coin, nullptr);
  engine::GameObject* texture = nullptr;
  for (engine::Transform* child : coin->transform().children())
    if (child->gameObject().name == "CoinTexture") texture = &child->gameObject();
  ASSERT_NE(texture, nullptr);
  auto* figure = texture->GetComponent<engine::SkeletonAnimation>();
  ASSERT_TRUE(figure && figure->hasData());
  EXPECT_EQ(figure->skeleton().sharedData(), FindFigure(app, KeyFigure::coin)->skeleton);
  EXPECT_NE(figure->skeleton().data().FindClip(figure->startAnimation), nullptr);
}

// The creeper's fuse tints its body slots by name: every name must be one of its figure's, or
// part of the body would stay pale while the rest turns red.
TEST_F(EnemyWorld, TheCreepersTintedSlotsAreSlotsOfItsFigure) {
  engine::GameObject* visual = Visual(*app.Instantiate("Enemy/Creeper", {0, 0, 0}));
  ASSERT_NE(visual, nullptr);
  auto* material = visual->GetComponent<FigureMaterial>();
  ASSERT_NE(material, nullptr);
  ASSERT_FALSE(material->slots.empty());
  const engine::SkeletonData& figure = *FindFigure(app, KeyFigure::creeper)->skeleton;
  for (const std::string& slot : material->slots) EXPECT_GE(figure.FindSlot(slot), 0) << slot;
}

}  // namespace
}  // namespace inkblade::enemies_test
