// Counts heap allocations of the whole program at the C library's level, so allocations made
// by SDL, Box2D, the standard library and other threads count too. Linked as an object
// library, so the hooks below are always part of the program.
//
// A sanitizer build owns malloc itself: its allocation hook sees every malloc, calloc,
// realloc, aligned allocation and operator new. Elsewhere this file stands in for glibc's
// allocation functions (the program's definitions come first in symbol lookup, also for the
// shared libraries) and hands each call on to glibc's own entry points; operator new
// reaches them through malloc.

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "AllocationCounter.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define NOCKOUT_SANITIZER_OWNS_MALLOC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define NOCKOUT_SANITIZER_OWNS_MALLOC 1
#endif
#endif

namespace {

constinit std::atomic<std::size_t> g_allocations{0};
constinit std::atomic<int> g_counters{0};

inline void Count() {
  if (g_counters.load(std::memory_order_relaxed) > 0)
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

#ifdef NOCKOUT_SANITIZER_OWNS_MALLOC

#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// GCC ships the sanitizer runtime without this header; the function is in the runtime.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace {

void OnMalloc(const volatile void*, std::size_t) {
  Count();
}
void OnFree(const volatile void*) {}

// Installed before main, while the program has one thread, as the runtime requires.
const bool g_hooked = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;

bool Hooked() {
  return g_hooked;
}

}  // namespace

#else  // glibc

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
}

namespace {

bool PowerOfTwo(std::size_t n) {
  return n != 0 && (n & (n - 1)) == 0;
}

bool Hooked() {
  return true;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) noexcept {
  Count();
  return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
  Count();
  return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size) noexcept {
  Count();
  return __libc_realloc(p, size);
}

void* reallocarray(void* p, std::size_t count, std::size_t size) noexcept {
  std::size_t bytes = 0;
  if (__builtin_mul_overflow(count, size, &bytes)) {
    errno = ENOMEM;
    return nullptr;
  }
  return realloc(p, bytes);
}

void free(void* p) noexcept {
  __libc_free(p);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
  Count();
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  if (!PowerOfTwo(alignment)) {
    errno = EINVAL;
    return nullptr;
  }
  return memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  if (!PowerOfTwo(alignment) || alignment % sizeof(void*) != 0) return EINVAL;
  void* p = memalign(alignment, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}

void* valloc(std::size_t size) noexcept {
  Count();
  return __libc_valloc(size);
}

void* pvalloc(std::size_t size) noexcept {
  Count();
  return __libc_pvalloc(size);
}

}  // extern "C"

#endif

namespace testing_support {

AllocationCounter::AllocationCounter() {
  if (!Hooked()) {
    // A counter that cannot see allocations would report a false 0.
    std::fputs("AllocationCounter: the sanitizer refused the allocation hook\n", stderr);
    std::abort();
  }
  g_counters.fetch_add(1, std::memory_order_relaxed);
  start_ = g_allocations.load(std::memory_order_relaxed);
}

AllocationCounter::~AllocationCounter() {
  g_counters.fetch_sub(1, std::memory_order_relaxed);
}

std::size_t AllocationCounter::count() const {
  return g_allocations.load(std::memory_order_relaxed) - start_;
}

}  // namespace testing_support
