#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Color;
struct SDL_Surface;

namespace engine {

struct StaticPicture;

// Target space (y up) to renderer pixels (y down) around a centre.
struct PixelMap {
  Vector2 center;
  float ppu, halfW, halfH;
  Vector2 operator()(Vector2 p) const { return {(p.x - center.x) * ppu + halfW, halfH - (p.y - center.y) * ppu}; }
};

SDL_Color ToSdlColor(Color c);

// SDL's software rasteriser cuts vertex positions to whole pixels toward zero. Cutting them
// down first puts a shape on the same pixels wherever it is drawn from: the screen, or a
// texture chunk where its vertices can lie left of or above the origin.
inline float RasterPixel(float v, bool software) { return software ? std::floor(v) : v; }

// Indexed triangles to the output. With `output` (the software renderer's surface) they are
// filled into it directly, after what SDL has queued. Otherwise they go to SDL; on its
// software renderer opaque runs then go without blending, as it blends every triangle through
// a scratch surface of the triangle's bounding box. Returns the number of draw calls made.
size_t RasteriseTriangles(SDL_Renderer* renderer, SDL_Surface* output, bool software, const float* xy,
                          const SDL_Color* colors, int vertexCount, const std::uint32_t* indices, std::uint32_t count);

// Static pictures drawn once into textures at the output's pixel size, in square chunks, then
// blitted each frame (only the chunks in view, opaque ones without blending). Chunks are
// rendered only while the pixel size holds from frame to frame (not during a zoom) and when
// the renderer can draw into textures; otherwise the picture's triangles are drawn.
class PictureCache {
 public:
  PictureCache(SDL_Renderer* renderer, bool software);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // Starts a frame drawn at `ppu`; drops pictures not drawn in the last frame and chunks long
  // out of view.
  void BeginFrame(float ppu);
  // Renders the chunks of `picture` that the frame will show; call before the frame is cleared.
  void Prepare(const StaticPicture& picture, Vector2 offset, const PixelMap& map, int width, int height);
  // Draws the picture moved by `offset` (triangles into `output` when given, as
  // RasteriseTriangles does); returns the draw calls made.
  size_t Draw(const StaticPicture& picture, Vector2 offset, const PixelMap& map, int width, int height,
              SDL_Surface* output);

  size_t textureCount() const;

 private:
  struct Chunk {
    SDL_Texture* texture = nullptr;  // none: nothing drawn there
    long used = 0;
    int x = 0, y = 0, w = 0, h = 0;  // the part that shows
  };
  struct Entry {
    Vector2 phase{};  // sub-pixel placement the chunks were drawn at
    bool placed = false;
    long drawn = 0;
    std::unordered_map<std::uint64_t, Chunk> chunks;
  };
  struct Grid;  // the chunks of one picture in view this frame

  bool Cacheable() const { return targets_ && steady_; }
  Grid InView(const StaticPicture& picture, Entry& entry, Vector2 offset, const PixelMap& map, int width,
              int height) const;
  Chunk RenderChunk(const StaticPicture& picture, const Entry& entry, float ppu, int i, int j);
  bool GatherChunk(const StaticPicture& picture, const Entry& entry, float ppu, int i, int j);
  SDL_Texture* NewTarget() const;
  void ChooseTargets();
  bool Upload(Chunk& chunk);  // the chunk just read back into pixels_
  size_t DrawTriangles(const StaticPicture& picture, Vector2 offset, const PixelMap& map, int width, int height,
                       SDL_Surface* output);
  void Free(Entry& entry);

  SDL_Renderer* renderer_;
  bool software_;
  bool targets_ = false;
  bool probed_ = false;
  bool keepTargets_ = false;  // chunks drawn straight into their own targets, blended premultiplied
  int premultiplied_ = 0;     // that blend mode
  bool steady_ = true;
  int size_ = 256;  // chunk side in pixels
  SDL_Texture* scratch_ = nullptr;
  SDL_Surface* canvas_ = nullptr;  // software: chunks are filled here, over pixels_
  float ppu_ = 0;
  long frame_ = 0;
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::vector<float> xy_;
  std::vector<SDL_Color> colors_;
  std::vector<std::uint32_t> indices_, pixels_;
};

}  // namespace engine
