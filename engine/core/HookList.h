#pragma once
// The live components that take one per-frame hook (OnUpdate, OnAnimate or OnLateUpdate), in
// creation order, so that a frame visits those alone rather than every component three times.
// The world adds a component as it goes live and takes it out as it leaves play. Either may
// happen while the list is walked (a hook switches something on or off), and the walk goes on
// as a walk over every component in creation order would: a component that joins after the
// one being visited is visited in this walk, one that joins before it is not, and one that
// leaves before its turn is skipped.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class HookList {
 public:
  HookList() { entries_.reserve(256); }

  // `serial` orders the list: the component's creation order, fixed for its life.
  void Add(Component& component, std::uint64_t serial);
  void Remove(const Component& component, std::uint64_t serial);

  template <typename Visit>
  void Walk(Visit&& visit) {
    walking_ = true;
    for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_)
      if (Component* c = entries_[cursor_].component) visit(*c);
    walking_ = false;
    if (holes_ > 0) Compact();
  }

  std::size_t size() const { return entries_.size() - holes_; }

 private:
  struct Entry {
    std::uint64_t serial;
    Component* component;  // null where a component left while the list was walked
  };

  std::size_t LowerBound(std::uint64_t serial) const;
  void Compact();

  std::vector<Entry> entries_;  // by serial
  std::size_t holes_ = 0;
  std::size_t cursor_ = 0;  // the entry being visited, while walking
  bool walking_ = false;
};

}  // namespace engine
