/*
 * Keeps components in one group per looked-up type, built on first request by Members and then
 * maintained by Add and Remove. Remove only blanks an entry and Compact erases the blanks later,
 * so positions hold in between. Each concrete type caches the ids of its groups, and the
 * generation counter tells when that cache is stale.
 */
#include "engine/core/ComponentIndex.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Component.h"

namespace engine {

std::size_t ComponentIndex::NextId() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

const std::vector<ComponentIndex::Entry>& ComponentIndex::Members(std::size_t id, Caster cast,
                                                                  const std::vector<Component*>& all) {
  if (id >= groups_.size()) groups_.resize(id + 1);
  Group& g = groups_[id];
  // The stored cast doubles as the built flag, so a group that came out empty is not scanned for
  // again.
  if (g.cast) return g.members;
  g.cast = cast;
  for (Component* c : all)
    if (c)
      if (void* t = cast(c)) g.members.push_back({c->registrySeq_, c, t});
  built_.push_back(id);
  ++generation_;  // every concrete type must check itself against the new group
  return g.members;
}

const std::vector<std::size_t>& ComponentIndex::GroupsOf(Component& c) {
  TypeGroups& t = types_[&typeid(c)];
  if (t.generation != generation_) {
    t.generation = generation_;
    t.ids.clear();
    for (std::size_t id : built_)
      if (groups_[id].cast(&c)) t.ids.push_back(id);
  }
  return t.ids;
}

void ComponentIndex::Add(Component& c) {
  for (std::size_t id : GroupsOf(c)) {
    Group& g = groups_[id];
    g.members.push_back({c.registrySeq_, &c, g.cast(&c)});
  }
}

void ComponentIndex::Remove(Component& c) {
  for (std::size_t id : GroupsOf(c)) {
    Group& g = groups_[id];
    // Blanked entries keep their seq, so the group stays sorted and the binary search still works
    // after removals.
    auto it = std::lower_bound(g.members.begin(), g.members.end(), c.registrySeq_,
                               [](const Entry& e, std::uint64_t seq) { return e.seq < seq; });
    if (it == g.members.end() || it->component != &c) continue;
    it->component = nullptr;
    g.dirty = true;
  }
}

void ComponentIndex::Compact() {
  for (std::size_t id : built_) {
    Group& g = groups_[id];
    if (!g.dirty) continue;
    g.dirty = false;
    std::erase_if(g.members, [](const Entry& e) { return e.component == nullptr; });
  }
}

}  // namespace engine
