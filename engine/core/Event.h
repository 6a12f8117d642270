#pragma once
// A multicast event. Handlers run in subscription order over the list held when the raise
// began, so a handler that subscribes or unsubscribes during a raise changes only later
// raises. Add and Remove build a new list and swap it in with compare-and-swap, retried until
// no other thread changed the list in between; raising never locks.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Names one subscription; Remove takes it back.
struct EventHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(EventHandle, EventHandle) = default;
};

template <typename Signature>
class Event;

template <typename R, typename... Args>
class Event<R(Args...)> {
 public:
  using Handler = std::function<R(Args...)>;
  struct Entry {
    EventHandle handle;
    Handler handler;
    std::string name;  // shown in diagnostics; may be empty
  };
  using List = std::vector<Entry>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  EventHandle Add(Handler handler, std::string name = {}) {
    EventHandle handle{NextId()};
    Entry entry{handle, std::move(handler), std::move(name)};
    Swap([&](const List* current) {
      auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
      next->push_back(entry);
      return next;
    });
    return handle;
  }

  // Removes the subscription; false when it was not subscribed.
  bool Remove(EventHandle handle) {
    bool found = false;
    Swap([&](const List* current) -> std::shared_ptr<List> {
      found = false;
      if (!current) return nullptr;
      auto next = std::make_shared<List>();
      next->reserve(current->size());
      for (const Entry& e : *current) {
        if (e.handle == handle && !found) {
          found = true;
          continue;
        }
        next->push_back(e);
      }
      if (next->empty()) return nullptr;
      return next;
    });
    return found;
  }

  void Clear() { list_.store(nullptr); }

  // The invocation list at this moment; stays valid while held.
  std::shared_ptr<const List> Snapshot() const { return list_.load(); }

  bool empty() const { return !list_.load(); }
  size_t count() const {
    auto list = list_.load();
    return list ? list->size() : 0;
  }

  // Calls every handler of the current list, in order (void events only).
  void Invoke(Args... args) const requires std::is_void_v<R> {
    auto list = list_.load();
    if (!list) return;
    for (const Entry& e : *list)
      if (e.handler) e.handler(args...);
  }

  // Raises only when it has handlers; the same as Invoke, spelled as the system says it.
  void operator()(Args... args) const requires std::is_void_v<R> { Invoke(args...); }

 private:
  template <typename Make>
  void Swap(Make make) {
    std::shared_ptr<const List> current = list_.load();
    for (;;) {
      std::shared_ptr<const List> next = make(current.get());
      if (list_.compare_exchange_weak(current, next)) return;
      // `current` now holds the list another thread swapped in; build again from it.
    }
  }

  static std::uint64_t NextId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
  }

  std::atomic<std::shared_ptr<const List>> list_{};
};

}  // namespace engine
