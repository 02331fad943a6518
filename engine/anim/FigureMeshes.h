#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

struct Attachment;
struct SkeletonData;

// Figure parts tessellated once in their bone's space, fringes and covers worked out, then
// placed every frame by the bone's transform: the same triangles as drawing them afresh.
class FigureMeshes {
 public:
  struct Key {
    const Attachment* attachment;
    float grow;      // > 0: the part's outline
    Vector2 pixels;  // per unit along the bone's axes, on screen: the mesh is in these pixels
    float feather;
    std::uint64_t covers;  // which parts on the same bone cover this one
    bool lit = false;      // the shaded part's lit top
    bool operator==(const Key&) const = default;
  };
  struct Mesh {
    std::vector<DrawVertex> vertices;  // white, fringes clear: the part's colour multiplies them
    std::vector<std::uint32_t> indices;
  };

  // The kept mesh, or null when there is none for this key and figure data.
  const Mesh* Find(const Key& key, const std::shared_ptr<const SkeletonData>& data) const;
  // A list set up for the key to draw the part into, then kept by End.
  DrawList& Begin(const Key& key);
  const Mesh& End(const Key& key, const std::shared_ptr<const SkeletonData>& data);

 private:
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    std::weak_ptr<const SkeletonData> data;  // attachments die with it: an expired entry is stale
    Mesh mesh;
  };
  std::unordered_map<Key, Entry, KeyHash> entries_;
  DrawList recorder_;
};

}  // namespace engine
