#pragma once
// A multicast event. Handlers run in subscription order over the list held when the raise
// began, so a handler that subscribes or unsubscribes during a raise changes only later
// raises. Add and Remove build a new list and swap it in with compare-and-swap, retried until
// no other thread changed the list in between; raising never locks.
//
// Subscribing costs no heap call once the event is warm: each subscription lives in a slot
// that every list holding it shares, and lists, their control blocks and the slots come back
// to free lists owned by the event (shared with any list still held, so a raise may outlive
// its event). A handler is a std::function; with libstdc++ it keeps its target inline, so it
// is free to make, when the target is trivially copyable and at most 16 bytes: a function
// pointer, `[this]`, a pointer and an int. A larger capture, or one owning memory (a
// std::string, a shared_ptr), allocates once, where the caller makes the handler.
// A name of up to 15 characters fits the string's own buffer; a longer one reuses the room
// a recycled slot already has.
//
// Keep makes a subscription its holder can take back and make again, and drop safely after
// the event is gone (a component's Listen); it lives in the event's arena too.

#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define NOCKOUT_EVENT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NOCKOUT_EVENT_ASAN 1
#endif
#endif
#ifdef NOCKOUT_EVENT_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

// Names one subscription; Remove takes it back.
struct EventHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(EventHandle, EventHandle) = default;
};

namespace event_detail {

// Recycled memory is marked unreadable under AddressSanitizer, so a list or slot used after
// it went back is reported just as freed memory would be.
inline void Poison([[maybe_unused]] void* p, [[maybe_unused]] std::size_t bytes) {
#ifdef NOCKOUT_EVENT_ASAN
  ASAN_POISON_MEMORY_REGION(p, bytes);
#endif
}
inline void Unpoison([[maybe_unused]] void* p, [[maybe_unused]] std::size_t bytes) {
#ifdef NOCKOUT_EVENT_ASAN
  ASAN_UNPOISON_MEMORY_REGION(p, bytes);
#endif
}

// A lock-free stack of free items (T has `T* next`). Pushes race freely; a pop takes the
// whole stack at once and puts the rest back, so no item can be popped by two threads (the
// ABA trap of popping one item with compare-and-swap).
template <typename T>
class FreeStack {
 public:
  void Push(T* item) { PushChain(item, item); }

  // nullptr when empty (or while another thread holds every item for a moment).
  T* Pop() {
    T* all = head_.exchange(nullptr, std::memory_order_acq_rel);
    if (!all) return nullptr;
    if (T* rest = all->next) {
      T* empty = nullptr;
      if (!head_.compare_exchange_strong(empty, rest, std::memory_order_acq_rel,
                                         std::memory_order_relaxed)) {
        T* last = rest;
        while (last->next) last = last->next;
        PushChain(rest, last);
      }
    }
    return all;
  }

 private:
  void PushChain(T* first, T* last) {
    T* head = head_.load(std::memory_order_relaxed);
    do {
      last->next = head;
    } while (!head_.compare_exchange_weak(head, first, std::memory_order_acq_rel,
                                          std::memory_order_relaxed));
  }

  std::atomic<T*> head_{nullptr};
};

// The free lists of one event: blocks by power-of-two size class (lists' storage and control
// blocks) and subscription slots. They keep what the busiest moment needed and give it back
// only when the arena goes. The event and every list still alive keep the arena; it frees
// everything when the last one lets go.
template <typename Slot>
class Arena {
 public:
  static Arena* Create() { return new Arena(); }
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  void Retain() { refs_.fetch_add(1, std::memory_order_relaxed); }
  void Release() {
    if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

  // The event says so as it goes; what it handed out may outlive it and must not reach it.
  void OwnerGone() { ownerGone_.store(true, std::memory_order_release); }
  bool ownerAlive() const { return !ownerGone_.load(std::memory_order_acquire); }

  // A block that `keeps` the arena holds it until given back.
  void* Allocate(std::size_t bytes, bool keeps) {
    if (keeps) Retain();
    const std::size_t c = ClassOf(bytes);
    if (c >= kClasses) return ::operator new(bytes);
    if (Block* block = blocks_[c].Pop()) {
      Unpoison(block, kSmallest << c);
      return block;
    }
    return ::operator new(kSmallest << c);
  }

  void Deallocate(void* p, std::size_t bytes, bool keeps) {
    const std::size_t c = ClassOf(bytes);
    if (c >= kClasses) {
      ::operator delete(p);
    } else {
      Block* block = ::new (p) Block{};
      Poison(block + 1, (kSmallest << c) - sizeof(Block));
      blocks_[c].Push(block);
    }
    if (keeps) Release();
  }

  // A slot with one reference, held by the caller.
  Slot* TakeSlot() {
    Slot* slot = slots_.Pop();
    if (!slot) slot = new Slot();
    Unpoison(&slot->entry, sizeof(slot->entry));
    slot->refs.store(1, std::memory_order_relaxed);
    return slot;
  }
  static void RetainSlot(Slot* slot) { slot->refs.fetch_add(1, std::memory_order_relaxed); }
  // The last reference ends the handler (and what it captured) and recycles the slot; its
  // name keeps its room for the next subscription.
  void ReleaseSlot(Slot* slot) {
    if (slot->refs.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    slot->entry.handler = nullptr;
    slot->entry.name.clear();
    slot->entry.handle = {};
    Poison(&slot->entry, sizeof(slot->entry));
    slots_.Push(slot);
  }

 private:
  struct Block {
    Block* next = nullptr;
  };
  static constexpr std::size_t kSmallest = 32;
  static constexpr std::size_t kClasses = 40;

  // The smallest class whose blocks hold `bytes`.
  static std::size_t ClassOf(std::size_t bytes) {
    return bytes <= kSmallest ? 0
                              : static_cast<std::size_t>(std::bit_width((bytes - 1) / kSmallest));
  }

  Arena() = default;
  ~Arena() {
    for (std::size_t c = 0; c < kClasses; ++c)
      while (Block* block = blocks_[c].Pop()) {
        Unpoison(block, kSmallest << c);
        ::operator delete(block);
      }
    while (Slot* slot = slots_.Pop()) {
      Unpoison(&slot->entry, sizeof(slot->entry));
      delete slot;
    }
  }

  std::array<FreeStack<Block>, kClasses> blocks_{};
  FreeStack<Slot> slots_;
  std::atomic<int> refs_{1};
  std::atomic<bool> ownerGone_{false};
};

// Hands out an arena's blocks. A list's control block keeps the arena alive while it is out
// (the allocator does not: containers copy it freely); the list's own storage goes back in
// the list's destructor, before its control block, so it need not.
template <typename T, typename Slot>
class ArenaAllocator {
 public:
  using value_type = T;
  template <typename U>
  struct rebind {
    using other = ArenaAllocator<U, Slot>;
  };

  explicit ArenaAllocator(Arena<Slot>* arena) : arena_(arena) {}
  template <typename U>
  ArenaAllocator(const ArenaAllocator<U, Slot>& other) : arena_(other.arena()) {}

  // T may itself be a pointer (a list of handlers); n of T is what is asked for.
  // NOLINTBEGIN(bugprone-sizeof-expression)
  T* allocate(std::size_t n) { return static_cast<T*>(arena_->Allocate(n * sizeof(T), kKeeps)); }
  void deallocate(T* p, std::size_t n) { arena_->Deallocate(p, n * sizeof(T), kKeeps); }
  // NOLINTEND(bugprone-sizeof-expression)

  Arena<Slot>* arena() const { return arena_; }
  template <typename U>
  bool operator==(const ArenaAllocator<U, Slot>& other) const {
    return arena_ == other.arena();
  }

 private:
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  static constexpr bool kKeeps = !std::is_same_v<T, Slot*>;
  Arena<Slot>* arena_;
};

// A subscription kept by its holder, who subscribes it again after taking it back, and drops
// it when done. Once its event is gone it neither subscribes nor unsubscribes; it still gives
// its memory back. The holder links its own list through `next`. Main thread only.
class KeptSubscription {
 public:
  KeptSubscription(const KeptSubscription&) = delete;
  KeptSubscription& operator=(const KeptSubscription&) = delete;

  // Nothing when subscribed already, when the event is gone, or when the handler went to an
  // earlier subscription (made to be subscribed once).
  virtual void Subscribe() = 0;
  virtual void Unsubscribe() = 0;
  // Unsubscribes and gives the memory back; the pointer is dead afterwards.
  virtual void Drop() = 0;

  KeptSubscription* next = nullptr;
  std::uint64_t id = 0;
  const bool again;  // subscribes again after Unsubscribe

 protected:
  explicit KeptSubscription(bool subscribesAgain) : again(subscribesAgain) {}
  ~KeptSubscription() = default;
};

}  // namespace event_detail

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

 private:
  struct Slot {
    Slot* next = nullptr;  // while free
    std::atomic<int> refs{0};
    Entry entry;
  };
  using Arena = event_detail::Arena<Slot>;
  template <typename T>
  using Allocator = event_detail::ArenaAllocator<T, Slot>;
  struct Key {};

 public:
  // The handlers of one moment, in order; shared by every raise and snapshot that holds it.
  class List {
   public:
    class const_iterator {
     public:
      using iterator_category = std::forward_iterator_tag;
      using value_type = Entry;
      using difference_type = std::ptrdiff_t;
      using pointer = const Entry*;
      using reference = const Entry&;

      const_iterator() = default;
      reference operator*() const { return (*at_)->entry; }
      pointer operator->() const { return &(*at_)->entry; }
      const_iterator& operator++() {
        ++at_;
        return *this;
      }
      const_iterator operator++(int) {
        const_iterator before = *this;
        ++at_;
        return before;
      }
      friend bool operator==(const_iterator, const_iterator) = default;

     private:
      friend class List;
      explicit const_iterator(Slot* const* at) : at_(at) {}
      Slot* const* at_ = nullptr;
    };

    List(Key, Arena* arena, std::size_t capacity) : slots_(Allocator<Slot*>(arena)) {
      slots_.reserve(capacity);
    }
    List(const List&) = delete;
    List& operator=(const List&) = delete;
    ~List() {
      Arena* arena = slots_.get_allocator().arena();
      for (Slot* slot : slots_) arena->ReleaseSlot(slot);
    }

    std::size_t size() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }
    const Entry& operator[](std::size_t i) const { return slots_[i]->entry; }
    const_iterator begin() const { return const_iterator(slots_.data()); }
    const_iterator end() const { return const_iterator(slots_.data() + slots_.size()); }

   private:
    friend class Event;
    void Append(Slot* slot) {
      Arena::RetainSlot(slot);
      slots_.push_back(slot);  // within the capacity reserved
    }
    std::vector<Slot*, Allocator<Slot*>> slots_;
  };

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() {
    list_.store(nullptr);
    if (Arena* arena = arena_.load(std::memory_order_acquire)) {
      arena->OwnerGone();
      arena->Release();
    }
  }

  EventHandle Add(Handler handler, std::string_view name = {}) {
    Arena& arena = GetArena();
    // Our own reference keeps the slot through failed swaps, and frees it if one throws.
    struct Hold {
      Arena& arena;
      Slot* slot;
      ~Hold() { arena.ReleaseSlot(slot); }
    } hold{arena, arena.TakeSlot()};
    Slot* slot = hold.slot;
    const EventHandle handle{NextId()};
    slot->entry.handle = handle;
    slot->entry.handler = std::move(handler);
    slot->entry.name.assign(name);
    Swap([&](const std::shared_ptr<const List>& current) {
      const std::size_t n = current ? current->size() : 0;
      std::shared_ptr<List> next = MakeList(arena, n + 1);
      if (current)
        for (Slot* s : current->slots_) next->Append(s);
      next->Append(slot);
      return std::shared_ptr<const List>(std::move(next));
    });
    return handle;
  }

  // Removes the subscription; false when it was not subscribed.
  bool Remove(EventHandle handle) {
    if (!handle) return false;
    bool found = false;
    Swap([&](const std::shared_ptr<const List>& current) -> std::shared_ptr<const List> {
      found = false;
      if (!current) return current;
      std::size_t at = 0;
      while (at < current->size() && current->slots_[at]->entry.handle != handle) ++at;
      if (at == current->size()) return current;  // not here: nothing to swap
      found = true;
      if (current->size() == 1) return nullptr;
      std::shared_ptr<List> next = MakeList(GetArena(), current->size() - 1);
      for (std::size_t i = 0; i < current->size(); ++i)
        if (i != at) next->Append(current->slots_[i]);
      return next;
    });
    return found;
  }

  // A subscription for a holder to keep (see KeptSubscription), not yet subscribed. With
  // `again` it keeps a copy of the handler to subscribe each time; without, the handler goes
  // to the first subscription.
  event_detail::KeptSubscription* Keep(Handler handler, bool again) {
    Arena& arena = GetArena();
    void* memory = arena.Allocate(sizeof(Kept), true);
    try {
      return ::new (memory) Kept(*this, arena, std::move(handler), again);
    } catch (...) {
      arena.Deallocate(memory, sizeof(Kept), true);
      throw;
    }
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
    auto list = list_.load();  // keeps the list, even if a handler destroys this event
    if (!list) return;
    for (const Entry& e : *list)
      if (e.handler) e.handler(args...);
  }

  // Raises only when it has handlers; the same as Invoke, spelled as the system says it.
  void operator()(Args... args) const requires std::is_void_v<R> { Invoke(args...); }

 private:
  // Made on first use, so an event nobody subscribes to costs nothing.
  Arena& GetArena() {
    Arena* arena = arena_.load(std::memory_order_acquire);
    if (arena) return *arena;
    Arena* made = Arena::Create();
    if (arena_.compare_exchange_strong(arena, made, std::memory_order_acq_rel,
                                       std::memory_order_acquire))
      return *made;
    made->Release();  // another thread's arena won
    return *arena;
  }

  // Capacities are powers of two, so lists of nearby lengths share their size class.
  static std::shared_ptr<List> MakeList(Arena& arena, std::size_t size) {
    const std::size_t capacity = std::bit_ceil(size < 4 ? std::size_t{4} : size);
    return std::allocate_shared<List>(Allocator<List>(&arena), Key{}, &arena, capacity);
  }

  // `make` builds the list to swap in from the current one; handing back the current one
  // means there is nothing to change.
  template <typename Make>
  void Swap(Make make) {
    std::shared_ptr<const List> current = list_.load();
    for (;;) {
      std::shared_ptr<const List> next = make(current);
      if (next == current) return;
      if (list_.compare_exchange_weak(current, std::move(next))) return;
      // `current` now holds the list another thread swapped in; build again from it.
    }
  }

  static std::uint64_t NextId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
  }

  class Kept final : public event_detail::KeptSubscription {
   public:
    Kept(Event& event, Arena& arena, Handler handler, bool subscribesAgain)
        : KeptSubscription(subscribesAgain),
          event_(&event),
          arena_(&arena),
          handler_(std::move(handler)) {}

    void Subscribe() override {
      if (handle_ || !handler_ || !arena_->ownerAlive()) return;
      handle_ = again ? event_->Add(handler_) : event_->Add(std::move(handler_));
      if (!again) handler_ = nullptr;
    }
    void Unsubscribe() override {
      if (!handle_) return;
      if (arena_->ownerAlive()) event_->Remove(handle_);
      handle_ = {};
    }
    void Drop() override {
      Unsubscribe();
      Arena* arena = arena_;  // the block keeps it; it may go with the block
      this->~Kept();
      arena->Deallocate(this, sizeof(Kept), true);
    }

   private:
    ~Kept() = default;
    Event* event_;
    Arena* arena_;
    Handler handler_;
    EventHandle handle_;
  };

  std::atomic<std::shared_ptr<const List>> list_{};
  std::atomic<Arena*> arena_{nullptr};
};

}  // namespace engine
