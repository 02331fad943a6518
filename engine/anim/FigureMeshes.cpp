/*
 * Caches tessellated figure parts by key. A caller tries Find; on null it calls Begin, draws the
 * part into the returned list, and calls End to copy the result into the cache. All recordings
 * share one recorder, so each Begin needs its End before the next Begin.
 */
#include "engine/anim/FigureMeshes.h"

#include <bit>
#include <functional>

namespace engine {

namespace {
constexpr size_t kMaxEntries = 4096;  // a few megabytes: every kind's parts at the sizes a fight shows
}

size_t FigureMeshes::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.attachment);
  for (std::uint64_t v :
       {std::uint64_t{std::bit_cast<std::uint32_t>(k.grow)}, std::uint64_t{std::bit_cast<std::uint32_t>(k.pixels.x)},
        std::uint64_t{std::bit_cast<std::uint32_t>(k.pixels.y)}, std::uint64_t{std::bit_cast<std::uint32_t>(k.feather)},
        k.covers, std::uint64_t{k.lit}})
    h = (h ^ static_cast<size_t>(v)) * 0x100000001b3ull;
  return h;
}

const FigureMeshes::Mesh* FigureMeshes::Find(const Key& key, const std::shared_ptr<const SkeletonData>& data) const {
  auto it = entries_.find(key);
  // A freed attachment's address can be reused by another, so a matching key is not enough: the
  // entry must also belong to the same live figure data.
  if (it == entries_.end() || it->second.data.lock() != data) return nullptr;
  return &it->second.mesh;
}

DrawList& FigureMeshes::Begin(const Key& key) {
  recorder_.Clear();
  recorder_.ClearCovers();
  recorder_.SetPixelsPerUnit(1);
  recorder_.SetFeather(key.feather);
  recorder_.PushTransform(Affine2D::Scale(key.pixels));
  return recorder_;
}

const FigureMeshes::Mesh& FigureMeshes::End(const Key& key, const std::shared_ptr<const SkeletonData>& data) {
  recorder_.ClearCovers();
  // A full cache is emptied whole, which invalidates every mesh pointer or reference handed out
  // earlier.
  if (entries_.size() >= kMaxEntries) entries_.clear();
  Entry& e = entries_[key];
  e.data = data;
  e.mesh.vertices = recorder_.vertices();
  e.mesh.indices = recorder_.indices();
  return e.mesh;
}

}  // namespace engine
