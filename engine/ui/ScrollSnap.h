#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A horizontal scroll view made of whole pages that always comes to rest on one. Put it on the
// viewport object; `content` is a child whose active children are the pages. Each page is laid
// out at the viewport's size, side by side. Dragging moves the pages with the finger; letting go
// settles on the nearest page, or on the next one in the swipe's direction when the swipe was
// fast enough. Runs on real time, so it also works while the game is paused.
class ScrollSnap : public UiBehaviour {
 public:
  Ref<RectTransform> content;
  float pageSpacing = 0;               // canvas units between pages
  float swipeVelocityThreshold = 900;  // canvas units per second that flip a page
  float snapDuration = 0.3f;           // seconds to settle, easing out
  float edgeResistance = 0.35f;        // share of a drag past the first or last page that moves it
  UiEvent<int> onPageChanged;

  int pageCount() const;
  int currentPage() const { return page_; }
  float scrollPosition() const { return position_; }  // in pages: 1.5 is half-way from 1 to 2
  bool isSettling() const { return settling_; }
  void GoToPage(int page, bool animate = true);
  void NextPage() { GoToPage(page_ + 1); }
  void PreviousPage() { GoToPage(page_ - 1); }

  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void OnCreate() override;
  void OnUpdate() override;

  // Places the content and pages for the current position; the update does it every frame.
  void Layout();

 private:
  float Stride() const;
  float LocalX(Vector2 screen) const;
  void SetPage(int page);

  int page_ = 0;
  float position_ = 0;
  float target_ = 0;
  float settleFrom_ = 0, settleTime_ = 0;
  bool settling_ = false;
  bool dragging_ = false;
  float dragStartPosition_ = 0, dragStartX_ = 0;
  struct Sample {
    double time;
    float position;
  };
  std::vector<Sample> samples_;
};

}  // namespace engine
