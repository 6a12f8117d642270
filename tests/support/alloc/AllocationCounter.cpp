// Replaces the global operator new of a test or benchmark program to count allocations.
// Linked as an object library, so the replacement is always part of the program.

#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local std::size_t t_allocations = 0;
thread_local int t_counters = 0;

void* Allocate(std::size_t size) {
  if (t_counters > 0) ++t_allocations;
  if (size == 0) size = 1;
  if (void* p = std::malloc(size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace testing_support {

AllocationCounter::AllocationCounter() : start_(t_allocations) {
  ++t_counters;
}
AllocationCounter::~AllocationCounter() {
  --t_counters;
}
std::size_t AllocationCounter::count() const {
  return t_allocations - start_;
}

}  // namespace testing_support
