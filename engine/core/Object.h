#pragma once
// Base of every engine object (scene objects and components) and the weak handle Ref<T>.
//
// A Ref<T> counts as empty once its object has been destroyed, like a null pointer, so code
// that keeps a reference across frames can ask "is it still there?" without ever touching
// freed memory. T may be an interface that components implement: the handle then checks the
// component behind it. Raw pointers returned by lookups stay valid until the end of the frame in
// which their object is destroyed (destruction is deferred), which is enough for code that
// does not keep them.
//
// Main thread only: the liveness counts are not atomic.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace engine {

class Object;

namespace detail {
struct LifeToken {
  bool alive = true;
  std::uint32_t holders = 1;  // the object itself plus every Ref to it
  void Retain() { ++holders; }
  // Out of line: inlined into two handles' destructors in a row, GCC 12 at -O3 takes the
  // second release for a use after the first one's delete.
  void Release();
};
}  // namespace detail

class Object {
 public:
  Object() : life_(new detail::LifeToken) {}
  virtual ~Object() {
    life_->alive = false;
    life_->Release();
  }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

 private:
  template <typename T>
  friend class Ref;
  detail::LifeToken* life_;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): mirrors a null pointer
  // An engine object, or an interface that one implements. A pointer to something that is
  // not an engine object cannot be checked: the handle stays empty.
  Ref(T* object) {  // NOLINT(google-explicit-constructor): a pointer converts freely
    if (object) Bind(object, LifeOf(object));
  }
  // An engine object of a type that derives from T (an implementation of an interface T).
  template <typename U>
  requires(std::is_base_of_v<Object, U>&& std::is_convertible_v<U*, T*>) Ref(U* object) {  // NOLINT
    if (object) Bind(object, static_cast<const Object*>(object)->life_);
  }
  template <typename U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) {  // NOLINT
    if (U* object = other.get()) Bind(object, other.life_);
  }

  Ref(const Ref& other) : ptr_(other.ptr_), life_(other.life_) {
    if (life_) life_->Retain();
  }
  Ref(Ref&& other) noexcept
      : ptr_(std::exchange(other.ptr_, nullptr)), life_(std::exchange(other.life_, nullptr)) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(ptr_, other.ptr_);
    std::swap(life_, other.life_);
    return *this;
  }
  ~Ref() {
    if (life_) life_->Release();
  }

  // The object, or nullptr when it was never set or has been destroyed.
  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  // Two refs are equal when they name the same object (destroyed objects compare by identity).
  friend bool operator==(const Ref& a, const Ref& b) { return a.ptr_ == b.ptr_; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  template <typename U>
  friend class Ref;

  static detail::LifeToken* LifeOf(T* object) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<const Object*>(object)->life_;
    } else {
      static_assert(std::is_polymorphic_v<T>, "a Ref holds an engine object or an interface");
      // The engine object that implements the interface, found from the interface.
      const Object* implementer = dynamic_cast<const Object*>(object);
      return implementer ? implementer->life_ : nullptr;
    }
  }
  void Bind(T* object, detail::LifeToken* life) {
    if (!life) return;
    ptr_ = object;
    life_ = life;
    life_->Retain();
  }

  T* ptr_ = nullptr;
  detail::LifeToken* life_ = nullptr;
};

}  // namespace engine
