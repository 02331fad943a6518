/*
 * Draws icons from a few filled shapes and strokes, without any image file. DrawIcon builds a Pen
 * from the box and colour and dispatches on the Icon value; the helpers give Pen coordinates in
 * the unit box, and it scales them, widths included, before passing them to the DrawList. Later
 * calls paint over earlier ones, so details and holes are darker or lighter shapes laid on top,
 * and the order of calls inside an icon matters.
 */
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

// Draws in a unit box (-0.5..0.5 both ways) mapped onto the icon's square.
struct Pen {
  DrawList& list;
  Vector2 c;
  float s;
  Color col;

  // With c = (100, 100) and s = 40, P(0.5, -0.5) is (120, 80).
  Vector2 P(float x, float y) const { return {c.x + x * s, c.y + y * s}; }
  Color Dark(float k = 0.45f) const { return Shade(col, -k); }
  Color Light(float k = 0.45f) const { return Shade(col, k); }
  void Line(float x0, float y0, float x1, float y1, float w, Color k) const {
    list.StrokeLine(P(x0, y0), P(x1, y1), w * s, k);
  }
  void Line(float x0, float y0, float x1, float y1, float w) const { Line(x0, y0, x1, y1, w, col); }
  void Circle(float x, float y, float r, Color k) const { list.FillCircle(P(x, y), r * s, k); }
  void Ellipse(float x, float y, float rx, float ry, Color k) const { list.FillEllipse(P(x, y), {rx * s, ry * s}, k); }
  void Arc(float x, float y, float inner, float outer, float a0, float sweep, Color k) const {
    list.FillArc(P(x, y), inner * s, outer * s, a0, sweep, k);
  }
  void Box(float x0, float y0, float x1, float y1, float r, Color k) const {
    list.FillRoundedRect(P(x0, y0), P(x1, y1), r * s, k);
  }
  void Poly(std::initializer_list<Vector2> pts, Color k) const {
    std::vector<Vector2> v;
    for (Vector2 p : pts) v.push_back(P(p.x, p.y));
    list.FillPolygon(v, k);
  }
  // A filled polygon with softened corners: the fill plus a round-jointed stroke around it.
  void SoftPoly(std::initializer_list<Vector2> pts, float round, Color k) const {
    std::vector<Vector2> v;
    for (Vector2 p : pts) v.push_back(P(p.x, p.y));
    list.FillPolygon(v, k);
    list.StrokePolyline(v, round * s, k, true);
  }
};

void Star(const Pen& p, float x, float y, float outer, float inner, Color k) {
  std::vector<Vector2> v;
  for (int i = 0; i < 10; ++i) {
    // Starts at the top and goes counter-clockwise in 36 degree steps: i = 0 is the outer tip at
    // 90 degrees, i = 1 the notch at 126.
    float a = (90 + 36.0f * static_cast<float>(i)) * math::Deg2Rad;
    float r = (i % 2 == 0) ? outer : inner;
    v.push_back(p.P(x + r * std::cos(a), y + r * std::sin(a)));
  }
  // The notches make the outline concave, so this takes FillPolygon rather than FillConvex.
  p.list.FillPolygon(v, k);
  p.list.StrokePolyline(v, 0.035f * p.s, k, true);
}

void Note(const Pen& p, Color k) {
  p.Ellipse(-0.2f, -0.24f, 0.13f, 0.1f, k);
  p.Ellipse(0.24f, -0.16f, 0.13f, 0.1f, k);
  p.Line(-0.085f, -0.22f, -0.085f, 0.3f, 0.07f, k);
  p.Line(0.355f, -0.14f, 0.355f, 0.38f, 0.07f, k);
  // The beam runs from x = -0.12 to 0.39, the outer edges of the two stems (0.355 + 0.07 / 2 =
  // 0.39).
  p.SoftPoly({{-0.12f, 0.24f}, {0.39f, 0.34f}, {0.39f, 0.44f}, {-0.12f, 0.34f}}, 0.03f, k);
}

// Stays left of about x = 0.04, leaving room for the sound arcs or the cross that DrawIcon adds.
void SpeakerBody(const Pen& p) {
  p.Box(-0.42f, -0.13f, -0.2f, 0.13f, 0.03f, p.col);
  p.SoftPoly({{-0.26f, -0.13f}, {0.02f, -0.36f}, {0.02f, 0.36f}, {-0.26f, 0.13f}}, 0.04f, p.col);
}

void Slash(const Pen& p) {
  // The wider dark line goes first and leaves a rim of (0.14 - 0.08) / 2 = 0.03 on both sides,
  // which separates the slash from a note of the same colour.
  p.Line(-0.36f, -0.36f, 0.36f, 0.36f, 0.14f, p.Dark(0.6f));
  p.Line(-0.36f, -0.36f, 0.36f, 0.36f, 0.08f, p.col);
}

void Chevron(const Pen& p, float dir) {
  p.Line(0.14f * dir, 0, -0.12f * dir, 0.3f, 0.15f);
  p.Line(0.14f * dir, 0, -0.12f * dir, -0.3f, 0.15f);
}

void Gear(const Pen& p) {
  for (int i = 0; i < 8; ++i) {
    float a = 22.5f + 45.0f * static_cast<float>(i);
    float ca = std::cos(a * math::Deg2Rad), sa = std::sin(a * math::Deg2Rad);
    // Teeth start at 0.22, inside the hub of radius 0.3 drawn next, so no gap shows at their
    // roots.
    p.Line(ca * 0.22f, sa * 0.22f, ca * 0.38f, sa * 0.38f, 0.16f);
  }
  p.Circle(0, 0, 0.3f, p.col);
  p.Circle(0, 0, 0.12f, p.Dark(0.55f));
}

void Coin(const Pen& p) {
  // The face sits 0.02 higher than this disc, so the dark rim is 0.06 thick at the bottom and 0.02
  // at the top.
  p.Circle(0, 0, 0.46f, p.Dark(0.3f));
  p.Circle(0, 0.02f, 0.42f, p.col);
  p.Arc(0, 0.02f, 0.3f, 0.34f, 0, 360, p.Dark(0.18f));
  p.Box(-0.07f, -0.18f, 0.07f, 0.22f, 0.05f, p.Dark(0.22f));
  p.Arc(0, 0.02f, 0.34f, 0.4f, 100, 70, p.Light(0.55f));
}

void Heart(const Pen& p) {
  p.Circle(-0.2f, 0.12f, 0.22f, p.col);
  p.Circle(0.2f, 0.12f, 0.22f, p.col);
  // The side corners lie on the rims of the discs, about 0.22 from their centres, so the slanted
  // edges start without a step.
  p.Poly({{-0.405f, 0.04f}, {0, -0.4f}, {0.405f, 0.04f}, {0, 0.12f}}, p.col);
  p.Circle(-0.24f, 0.18f, 0.07f, p.Light(0.6f));
}

void Sword(const Pen& p) {
  p.list.StrokeLineTapered(p.P(-0.16f, -0.16f), p.P(0.42f, 0.42f), 0.2f * p.s, 0.07f * p.s, p.col);
  p.Line(-0.06f, 0.02f, 0.34f, 0.4f, 0.035f, p.Dark(0.18f));
  // The guard crosses the blade at a right angle near its wide end.
  p.Line(-0.32f, 0.04f, 0.04f, -0.32f, 0.13f, p.col);
  p.Line(-0.18f, -0.18f, -0.36f, -0.36f, 0.11f, p.Dark(0.3f));
  p.Circle(-0.39f, -0.39f, 0.08f, p.col);
}

void Crossbow(const Pen& p) {
  // Seen from above, loaded and pointing up: bow across the top, stock down the middle.
  std::vector<Vector2> bow;
  for (int i = 0; i <= 16; ++i) {
    float a = (28 + 124.0f * static_cast<float>(i) / 16) * math::Deg2Rad;
    // 17 points on an arc of radius 0.5 about (0, -0.3): the tips are near x = 0.44 and -0.44 at y
    // = -0.07, and the middle reaches y = 0.2.
    bow.push_back(p.P(0.5f * std::cos(a), -0.3f + 0.5f * std::sin(a)));
  }
  p.Line(0, 0.34f, 0, -0.44f, 0.13f, p.Dark(0.25f));
  p.list.StrokeLine(bow.front(), p.P(0, -0.14f), 0.03f * p.s, p.col);
  p.list.StrokeLine(bow.back(), p.P(0, -0.14f), 0.03f * p.s, p.col);
  p.list.StrokePolyline(bow, 0.1f * p.s, p.col, false);
  p.Line(0, -0.14f, 0, 0.3f, 0.05f, p.col);
  p.SoftPoly({{-0.09f, 0.3f}, {0.09f, 0.3f}, {0, 0.46f}}, 0.03f, p.col);
}

void Lock(const Pen& p) {
  p.Arc(0, 0.08f, 0.15f, 0.25f, 0, 180, p.col);
  // The legs are centred on the arc's middle radius, (0.15 + 0.25) / 2 = 0.2, and are as wide as
  // the arc; their lower ends vanish behind the body.
  p.Line(-0.2f, 0.08f, -0.2f, -0.02f, 0.1f);
  p.Line(0.2f, 0.08f, 0.2f, -0.02f, 0.1f);
  p.Box(-0.32f, -0.42f, 0.32f, 0.06f, 0.08f, p.col);
  p.Circle(0, -0.14f, 0.07f, p.Dark(0.55f));
  p.Line(0, -0.16f, 0, -0.3f, 0.07f, p.Dark(0.55f));
}

void AdVideo(const Pen& p) {
  p.Box(-0.44f, -0.28f, 0.2f, 0.28f, 0.08f, p.col);
  p.SoftPoly({{0.2f, -0.04f}, {0.44f, -0.2f}, {0.44f, 0.2f}, {0.2f, 0.04f}}, 0.05f, p.col);
  p.SoftPoly({{-0.2f, -0.14f}, {0.02f, 0}, {-0.2f, 0.14f}}, 0.04f, p.Dark(0.55f));
}

void Home(const Pen& p) {
  p.SoftPoly({{-0.44f, 0.02f}, {0, 0.42f}, {0.44f, 0.02f}}, 0.06f, p.col);
  p.Box(-0.3f, -0.4f, 0.3f, 0.08f, 0.04f, p.col);
  p.Box(-0.09f, -0.4f, 0.09f, -0.1f, 0.03f, p.Dark(0.55f));
}

void Retry(const Pen& p) {
  // Runs counter-clockwise from 120 to 390 degrees, that is 30, which leaves a 90 degree gap; the
  // arrowhead below sits at that end, on the middle radius 0.3.
  p.Arc(0, 0, 0.24f, 0.36f, 120, 270, p.col);
  float a = 30 * math::Deg2Rad;
  Vector2 e{0.3f * std::cos(a), 0.3f * std::sin(a)};
  p.SoftPoly({{e.x - 0.04f, e.y + 0.2f}, {e.x + 0.2f, e.y - 0.04f}, {e.x - 0.18f, e.y - 0.12f}}, 0.04f, p.col);
}

void Map(const Pen& p) {
  // Neighbouring panels share their edges at x = -0.14 and 0.14, so the folds meet without a gap.
  p.Poly({{-0.42f, -0.3f}, {-0.14f, -0.4f}, {-0.14f, 0.3f}, {-0.42f, 0.4f}}, p.col);
  p.Poly({{-0.14f, -0.4f}, {0.14f, -0.3f}, {0.14f, 0.4f}, {-0.14f, 0.3f}}, p.Dark(0.2f));
  p.Poly({{0.14f, -0.3f}, {0.42f, -0.4f}, {0.42f, 0.3f}, {0.14f, 0.4f}}, p.col);
  // The marker has a fixed colour and takes only the alpha from the icon.
  p.Circle(0.02f, 0.06f, 0.08f, Color::Rgb(0xff4d5e, p.col.a));
}

void Shop(const Pen& p) {
  p.Arc(0, 0.14f, 0.12f, 0.19f, 0, 180, p.col);
  p.SoftPoly({{-0.34f, 0.14f}, {0.34f, 0.14f}, {0.3f, -0.42f}, {-0.3f, -0.42f}}, 0.05f, p.col);
  p.Circle(0, -0.12f, 0.06f, p.Dark(0.5f));
}

}  // namespace

void DrawIcon(DrawList& list, Icon icon, const Rect& box, Color color) {
  // The shorter side sets the scale, so a 100 x 40 box draws a centred 40 x 40 icon.
  Pen p{list, box.center(), std::min(box.width(), box.height()), color};
  switch (icon) {
    case Icon::None:
      return;
    case Icon::Play:
      return p.SoftPoly({{-0.26f, -0.36f}, {0.38f, 0}, {-0.26f, 0.36f}}, 0.1f, color);
    case Icon::Pause:
      p.Box(-0.3f, -0.36f, -0.08f, 0.36f, 0.05f, color);
      return p.Box(0.08f, -0.36f, 0.3f, 0.36f, 0.05f, color);
    case Icon::Home:
      return Home(p);
    case Icon::Retry:
      return Retry(p);
    case Icon::Next:
      p.Line(-0.36f, 0, 0.12f, 0, 0.16f);
      return p.SoftPoly({{0.04f, -0.3f}, {0.4f, 0}, {0.04f, 0.3f}}, 0.06f, color);
    case Icon::Coin:
      return Coin(p);
    case Icon::Heart:
      return Heart(p);
    case Icon::Sword:
      return Sword(p);
    case Icon::Crossbow:
      return Crossbow(p);
    case Icon::Dash:
      return p.SoftPoly(
          {{0.12f, 0.44f}, {-0.28f, -0.04f}, {-0.02f, -0.04f}, {-0.14f, -0.44f}, {0.3f, 0.08f}, {0.04f, 0.08f}}, 0.04f,
          color);
    case Icon::Jump:
      p.SoftPoly({{-0.3f, 0.02f}, {0, 0.38f}, {0.3f, 0.02f}}, 0.06f, color);
      p.Line(0, 0.08f, 0, -0.22f, 0.16f);
      return p.Line(-0.32f, -0.4f, 0.32f, -0.4f, 0.08f);
    case Icon::Music:
      return Note(p, color);
    case Icon::MusicOff:
      Note(p, color);
      return Slash(p);
    case Icon::Speaker:
      SpeakerBody(p);
      // Both arcs share the centre (0.02, 0) and span -45 to 45 degrees, so they open to the
      // right.
      p.Arc(0.02f, 0, 0.14f, 0.2f, -45, 90, color);
      return p.Arc(0.02f, 0, 0.28f, 0.34f, -45, 90, color);
    case Icon::SpeakerOff:
      SpeakerBody(p);
      p.Line(0.16f, -0.12f, 0.4f, 0.12f, 0.07f);
      return p.Line(0.16f, 0.12f, 0.4f, -0.12f, 0.07f);
    case Icon::Lock:
      return Lock(p);
    case Icon::Star:
      return Star(p, 0, -0.02f, 0.48f, 0.21f, color);
    case Icon::AdVideo:
      return AdVideo(p);
    case Icon::Gear:
      return Gear(p);
    case Icon::Close:
      p.Line(-0.28f, -0.28f, 0.28f, 0.28f, 0.16f);
      return p.Line(-0.28f, 0.28f, 0.28f, -0.28f, 0.16f);
    case Icon::ArrowLeft:
      return Chevron(p, -1);
    case Icon::ArrowRight:
      return Chevron(p, 1);
    case Icon::Flag:
      p.Line(-0.28f, -0.42f, -0.28f, 0.4f, 0.07f, p.Dark(0.3f));
      return p.SoftPoly({{-0.26f, 0.4f}, {0.36f, 0.24f}, {-0.26f, 0.04f}}, 0.04f, color);
    case Icon::Check:
      // Both strokes meet at (-0.08, -0.24), which forms the corner of the tick.
      p.Line(-0.3f, 0, -0.08f, -0.24f, 0.15f);
      return p.Line(-0.08f, -0.24f, 0.32f, 0.26f, 0.15f);
    case Icon::Plus:
      p.Line(-0.3f, 0, 0.3f, 0, 0.16f);
      return p.Line(0, -0.3f, 0, 0.3f, 0.16f);
    case Icon::Info:
      p.Circle(0, 0.27f, 0.09f, color);
      return p.Line(0, 0.06f, 0, -0.34f, 0.16f);
    case Icon::Shop:
      return Shop(p);
    case Icon::Map:
      return Map(p);
  }
}

}  // namespace engine
