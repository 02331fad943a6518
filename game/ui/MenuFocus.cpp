/*
 * Lets the menus be driven from the keyboard: arrow keys move a focus between buttons, Enter
 * clicks the focused one and a ring is drawn around it. Each move gathers the usable buttons of
 * the active layer afresh, so panels may open, close or scroll between key presses. All distances
 * are measured between button centres in canvas space, where y grows upwards.
 */
#include "game/ui/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace inkblade {

namespace {

// The object must have a RectTransform, which Candidates checks before calling. Corners are sorted
// again because a flip or half turn swaps them.
engine::Rect CanvasRect(const engine::GameObject& o) {
  auto* rt = o.GetComponent<engine::RectTransform>();
  const engine::Rect r = rt->rect();
  const engine::Affine2D to = rt->LocalToCanvas();
  const engine::Vector2 a = to.Apply(r.min), b = to.Apply(r.max);
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

}  // namespace

engine::GameObject& MenuFocus::Layer() const {
  // Order matters: the first active entry wins and hides the buttons of those after it. With none
  // active, the search covers this object's own children.
  for (const auto& l : layers)
    if (l && l->activeInHierarchy()) return *l;
  return const_cast<engine::GameObject&>(gameObject());
}

std::vector<engine::Button*> MenuFocus::Candidates() const {
  std::vector<engine::Button*> all, out;
  Layer().GetComponentsInChildren(all);
  const auto* canvas = gameObject().GetComponent<engine::Canvas>();
  const engine::Vector2 size = canvas ? canvas->size() : engine::Vector2{1920, 1080};
  for (engine::Button* b : all) {
    if (!b->IsInteractable() || !b->gameObject().GetComponent<engine::RectTransform>()) continue;
    const engine::Vector2 c = CanvasRect(b->gameObject()).center();
    if (c.x < 0 || c.y < 0 || c.x > size.x || c.y > size.y) continue;  // a page of the map out of view
    out.push_back(b);
  }
  return out;
}

void MenuFocus::Move(int x, int y) {
  const std::vector<engine::Button*> buttons = Candidates();
  if (buttons.empty()) return;
  engine::Button* now = focused_.Get();
  // Focus that is gone, or no longer among the candidates, starts over, and this key press only
  // places it.
  if (!now || std::find(buttons.begin(), buttons.end(), now) == buttons.end()) {
    // First the button nearest the top-left: where a reader starts.
    float best = std::numeric_limits<float>::max();
    for (engine::Button* b : buttons) {
      const engine::Vector2 c = CanvasRect(b->gameObject()).center();
      // Height counts double: a button at (100, 900) scores -1700 and beats one at (900, 1000)
      // with -1100.
      const float score = c.x - 2 * c.y;
      if (score < best) best = score, focused_ = b;
    }
    return;
  }
  const engine::Vector2 from = CanvasRect(now->gameObject()).center();
  const engine::Vector2 dir{static_cast<float>(x), static_cast<float>(y)};
  engine::Button* pick = nullptr;
  float best = std::numeric_limits<float>::max();
  for (engine::Button* b : buttons) {
    if (b == now) continue;
    const engine::Vector2 d = CanvasRect(b->gameObject()).center() - from;
    const float along = d.x * dir.x + d.y * dir.y;
    const float across = std::fabs(d.x * dir.y - d.y * dir.x);
    // The lower limit of 1 also drops buttons behind or at the same spot.
    if (along < 1 || across > along) continue;  // not within 45 degrees of that way
    // Moving right, a button 300 along and 100 aside scores 500, so one 450 straight ahead wins.
    const float score = along + 2 * across;     // straight ahead beats a little nearer but aside
    if (score < best) best = score, pick = b;
  }
  if (pick) focused_ = pick;
}

void MenuFocus::OnUpdate() {
  auto* input = app().GetSubsystem<engine::Input>();
  if (input) {
    using engine::Key;
    if (input->GetKeyDown(Key::Left)) Move(-1, 0);
    if (input->GetKeyDown(Key::Right)) Move(1, 0);
    if (input->GetKeyDown(Key::Up)) Move(0, 1);
    if (input->GetKeyDown(Key::Down)) Move(0, -1);
    // Checked again at the click, since the button may have been disabled after it took focus.
    if (input->GetKeyDown(Key::Enter) && focused_ && focused_->IsInteractable()) focused_->Click();
  }
  // Runs after the keys, so the ring follows a move, or hides when a click disables the button, in
  // the same frame.
  LateUpdateRing();
}

void MenuFocus::LateUpdateRing() {
  if (!ring) return;
  engine::Button* b = focused_.Get();
  const bool show = b && b->IsInteractable();
  ring->gameObject().SetActive(show);
  if (!show) return;
  const engine::Rect r = CanvasRect(b->gameObject());
  auto* rt = ring->gameObject().GetComponent<engine::RectTransform>();
  // With both anchors on one corner, sizeDelta is the ring's full size and its position counts
  // from that corner. The extra 28 leaves a margin of 14 on each side.
  rt->SetAnchors({0, 0}, {0, 0});
  rt->pivot = {0.5f, 0.5f};
  rt->SetAnchoredPosition(r.center());
  rt->sizeDelta = r.max - r.min + engine::Vector2{28, 28};
}

}  // namespace inkblade
