/*
 * Keeps three lists of handles to animated components and ticks the enabled ones on each
 * OnAnimation call. Animators run first, so the skeleton pass that follows can leave out those an
 * animator already poses; graphics come last. Each component picks between the scaled step and the
 * real one through its own unscaledTime.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/App.h"

namespace engine {

void Animation::Add(Animator& a) { animators_.emplace_back(&a); }
void Animation::Add(SkeletonAnimation& s) { skeletons_.emplace_back(&s); }
void Animation::Add(SkeletonGraphic& g) { graphics_.emplace_back(&g); }

void Animation::OnAnimation(App& app, float dt) {
  float real = app.time().unscaledDeltaTime;
  // Index loops: an event callback may create figures that join the lists.
  for (size_t i = 0; i < animators_.size(); ++i)
    if (Animator* a = animators_[i].Get(); a && a->isActiveAndEnabled()) a->Update(a->unscaledTime ? real : dt);
  for (size_t i = 0; i < skeletons_.size(); ++i)
    if (SkeletonAnimation* s = skeletons_[i].Get(); s && s->isActiveAndEnabled() && !s->drivenByAnimator())
      s->Update(s->unscaledTime ? real : dt);
  for (size_t i = 0; i < graphics_.size(); ++i)
    if (SkeletonGraphic* g = graphics_[i].Get(); g && g->isActiveAndEnabled()) g->Update(g->unscaledTime ? real : dt);
  // Handles of destroyed components go only now, since erasing during the passes would shift the
  // indices in use.
  std::erase_if(graphics_, [](const Ref<SkeletonGraphic>& r) { return !r; });
  std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
  std::erase_if(skeletons_, [](const Ref<SkeletonAnimation>& r) { return !r; });
}

}  // namespace engine
