#pragma once
// Counts heap allocations made through operator new on this thread while a counter lives.
// The global operator new of a program that links nockout_allocation_counter feeds it.

#include <cstddef>

namespace testing_support {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  std::size_t count() const;

 private:
  std::size_t start_;
};

}  // namespace testing_support
