#pragma once
// Counts heap allocations while a counter lives: every malloc, calloc, realloc, aligned
// allocation and operator new, on every thread of the program, so what SDL, Box2D and the
// standard library allocate counts as much as the game's own. A program that links
// nockout_allocation_counter feeds it: in a sanitizer build through the sanitizer's
// allocation hooks, otherwise by standing in for the C library's allocation functions.

#include <cstddef>

namespace testing_support {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  // Allocations since this counter was made.
  std::size_t count() const;

 private:
  std::size_t start_;
};

}  // namespace testing_support
