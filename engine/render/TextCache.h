#pragma once
// Internal to the render system: SDL types appear only as forward declarations, but for the
// font, whose struct tag changed between SDL_ttf releases (_TTF_Font before 2.22, TTF_Font since).
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// A label rendered once in white (tinted at draw time by vertex colour), so changing a
// label's colour or alpha never re-renders it.
struct LabelTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // pixels, including the outline
  int outline = 0;            // pixels of outline around the glyphs
  std::uint64_t lastUsed = 0;
};

class TextCache {
 public:
  // Fonts open on first use; labels need a renderer (SetRenderer), measuring does not.
  explicit TextCache(const std::string& fontPath, SDL_Renderer* renderer = nullptr);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // A different renderer drops every label: textures belong to the renderer that made them.
  void SetRenderer(SDL_Renderer* renderer);
  bool hasFont() { return Base() != nullptr; }
  const std::string& fontPath() const { return fontPath_; }

  // The label at a line height of pixelHeight pixels (outlinePx > 0 gives the outline
  // only, to draw under the fill). Null when there is no font or the text renders empty.
  const LabelTexture* Get(std::string_view text, int pixelHeight, int outlinePx);

  // Width of a line of text whose line height is `size`, in the same units.
  float MeasureWidth(std::string_view text, float size);

  // Drops labels that have not been drawn for a while (score counters make a new one often).
  void EndFrame();
  size_t labelCount() const { return labels_.size(); }

 private:
  TTF_Font* Base();  // the reference font, opened on first use
  void DropLabels();
  TTF_Font* FontFor(int pixelHeight, int outlinePx);

  SDL_Renderer* renderer_;
  std::string fontPath_;
  TTF_Font* base_ = nullptr;  // reference size for measuring
  float heightPerPoint_ = 1.2f;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;  // (point size, outline) -> font
  std::unordered_map<std::string, LabelTexture> labels_;
  std::string key_;
  std::uint64_t frame_ = 0;
  bool ttfStarted_ = false;
  bool baseTried_ = false;
};

}  // namespace engine
