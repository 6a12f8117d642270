#pragma once
// Static game state that belongs to one world.
//
//   class ConCreate {
//     inline static engine::WorldLocalEvent<void()> onLevelReload;
//     inline static engine::WorldLocal<std::function<bool()>> isGameOver{[] {
//       return std::function<bool()>([] { return false; });
//     }};
//   };
//
// Each world holds its own value of every such static, made on first use in that world (from the
// factory given, else default-constructed) and destroyed when the world ends, after its objects.
// So a second world never sees or clobbers the first one's singletons, pools or events, and
// nothing has to be reset by hand. Reads outside any world use one value kept for the process
// (tools that run without a world).
//
// The statics themselves hold only a key and a factory: they are constant-initialised, so they
// are safe to use from any other static's initialiser.

#include <atomic>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

namespace detail {

// The values of every world-local static for one world, by key.
class LocalStore {
 public:
  LocalStore() = default;
  ~LocalStore() { Clear(); }
  LocalStore(const LocalStore&) = delete;
  LocalStore& operator=(const LocalStore&) = delete;

  template <typename T>
  T& Get(std::uint32_t key, T (*make)()) {
    if (key >= slots_.size()) slots_.resize(key + 1);
    if (!slots_[key]) {
      // Made before it is stored: a factory may itself read other world-local statics.
      auto value = make ? std::make_unique<Value<T>>(make) : std::make_unique<Value<T>>();
      T& ref = value->value;
      slots_[key] = std::move(value);
      order_.push_back(key);
      return ref;
    }
    return static_cast<Value<T>*>(slots_[key].get())->value;
  }

  // Destroys every value, the last made first. A destructor that reads a static again makes a
  // new value, which goes too.
  void Clear() {
    while (!order_.empty()) {
      std::uint32_t key = order_.back();
      order_.pop_back();
      std::unique_ptr<Slot> slot = std::move(slots_[key]);
      slot.reset();
    }
    slots_.clear();
  }

  std::size_t size() const { return order_.size(); }

 private:
  struct Slot {
    virtual ~Slot() = default;
  };
  template <typename T>
  struct Value final : Slot {
    Value() = default;
    explicit Value(T (*make)()) : value(make()) {}
    T value{};
  };
  std::vector<std::unique_ptr<Slot>> slots_;
  std::vector<std::uint32_t> order_;
};

// The store of the current world, or the process's when no world is current.
LocalStore& CurrentLocalStore();
std::uint32_t NewLocalKey();

}  // namespace detail

template <typename T>
class WorldLocal {
 public:
  using Factory = T (*)();
  constexpr WorldLocal() = default;
  constexpr explicit WorldLocal(Factory make) : make_(make) {}
  WorldLocal(const WorldLocal&) = delete;
  WorldLocal& operator=(const WorldLocal&) = delete;

  // The current world's value.
  T& get() const { return detail::CurrentLocalStore().Get<T>(key(), make_); }
  T& operator*() const { return get(); }
  T* operator->() const { return &get(); }

  template <typename U>
  requires std::is_assignable_v<T&, U&&> WorldLocal& operator=(U&& value) {
    get() = std::forward<U>(value);
    return *this;
  }

  // A callable value is called like the static it stands for.
  template <typename... A>
  requires std::is_invocable_v<T&, A&&...>
  decltype(auto) operator()(A&&... args) const { return get()(std::forward<A>(args)...); }

 private:
  std::uint32_t key() const {
    std::uint32_t k = key_.load(std::memory_order_acquire);
    if (k != 0) return k;
    std::uint32_t fresh = detail::NewLocalKey();
    // Two threads racing for the first use agree on one key.
    if (key_.compare_exchange_strong(k, fresh, std::memory_order_acq_rel)) return fresh;
    return k;
  }

  mutable std::atomic<std::uint32_t> key_{0};
  Factory make_ = nullptr;
};

// A weak handle per world, read and written like a Ref<T>.
template <typename T>
class WorldLocalRef {
 public:
  constexpr WorldLocalRef() = default;

  T* get() const { return ref_.get().get(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  WorldLocalRef& operator=(T* object) {
    ref_.get() = object;
    return *this;
  }
  WorldLocalRef& operator=(std::nullptr_t) {
    ref_.get() = nullptr;
    return *this;
  }

 private:
  WorldLocal<Ref<T>> ref_;
};

// A multicast event per world, used like an Event. `E` may be a type derived from the Event
// (one that subscribes a default handler in its constructor, say).
template <typename Signature, typename E = Event<Signature>>
class WorldLocalEvent {
 public:
  using EventType = E;
  using List = typename E::List;
  using Entry = typename E::Entry;

  constexpr WorldLocalEvent() = default;

  E& get() const { return event_.get(); }

  template <typename... A>
  EventHandle Add(A&&... args) {
    return get().Add(std::forward<A>(args)...);
  }
  bool Remove(EventHandle handle) { return get().Remove(handle); }
  void Clear() { get().Clear(); }
  auto Snapshot() const { return get().Snapshot(); }
  bool empty() const { return get().empty(); }
  std::size_t count() const { return get().count(); }
  template <typename... A>
  void Invoke(A&&... args) const {
    get().Invoke(std::forward<A>(args)...);
  }
  template <typename... A>
  void operator()(A&&... args) const {
    get().Invoke(std::forward<A>(args)...);
  }

 private:
  WorldLocal<E> event_;
};

}  // namespace engine
