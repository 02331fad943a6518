/*
 * Splits the string into lines, places them as one block by the vertical alignment, and emits each
 * line as shadow, then outline, then face, so that later copies cover earlier ones.
 */
#include "engine/ui/Text.h"

#include <string_view>
#include <vector>

namespace engine {

void Text::DrawGraphic(DrawList& list, const Rect& rect) {
  if (text.empty() || color.a <= 0) return;
  std::vector<std::string_view> lines;
  std::string_view rest = text;
  // The views point into `text`, so they hold only while it is unchanged. Blank lines, a trailing
  // one included, are kept and take up height.
  for (size_t nl; (nl = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(nl + 1))
    lines.push_back(rest.substr(0, nl));
  lines.push_back(rest);

  float step = fontSize * lineSpacing;
  // The last line adds no spacing: three lines at size 48 and spacing 1.1 make 48 + 2 * 52.8 =
  // 153.6.
  float block = fontSize + step * static_cast<float>(lines.size() - 1);
  float top = verticalAlignment == VerticalAlign::Top      ? rect.max.y
              : verticalAlignment == VerticalAlign::Bottom ? rect.min.y + block
                                                           : rect.center().y + block * 0.5f;
  float x = alignment == TextAlign::Left ? rect.min.x : alignment == TextAlign::Right ? rect.max.x : rect.center().x;

  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    Vector2 at{x, top - fontSize * 0.5f - step * static_cast<float>(i)};
    if (shadowColor.a > 0) list.Text(lines[i], at + shadowOffset, fontSize, shadowColor, alignment);
    if (outlineWidth > 0 && outlineColor.a > 0) {
      // 0.7071 is about 1/sqrt(2), which keeps the diagonal copies as far out as the straight
      // ones.
      const float d = outlineWidth, k = outlineWidth * 0.7071f;
      const Vector2 offsets[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {k, k}, {-k, k}, {k, -k}, {-k, -k}};
      for (Vector2 o : offsets) list.Text(lines[i], at + o, fontSize, outlineColor, alignment);
    }
    list.Text(lines[i], at, fontSize, color, alignment);
  }
}

}  // namespace engine
