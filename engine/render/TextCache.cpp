/*
 * Renders lines of text through SDL_ttf into textures and keeps them, so a label shown frame after
 * frame is rasterised once. Get looks a label up by text, height and outline, and on a miss
 * renders it with a font from FontFor. MeasureWidth needs no texture and works from one reference
 * font. EndFrame advances the clock that dates each use and drops idle labels, so a pointer from
 * Get may not outlive it or a change of renderer.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kReferencePoints = 64;
constexpr int kMaxPixelHeight = 384;  // bigger labels are scaled up from this
constexpr size_t kKeepLabels = 256;   // below this nothing is evicted
constexpr std::uint64_t kIdleFrames = 90;
}  // namespace

TextCache::TextCache(const std::string& fontPath, SDL_Renderer* renderer) : renderer_(renderer), fontPath_(fontPath) {
  // If SDL_ttf already runs, ttfStarted_ is not set here, and the destructor leaves TTF_Quit to
  // whoever started it.
  if (TTF_WasInit()) return;
  if (TTF_Init() != 0) {
    LogError(std::string("Text is off: ") + TTF_GetError());
    // An empty path makes Base return null, which turns Get off and puts MeasureWidth on its
    // estimate.
    fontPath_.clear();
    return;
  }
  ttfStarted_ = true;
}

TTF_Font* TextCache::Base() {
  if (baseTried_) return base_;
  // Set before the attempt, so a font that fails to open is tried and logged once, not for every
  // label.
  baseTried_ = true;
  if (fontPath_.empty()) return nullptr;
  base_ = TTF_OpenFont(fontPath_.c_str(), kReferencePoints);
  if (!base_) {
    LogError("Cannot open the font " + fontPath_ + ": " + TTF_GetError());
    return nullptr;
  }
  // FontFor divides by this, so Base must have succeeded first. A height of 80 at 64 points gives
  // 1.25, and a 50-pixel label then asks for 40 points.
  heightPerPoint_ = static_cast<float>(TTF_FontHeight(base_)) / kReferencePoints;
  return base_;
}

void TextCache::SetRenderer(SDL_Renderer* renderer) {
  if (renderer == renderer_) return;
  // Textures belong to the renderer that made them, so call this while the old renderer still
  // exists.
  DropLabels();
  renderer_ = renderer;
}

void TextCache::DropLabels() {
  for (auto& [key, label] : labels_)
    if (label.texture) SDL_DestroyTexture(label.texture);
  labels_.clear();
}

TextCache::~TextCache() {
  DropLabels();
  // Fonts must be closed while SDL_ttf is still running, so TTF_Quit comes last.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (base_) TTF_CloseFont(base_);
  if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextCache::FontFor(int pixelHeight, int outlinePx) {
  int points = std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelHeight) / heightPerPoint_)));
  // The outline is a setting of the font object, so each pair of size and outline has its own
  // font.
  auto key = std::make_pair(points, outlinePx);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), points);
  if (!f) return nullptr;
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  if (outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
  fonts_.emplace(key, f);
  return f;
}

const LabelTexture* TextCache::Get(std::string_view text, int pixelHeight, int outlinePx) {
  if (text.empty() || !renderer_ || !Base()) return nullptr;
  // Clamped before the key is built, so heights 400 and 900 share one 384-pixel texture.
  pixelHeight = std::clamp(pixelHeight, 4, kMaxPixelHeight);
  key_.assign(text);
  // The separator keeps digits in the text apart from the height: "A1" at 20 and "A" at 120 would
  // otherwise share a key.
  key_ += '\x1f';
  key_ += std::to_string(pixelHeight);
  key_ += '/';
  key_ += std::to_string(outlinePx);
  if (auto it = labels_.find(key_); it != labels_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
  }
  LabelTexture label;
  label.lastUsed = frame_;
  label.outline = outlinePx;
  if (TTF_Font* font = FontFor(pixelHeight, outlinePx)) {
    std::string utf8(text);
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255})) {
      label.texture = SDL_CreateTextureFromSurface(renderer_, s);
      label.width = s->w;
      label.height = s->h;
      SDL_FreeSurface(s);
      if (label.texture) {
        SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(label.texture, SDL_ScaleModeLinear);
      }
    }
  }
  // A failed render is stored too, with a null texture, so later calls return null without trying
  // again until the entry is dropped.
  auto [it, inserted] = labels_.emplace(key_, label);
  return it->second.texture ? &it->second : nullptr;
}

float TextCache::MeasureWidth(std::string_view text, float size) {
  if (text.empty()) return 0;
  // Without a font, each byte counts as 0.55 of the line height: 10 bytes at size 20 give 110.
  if (!Base()) return 0.55f * size * static_cast<float>(text.size());
  int w = 0, h = 0;
  std::string utf8(text);
  if (TTF_SizeUTF8(base_, utf8.c_str(), &w, &h) != 0 || h <= 0) return 0;
  return size * static_cast<float>(w) / static_cast<float>(TTF_FontHeight(base_));
}

void TextCache::EndFrame() {
  ++frame_;
  if (labels_.size() <= kKeepLabels) return;
  for (auto it = labels_.begin(); it != labels_.end();) {
    // A label last used in frame 10 goes when frame_ reaches 101. Labels in recent use stay, even
    // if that leaves more than kKeepLabels.
    if (frame_ - it->second.lastUsed > kIdleFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = labels_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
