#include "engine/core/HookList.h"

#include <algorithm>

namespace engine {

std::size_t HookList::LowerBound(std::uint64_t serial) const {
  auto at = std::partition_point(entries_.begin(), entries_.end(),
                                 [&](const Entry& e) { return e.serial < serial; });
  return static_cast<std::size_t>(at - entries_.begin());
}

void HookList::Add(Component& component, std::uint64_t serial) {
  const std::size_t at = LowerBound(serial);
  if (at < entries_.size() && entries_[at].serial == serial) {
    // Left and came back during one walk: its place is still there.
    if (!entries_[at].component) --holes_;
    entries_[at].component = &component;
    return;
  }
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), {serial, &component});
  // What is being visited moved up by one; the walk carries on after it.
  if (walking_ && at <= cursor_) ++cursor_;
}

void HookList::Remove(const Component& component, std::uint64_t serial) {
  const std::size_t at = LowerBound(serial);
  if (at == entries_.size() || entries_[at].component != &component) return;
  if (walking_) {
    entries_[at].component = nullptr;
    ++holes_;
    return;
  }
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
}

void HookList::Compact() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const Entry& e) { return e.component == nullptr; }),
                 entries_.end());
  holes_ = 0;
}

}  // namespace engine
