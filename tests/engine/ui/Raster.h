/*
 * Paints draw lists into an in-memory picture and writes it out as a PNG without compression. Draw
 * walks the commands in list order, passing text to DrawTextBox and indexed geometry to Triangle;
 * both end in Blend, which clips and mixes into the shared px_ buffer. Pixels accumulate, so
 * several lists can be layered before SavePng, which only reads the buffer. Rows are stored bottom
 * first to match y-up positions and are flipped on saving.
 */
#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine::test {

// A small software rasterizer for draw lists, so UI tests can save a picture to look at without
// the render system. Text items show as translucent boxes of about the label's extent.
class Raster {
 public:
  Raster(int w, int h, Color clear) : w_(w), h_(h), px_(static_cast<size_t>(w * h), clear) {}

  void Draw(const DrawList& list) {
    for (const DrawCommand& c : list.commands()) {
      // For text, first is an index into texts(); otherwise it is an offset into indices(), which
      // in turn pick the vertices.
      if (c.kind == DrawCommand::Kind::Text) {
        DrawTextBox(list.texts()[c.first]);
        continue;
      }
      for (std::uint32_t i = c.first; i < c.first + c.count; i += 3)
        Triangle(list.vertices()[list.indices()[i]], list.vertices()[list.indices()[i + 1]], list.vertices()[list.indices()[i + 2]]);
    }
  }

  void SavePng(const std::string& path) const {
    std::vector<std::uint8_t> raw;
    for (int y = h_ - 1; y >= 0; --y) {  // PNG rows go top-down; ours are y-up
      raw.push_back(0);
      for (int x = 0; x < w_; ++x) {
        const Color& c = px_[static_cast<size_t>(y * w_ + x)];
        // Clamping before scaling keeps the value within a byte, and the added half rounds to
        // nearest: 0.5 becomes 127.5 + 0.5, stored as 128. Alpha is not written.
        for (float v : {c.r, c.g, c.b}) raw.push_back(static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f));
      }
    }
    std::vector<std::uint8_t> z{0x78, 0x01};
    // A stored deflate block has a 16-bit length, so the rows are cut at 65535 bytes: a 1280x720
    // picture gives 720 * (1 + 3840) = 2765520 bytes in 43 blocks. The off == 0 test still emits a
    // final block when there are no rows.
    for (size_t off = 0; off < raw.size() || off == 0; off += 65535) {
      size_t n = std::min<size_t>(65535, raw.size() - off);
      bool last = off + n >= raw.size();
      z.insert(z.end(), {static_cast<std::uint8_t>(last), static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                         static_cast<std::uint8_t>(~n), static_cast<std::uint8_t>(~n >> 8)});
      z.insert(z.end(), raw.begin() + static_cast<long>(off), raw.begin() + static_cast<long>(off + n));
      if (last) break;
    }
    std::uint32_t a = 1, b = 0;
    // Adler-32 of the uncompressed bytes; b must add the a just updated, so the two statements
    // cannot be swapped.
    for (std::uint8_t v : raw) { a = (a + v) % 65521; b = (b + a) % 65521; }
    Be32(z, (b << 16) | a);
    std::vector<std::uint8_t> ihdr;
    Be32(ihdr, static_cast<std::uint32_t>(w_));
    Be32(ihdr, static_cast<std::uint32_t>(h_));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<long>(png.size()));
  }

 private:
  static void Be32(std::vector<std::uint8_t>& o, std::uint32_t v) {
    o.insert(o.end(), {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
  }
  static void Chunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
    // The length counts the data alone, while the CRC below also covers the four type bytes.
    Be32(png, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    std::uint32_t crc = 0xffffffffu;
    for (std::uint8_t v : body) {
      crc ^= v;
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    png.insert(png.end(), body.begin(), body.end());
    Be32(png, crc ^ 0xffffffffu);
  }
  void Blend(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    Color& d = px_[static_cast<size_t>(y * w_ + x)];
    // Mixes by the incoming alpha and leaves the pixel opaque: white at alpha 0.25 over black
    // gives 0.25 grey.
    d = {d.r + (c.r - d.r) * c.a, d.g + (c.g - d.g) * c.a, d.b + (c.b - d.b) * c.a, 1};
  }
  void Triangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    auto edge = [](Vector2 p, Vector2 q, Vector2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
    float area = edge(a.position, b.position, c.position);
    if (std::fabs(area) < 1e-9f) return;
    int x0 = static_cast<int>(std::floor(std::min({a.position.x, b.position.x, c.position.x})));
    int x1 = static_cast<int>(std::ceil(std::max({a.position.x, b.position.x, c.position.x})));
    int y0 = static_cast<int>(std::floor(std::min({a.position.y, b.position.y, c.position.y})));
    int y1 = static_cast<int>(std::ceil(std::max({a.position.y, b.position.y, c.position.y})));
    for (int y = std::max(0, y0); y <= std::min(h_ - 1, y1); ++y)
      for (int x = std::max(0, x0); x <= std::min(w_ - 1, x1); ++x) {
        Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        // Each edge value is twice a signed area, so dividing by the whole triangle's makes the
        // weights positive inside for either winding. Sampling is at the pixel centre, and w0, w1
        // and w2 belong to a, b and c in that order.
        float w0 = edge(b.position, c.position, p) / area, w1 = edge(c.position, a.position, p) / area, w2 = 1 - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        Blend(x, y, {a.color.r * w0 + b.color.r * w1 + c.color.r * w2, a.color.g * w0 + b.color.g * w1 + c.color.g * w2,
                     a.color.b * w0 + b.color.b * w1 + c.color.b * w2, a.color.a * w0 + b.color.a * w1 + c.color.a * w2});
      }
  }
  void DrawTextBox(const TextItem& t) {
    float s = t.size * t.transform.UniformScale();
    // Each character counts as 0.55 of the scaled size: three at size 40 and scale 1 give 66
    // pixels, so a centred label starts 33 left of its anchor.
    float width = s * 0.55f * static_cast<float>(t.text.size());
    Vector2 at{t.transform.tx, t.transform.ty};
    float left = t.align == TextAlign::Left ? at.x : t.align == TextAlign::Right ? at.x - width : at.x - width / 2;
    Color c = t.color;
    c.a *= 0.6f;
    // The box is striped in character-wide columns, counted from the picture's left edge rather
    // than the label's.
    for (int y = static_cast<int>(at.y - s * 0.35f); y < static_cast<int>(at.y + s * 0.35f); ++y)
      for (int x = static_cast<int>(left); x < static_cast<int>(left + width); ++x)
        if ((x / std::max(1, static_cast<int>(s * 0.55f))) % 2 == 0) Blend(x, y, c);
  }

  int w_, h_;
  std::vector<Color> px_;
};

}  // namespace engine::test
