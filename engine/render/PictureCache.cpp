/*
 * Keeps static pictures as textures cut into square chunks of pixels, so that a steady view copies
 * a few textures instead of rasterising the triangles again. A frame runs BeginFrame, which drops
 * stale textures, then Prepare for a picture, which makes the chunks in view that are missing,
 * then Draw, which copies them to the output. Prepare and Draw find the chunks through the same
 * InView, so they need the same offset, map and size. Where a chunk is missing or caching is off,
 * Draw rasterises the picture's triangles directly. The vertex, colour, index and pixel buffers
 * are members reused from call to call.
 */
#include "engine/render/PictureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SoftRaster.h"
#include "engine/render/StaticMesh.h"

namespace engine {

namespace {

constexpr long kChunkKeepFrames = 180;  // a chunk out of view this long gives its texture back

// Both halves go through uint32_t so that a negative j does not sign-extend over i: Key(0, -1) is
// 0x00000000FFFFFFFF, where a direct widening would give the same key as (-1, -1).
std::uint64_t Key(int i, int j) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(i)) << 32) | static_cast<std::uint32_t>(j);
}

// The texture holds colour already multiplied by coverage (blending into a clear target does
// that); SDL's blend wants it straight.
void Unpremultiply(std::uint32_t& px) {
  // Alpha must not be 0, as it is the divisor; Upload skips clear pixels first. A channel stored
  // as 64 under alpha 128 becomes (64 * 255 + 64) / 128 = 128. The cap at 255 catches a channel
  // that rounding left above its alpha.
  const std::uint32_t a = px >> 24;
  auto channel = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
  px = (a << 24) | (channel((px >> 16) & 0xff) << 16) | (channel((px >> 8) & 0xff) << 8) | channel(px & 0xff);
}

}  // namespace

SDL_Color ToSdlColor(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(math::Clamp01(v) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Returns the number of draw calls made. The count must be a multiple of 3, since triangles are
// stepped over three indices at a time.
size_t RasteriseTriangles(SDL_Renderer* renderer, SDL_Surface* output, bool software, const float* xy,
                          const SDL_Color* colors, int vertexCount, const std::uint32_t* indices, std::uint32_t count) {
  if (output) {
    SDL_RenderFlush(renderer);  // what SDL has queued lies under these triangles
    if (FillTrianglesInto(output, xy, colors, indices, count)) return 1;
  }
  auto draw = [&](const std::uint32_t* first, std::uint32_t n) {
    SDL_RenderGeometryRaw(renderer, nullptr, xy, 2 * sizeof(float), colors, sizeof(SDL_Color), nullptr, 0, vertexCount,
                          first, static_cast<int>(n), 4);
  };
  if (!software) {
    draw(indices, count);
    return 1;
  }
  // A triangle counts as opaque when its three corners do, because alpha blended between 255s
  // stays 255. Such runs can be drawn with blending off.
  auto opaque = [&](std::uint32_t t) {
    return colors[indices[t]].a == 255 && colors[indices[t + 1]].a == 255 && colors[indices[t + 2]].a == 255;
  };
  size_t calls = 0;
  // Splits the list into runs of like triangles without reordering them, so overlaps come out as
  // submitted: opaque, opaque, see-through, opaque makes three calls.
  for (std::uint32_t start = 0; start < count; ++calls) {
    const bool solid = opaque(start);
    std::uint32_t end = start + 3;
    while (end < count && opaque(end) == solid) end += 3;
    SDL_SetRenderDrawBlendMode(renderer, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    draw(indices + start, end - start);
    start = end;
  }
  // The blend mode is renderer state and outlives this call, so it ends on blending whatever the
  // last run used.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  return calls;
}

// The default ranges end before they start, so loops over an untouched grid run zero times.
struct PictureCache::Grid {
  int i0 = 0, i1 = -1, j0 = 0, j1 = -1;  // chunks in view, inclusive
  int sx = 0, sy = 0;                    // where chunk pixel (0, 0) lands on the output
};

PictureCache::PictureCache(SDL_Renderer* renderer, bool software) : renderer_(renderer), software_(software) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    // A reported limit of 0 means the renderer names none, so the chunk size stays as it is.
    if (info.max_texture_width > 0) size_ = std::min(size_, info.max_texture_width);
    if (info.max_texture_height > 0) size_ = std::min(size_, info.max_texture_height);
  }
  targets_ = SDL_RenderTargetSupported(renderer_);
  if (!targets_) LogInfo("No drawing into textures: static scenery is drawn as triangles");
}

// At the first chunk, not at start-up: a run that draws no scenery makes no target.
// Where the renderer can blend colour already multiplied by coverage, chunks stay the
// targets they were drawn into; otherwise they are drawn on a scratch target and read back.
void PictureCache::ChooseTargets() {
  // Set before anything can fail, so the choice is made once and a failure is not tried again
  // every frame.
  probed_ = true;
  if (software_) {  // SDL's texture pixels are out of reach, but a surface of our own is not
    // The surface draws straight into this buffer and does not copy it, so pixels_ must not be
    // resized while canvas_ exists.
    pixels_.resize(static_cast<size_t>(size_) * static_cast<size_t>(size_));
    canvas_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels_.data(), size_, size_, 32, size_ * 4, SDL_PIXELFORMAT_ARGB8888);
    targets_ = canvas_ != nullptr;
    return;
  }
  // Source colour is added as it stands, and the target is scaled by one minus source alpha: the
  // "over" blend for colour already multiplied by its alpha.
  premultiplied_ = static_cast<int>(
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
  scratch_ = NewTarget();
  targets_ = scratch_ != nullptr;
  // Setting the mode on a real texture is the test for support. If it works, the probe is
  // destroyed, because each chunk then gets a target of its own.
  keepTargets_ = targets_ && SDL_SetTextureBlendMode(scratch_, static_cast<SDL_BlendMode>(premultiplied_)) == 0;
  if (keepTargets_) {
    SDL_DestroyTexture(scratch_);
    scratch_ = nullptr;
  } else {
    pixels_.resize(static_cast<size_t>(size_) * static_cast<size_t>(size_));
  }
}

SDL_Texture* PictureCache::NewTarget() const {
  return SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size_, size_);
}

PictureCache::~PictureCache() {
  for (auto& [id, entry] : entries_) Free(entry);
  if (scratch_) SDL_DestroyTexture(scratch_);
  // Freed here, before the members go, because the surface points into pixels_.
  if (canvas_) SDL_FreeSurface(canvas_);
}

void PictureCache::Free(Entry& entry) {
  for (auto& [key, chunk] : entry.chunks)
    if (chunk.texture) SDL_DestroyTexture(chunk.texture);
  entry.chunks.clear();
}

size_t PictureCache::textureCount() const {
  size_t n = 0;
  for (const auto& [id, entry] : entries_)
    for (const auto& [key, chunk] : entry.chunks) n += chunk.texture != nullptr;
  return n;
}

void PictureCache::BeginFrame(float ppu) {
  ++frame_;
  // Chunks hold pixels for one scale, so a changed ppu throws out every entry below. A stored
  // value of 0 means no frame has come yet, which counts as steady.
  steady_ = ppu_ == 0 || ppu == ppu_;
  ppu_ = ppu;
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& e = it->second;
    // The drawn mark is set by Prepare, not by Draw. At frame 10 an entry prepared in frame 9
    // stays and one last prepared in frame 8 goes with all its chunks, so the longer keep time
    // below matters just for pictures still being prepared.
    if (!steady_ || e.drawn < frame_ - 1) {
      Free(e);
      it = entries_.erase(it);
      continue;
    }
    std::erase_if(e.chunks, [&](auto& kv) {
      if (kv.second.used >= frame_ - kChunkKeepFrames) return false;
      if (kv.second.texture) SDL_DestroyTexture(kv.second.texture);
      return true;
    });
    ++it;
  }
}

PictureCache::Grid PictureCache::InView(const StaticPicture& picture, Entry& entry, Vector2 offset, const PixelMap& map,
                                        int width, int height) const {
  const float ppu = map.ppu, s = static_cast<float>(size_);
  const float kx = (offset.x - map.center.x) * ppu + map.halfW, ky = map.halfH - (offset.y - map.center.y) * ppu;
  // The fraction of a pixel at the first placing is baked into the chunks, and later moves are
  // rounded to whole pixels against it. First placed at kx 12.3, the phase is 0.3 and sx is 12; at
  // kx 15.9, sx is lround(15.6) = 16, so the picture lands at 16.3. The error stays within half a
  // pixel, and chunks need no redrawing as the view scrolls.
  if (!entry.placed) {
    entry.phase = {kx - std::floor(kx), ky - std::floor(ky)};
    entry.placed = true;
  }
  Grid g;
  g.sx = static_cast<int>(std::lround(kx - entry.phase.x));
  g.sy = static_cast<int>(std::lround(ky - entry.phase.y));
  // The picture's bounds in chunk pixels, a pixel wider for the fringes, cut to the output.
  const float u0 = std::max(picture.min.x * ppu + entry.phase.x - 1, static_cast<float>(-g.sx));
  const float u1 = std::min(picture.max.x * ppu + entry.phase.x + 1, static_cast<float>(width - g.sx));
  // Picture y points up and pixel y down, so max.y gives the smallest v.
  const float v0 = std::max(-picture.max.y * ppu + entry.phase.y - 1, static_cast<float>(-g.sy));
  const float v1 = std::min(-picture.min.y * ppu + entry.phase.y + 1, static_cast<float>(height - g.sy));
  if (u0 >= u1 || v0 >= v1) return g;
  // Floor keeps chunks left of the origin apart from chunk 0, and the end is exclusive. With
  // chunks of 256, u from -10 to 300 gives chunks -1 to 1, while u1 of exactly 256 ends at chunk
  // 0.
  g.i0 = static_cast<int>(std::floor(u0 / s));
  g.i1 = static_cast<int>(std::ceil(u1 / s)) - 1;
  g.j0 = static_cast<int>(std::floor(v0 / s));
  g.j1 = static_cast<int>(std::ceil(v1 / s)) - 1;
  return g;
}

void PictureCache::Prepare(const StaticPicture& picture, Vector2 offset, const PixelMap& map, int width, int height) {
  if (!Cacheable()) return;
  if (!probed_) ChooseTargets();
  Entry& e = entries_[picture.id];
  e.drawn = frame_;
  const Grid g = InView(picture, e, offset, map, width, height);
  // RenderChunk clears targets_ when it cannot draw into a texture, which ends both loops.
  for (int i = g.i0; i <= g.i1 && targets_; ++i)
    for (int j = g.j0; j <= g.j1 && targets_; ++j) {
      // A chunk with nothing in it is stored too, without a texture, so its pieces are not
      // searched again next frame.
      auto [it, added] = e.chunks.try_emplace(Key(i, j));
      if (added) it->second = RenderChunk(picture, e, map.ppu, i, j);
      it->second.used = frame_;
    }
}

size_t PictureCache::Draw(const StaticPicture& picture, Vector2 offset, const PixelMap& map, int width, int height,
                          SDL_Surface* output) {
  auto found = Cacheable() ? entries_.find(picture.id) : entries_.end();
  if (found == entries_.end()) return DrawTriangles(picture, offset, map, width, height, output);
  Entry& e = found->second;
  const Grid g = InView(picture, e, offset, map, width, height);
  // Every chunk in view is checked before the first copy. Falling back to triangles halfway would
  // draw see-through parts twice.
  for (int i = g.i0; i <= g.i1; ++i)
    for (int j = g.j0; j <= g.j1; ++j)
      if (!e.chunks.contains(Key(i, j))) return DrawTriangles(picture, offset, map, width, height, output);
  size_t calls = 0;
  for (int i = g.i0; i <= g.i1; ++i)
    for (int j = g.j0; j <= g.j1; ++j) {
      Chunk& c = e.chunks[Key(i, j)];
      c.used = frame_;
      if (!c.texture) continue;
      // The chunk's corner on the output plus the offset of the kept part inside it: with size
      // 256, i = 1, sx = -40 and c.x = 10, the copy starts at x = 226.
      const SDL_Rect to{i * size_ + g.sx + c.x, j * size_ + g.sy + c.y, c.w, c.h};
      SDL_RenderCopy(renderer_, c.texture, nullptr, &to);
      ++calls;
    }
  return calls;
}

// Takes one of three routes: fills our own surface and uploads it, draws into a target that
// becomes the chunk's texture, or draws into the shared scratch target and reads it back for
// upload. The target routes leave the default render target current when they finish.
PictureCache::Chunk PictureCache::RenderChunk(const StaticPicture& picture, const Entry& entry, float ppu, int i,
                                              int j) {
  Chunk chunk;
  chunk.used = frame_;
  if (!GatherChunk(picture, entry, ppu, i, j)) return chunk;  // nothing there
  if (canvas_) {
    // The buffer still holds the previous chunk's pixels.
    std::fill(pixels_.begin(), pixels_.end(), 0u);
    FillTrianglesInto(canvas_, xy_.data(), colors_.data(), indices_.data(),
                      static_cast<std::uint32_t>(indices_.size()));
    Upload(chunk);
    return chunk;
  }
  SDL_Texture* target = keepTargets_ ? NewTarget() : scratch_;
  if (!target || SDL_SetRenderTarget(renderer_, target) != 0) {
    LogWarn(std::string("Cannot draw into a texture (") + SDL_GetError() + "): static scenery is drawn as triangles");
    // Just a target made for this chunk is destroyed; the scratch target is shared and belongs to
    // the cache.
    if (target && keepTargets_) SDL_DestroyTexture(target);
    targets_ = false;
    return chunk;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  RasteriseTriangles(renderer_, nullptr, software_, xy_.data(), colors_.data(), static_cast<int>(colors_.size()),
                     indices_.data(), static_cast<std::uint32_t>(indices_.size()));
  if (keepTargets_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    // Drawing onto a clear target left the colours multiplied by alpha, so ordinary blending would
    // multiply them again and darken soft edges.
    SDL_SetTextureBlendMode(target, static_cast<SDL_BlendMode>(premultiplied_));
    SDL_SetTextureScaleMode(target, SDL_ScaleModeNearest);  // placed on whole pixels, one to one
    chunk.texture = target;
    chunk.w = chunk.h = size_;
    return chunk;
  }
  // Reads from the current target, so it has to come before the switch back to the default one.
  const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), size_ * 4) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  if (read) Upload(chunk);
  return chunk;
}

// The pieces meeting chunk (i, j), in its pixels; false when there are none.
bool PictureCache::GatherChunk(const StaticPicture& picture, const Entry& entry, float ppu, int i, int j) {
  const float s = static_cast<float>(size_);
  // Shifts from picture pixels to this chunk's own. With size 256, i = 1 and phase 0.3, a point
  // 300 pixels along lands at 300 + 0.3 - 256 = 44.3.
  const float du = entry.phase.x - static_cast<float>(i) * s, dv = entry.phase.y - static_cast<float>(j) * s;
  xy_.clear();
  colors_.clear();
  indices_.clear();
  for (const StaticPicture::Piece& p : picture.pieces) {
    // A piece across a border passes this test for the chunks on both sides; each draws it whole
    // and the target's edge cuts it. The extra pixel leaves room for fringes.
    if (p.max.x * ppu + du < -1 || p.min.x * ppu + du > s + 1 || -p.min.y * ppu + dv < -1 ||
        -p.max.y * ppu + dv > s + 1)
      continue;
    const auto base = static_cast<std::uint32_t>(colors_.size());
    for (std::uint32_t v = p.firstVertex; v < p.vertexEnd; ++v) {
      const DrawVertex& dv0 = picture.vertices[v];
      xy_.push_back(RasterPixel(dv0.position.x * ppu + du, software_));
      xy_.push_back(RasterPixel(-dv0.position.y * ppu + dv, software_));
      colors_.push_back(ToSdlColor(dv0.color));
    }
    // Indices count from the picture's first vertex and must be moved to the gathered list: index
    // 42 in a piece starting at vertex 40, gathered at base 10, becomes 12.
    for (std::uint32_t k = p.firstIndex; k < p.indexEnd; ++k)
      indices_.push_back(picture.indices[k] - p.firstVertex + base);
  }
  return !indices_.empty();
}

// Straightens the pixels, then keeps the part that shows as a texture: none when nothing
// does, no blending when all of it is opaque.
bool PictureCache::Upload(Chunk& chunk) {
  // The box starts inside out, so x1 still at -1 after the scan means no pixel shows.
  int x0 = size_, y0 = size_, x1 = -1, y1 = -1;
  long opaque = 0;
  bool partly = false;  // some pixel neither clear nor opaque
  for (int y = 0; y < size_; ++y)
    for (int x = 0; x < size_; ++x) {
      std::uint32_t& px = pixels_[static_cast<size_t>(y * size_ + x)];
      const std::uint32_t a = px >> 24;
      if (a == 0) {
        px = 0;
        continue;
      }
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
      if (a == 255) {
        ++opaque;
        continue;
      }
      partly = true;
      Unpremultiply(px);
    }
  if (x1 < 0) return false;
  chunk.x = x0;
  chunk.y = y0;
  chunk.w = x1 - x0 + 1;
  chunk.h = y1 - y0 + 1;
  // Clear pixels inside the box also rule out solid: a 4 by 3 box with 11 opaque pixels and one
  // clear has 11 of 12, so it is blended.
  const bool solid = !partly && opaque == static_cast<long>(chunk.w) * chunk.h;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, chunk.w, chunk.h);
  if (!t) return false;
  // Starts at the box's top-left pixel but steps by full buffer rows, as the box is a window into
  // the larger square.
  SDL_UpdateTexture(t, nullptr, pixels_.data() + y0 * size_ + x0, size_ * 4);
  SDL_SetTextureBlendMode(t, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);  // placed on whole pixels, one to one
  chunk.texture = t;
  return true;
}

// Places vertices at the exact offset, without the whole-pixel rounding chunks get, and returns
// the draw calls made.
size_t PictureCache::DrawTriangles(const StaticPicture& picture, Vector2 offset, const PixelMap& map, int width,
                                   int height, SDL_Surface* output) {
  const float margin = 1 / map.ppu;
  const Vector2 half{static_cast<float>(width) * 0.5f / map.ppu + margin,
                     static_cast<float>(height) * 0.5f / map.ppu + margin};
  // The view is moved into the picture's space once, so piece bounds are compared as stored. With
  // width 800, ppu 100, centre 0 and offset 2, x runs from -6.01 to 2.01, margin included.
  const Vector2 lo = map.center - half - offset, hi = map.center + half - offset;
  xy_.clear();
  colors_.clear();
  indices_.clear();
  for (const StaticPicture::Piece& p : picture.pieces) {
    if (p.max.x < lo.x || p.min.x > hi.x || p.max.y < lo.y || p.min.y > hi.y) continue;
    const auto base = static_cast<std::uint32_t>(colors_.size());
    for (std::uint32_t v = p.firstVertex; v < p.vertexEnd; ++v) {
      const Vector2 at = map(picture.vertices[v].position + offset);
      xy_.push_back(RasterPixel(at.x, software_));
      xy_.push_back(RasterPixel(at.y, software_));
      colors_.push_back(ToSdlColor(picture.vertices[v].color));
    }
    for (std::uint32_t k = p.firstIndex; k < p.indexEnd; ++k)
      indices_.push_back(picture.indices[k] - p.firstVertex + base);
  }
  if (indices_.empty()) return 0;
  return RasteriseTriangles(renderer_, output, software_, xy_.data(), colors_.data(), static_cast<int>(colors_.size()),
                            indices_.data(), static_cast<std::uint32_t>(indices_.size()));
}

}  // namespace engine
