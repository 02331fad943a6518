#pragma once
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

// The App's live components grouped by every type a lookup has asked for, so a lookup walks
// only the components of its type instead of casting every component in the game. Each group
// keeps registration order, which is the order a full scan would give.
class ComponentIndex {
 public:
  struct Entry {
    std::uint64_t seq;     // registration number: entries stay sorted by it
    Component* component;  // null once torn down, until the next Compact
    void* cast;            // the component as the group's type
  };
  using Caster = void* (*)(Component*);

  template <class T>
  static std::size_t IdOf() {
    static const std::size_t id = NextId();
    return id;
  }
  template <class T>
  static void* CastTo(Component* c) {
    return dynamic_cast<T*>(c);
  }

  // The group of type `id`, built from `all` (registration order, nulls skipped) on first use.
  const std::vector<Entry>& Members(std::size_t id, Caster cast, const std::vector<Component*>& all);
  void Add(Component& c);     // c has just been registered, after every other
  void Remove(Component& c);  // c is being torn down
  void Compact();             // drops the entries of torn-down components

 private:
  struct Group {
    Caster cast = nullptr;  // null until built
    std::vector<Entry> members;
    bool dirty = false;
  };
  // The built groups a concrete type belongs to, worked out again whenever a group is built.
  struct TypeGroups {
    std::vector<std::size_t> ids;
    std::size_t generation = 0;
  };
  static std::size_t NextId();
  const std::vector<std::size_t>& GroupsOf(Component& c);

  std::vector<Group> groups_;  // by type id
  std::vector<std::size_t> built_;
  std::unordered_map<const std::type_info*, TypeGroups> types_;
  std::size_t generation_ = 1;
};

}  // namespace engine
