#include "engine/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/App.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollSnap::OnCreate() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  gameObject().GetComponent<RectTransform>()->clipChildren = true;
}

int ScrollSnap::pageCount() const {
  if (!content) return 0;
  int n = 0;
  for (Transform* t : content->transform().children()) n += t->gameObject().activeSelf() ? 1 : 0;
  return n;
}

float ScrollSnap::Stride() const {
  auto* rt = gameObject().GetComponent<RectTransform>();
  return std::max(1.0f, (rt ? rt->size().x : 0) + pageSpacing);
}

float ScrollSnap::LocalX(Vector2 screen) const {
  auto* rt = gameObject().GetComponent<RectTransform>();
  return rt ? rt->ScreenToLocal(screen).x : screen.x;
}

void ScrollSnap::Layout() {
  if (!content) return;
  float stride = Stride();
  // The content stays over the viewport and the pages move in it: a content rect scrolled
  // wholly out of the clipped viewport would hide every page, the one in view included.
  content->SetAnchors({0, 0}, {1, 1});
  content->pivot = {0.5f, 0.5f};
  content->sizeDelta = {0, 0};
  content->SetAnchoredPosition({0, 0});
  int i = 0;
  for (Transform* t : content->transform().children()) {
    auto* page = t->gameObject().GetComponent<RectTransform>();
    if (!page || !t->gameObject().activeSelf()) continue;
    page->SetAnchors({0, 0}, {1, 1});
    page->pivot = {0.5f, 0.5f};
    page->sizeDelta = {0, 0};
    page->SetAnchoredPosition({(static_cast<float>(i++) - position_) * stride, 0});
  }
}

void ScrollSnap::SetPage(int page) {
  if (page == page_) return;
  page_ = page;
  onPageChanged.Invoke(page_);
}

void ScrollSnap::GoToPage(int page, bool animate) {
  int count = pageCount();
  if (count == 0) return;
  page = math::Clamp(page, 0, count - 1);
  target_ = static_cast<float>(page);
  settling_ = animate && std::fabs(position_ - target_) > 1e-4f;
  settleFrom_ = position_;
  settleTime_ = 0;
  if (!settling_) position_ = target_;
  SetPage(page);
  Layout();
}

void ScrollSnap::OnBeginDrag(const PointerEventData& e) {
  dragging_ = true;
  settling_ = false;
  dragStartPosition_ = position_;
  dragStartX_ = LocalX(e.pressPosition);  // the finger's travel before the threshold counts too
  samples_.clear();
  samples_.push_back({app().time().unscaledTime, position_});
}

void ScrollSnap::OnDrag(const PointerEventData& e) {
  if (!dragging_) return;
  float last = static_cast<float>(std::max(0, pageCount() - 1));
  float p = dragStartPosition_ - (LocalX(e.position) - dragStartX_) / Stride();
  // Past the ends the pages follow the finger reluctantly.
  if (p < 0) p *= edgeResistance;
  if (p > last) p = last + (p - last) * edgeResistance;
  position_ = p;
  double now = app().time().unscaledTime;
  samples_.push_back({now, position_});
  std::erase_if(samples_, [now](const Sample& s) { return now - s.time > 0.12; });
  Layout();
}

void ScrollSnap::OnEndDrag(const PointerEventData& e) {
  if (!dragging_) return;
  OnDrag(e);
  dragging_ = false;
  // Velocity over the last moments of the drag, in canvas units per second; events of one
  // frame share a timestamp, so a frame is the shortest span.
  float velocity = 0;
  if (!samples_.empty()) {
    double dt = std::max(1.0 / 60, app().time().unscaledTime - samples_.front().time);
    velocity = static_cast<float>((position_ - samples_.front().position) * Stride() / dt);
  }
  int last = std::max(0, pageCount() - 1);
  int page = static_cast<int>(std::lround(position_));
  if (velocity > swipeVelocityThreshold)
    page = static_cast<int>(std::floor(position_ + 1e-3f)) + 1;
  else if (velocity < -swipeVelocityThreshold)
    page = static_cast<int>(std::ceil(position_ - 1e-3f)) - 1;
  GoToPage(math::Clamp(page, 0, last), true);
}

void ScrollSnap::OnUpdate() {
  if (settling_) {
    settleTime_ += app().time().unscaledDeltaTime;
    float t = snapDuration > 0 ? math::Clamp01(settleTime_ / snapDuration) : 1.0f;
    float eased = 1 - (1 - t) * (1 - t) * (1 - t);  // ease-out cubic
    position_ = math::Lerp(settleFrom_, target_, eased);
    if (t >= 1) settling_ = false;
  }
  Layout();
}

}  // namespace engine
