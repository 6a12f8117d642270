// The shared allocation counter sees every kind of heap call, from any library and thread.

#include <malloc.h>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <ostream>
#include <string>
#include <thread>

#include <SDL.h>
#include <gtest/gtest.h>

#include "AllocationCounter.h"

namespace {

using testing_support::AllocationCounter;

// Stored through a volatile, so the compiler cannot drop an allocation it sees unused.
void* volatile g_sink = nullptr;

struct Case {
  const char* name;
  void* (*prepare)();                 // made before the counter, may be null
  void* (*allocate)(void* prepared);  // one heap call while the counter lives
  void (*release)(void* allocated);
};

void Free(void* p) {
  std::free(p);
}

const Case kCases[] = {
    {"malloc", nullptr, [](void*) { return std::malloc(24); }, Free},
    {"calloc", nullptr, [](void*) { return std::calloc(3, 8); }, Free},
    {"realloc", [] { return std::malloc(16); }, [](void* p) { return std::realloc(p, 4096); },
     Free},
    {"posix_memalign", nullptr,
     [](void*) {
       void* p = nullptr;
       return posix_memalign(&p, 64, 100) == 0 ? p : nullptr;
     },
     Free},
    {"aligned_alloc", nullptr, [](void*) { return std::aligned_alloc(64, 128); }, Free},
    {"memalign", nullptr, [](void*) { return memalign(32, 40); }, Free},
    {"new", nullptr, [](void*) -> void* { return new int(7); },
     [](void* p) { delete static_cast<int*>(p); }},
    {"new_array", nullptr, [](void*) -> void* { return new char[40]; },
     [](void* p) { delete[] static_cast<char*>(p); }},
    {"aligned_new", nullptr, [](void*) { return ::operator new(48, std::align_val_t(64)); },
     [](void* p) { ::operator delete(p, std::align_val_t(64)); }},
    // Allocations made inside shared libraries: the C library's and SDL's.
    {"strdup", nullptr, [](void*) -> void* { return strdup("a line of text"); }, Free},
    {"SDL_malloc", nullptr, [](void*) { return SDL_malloc(56); }, [](void* p) { SDL_free(p); }},
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class EachHeapCall : public ::testing::TestWithParam<Case> {};

TEST_P(EachHeapCall, CountsAsOneAllocation) {
  const Case& c = GetParam();
  void* prepared = c.prepare ? c.prepare() : nullptr;
  std::size_t counted = 0;
  {
    AllocationCounter counter;
    g_sink = c.allocate(prepared);
    counted = counter.count();
  }
  ASSERT_NE(g_sink, nullptr);
  c.release(g_sink);
  EXPECT_EQ(counted, 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, EachHeapCall, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& p) {
                           return std::string(p.param.name);
                         });

TEST(AllocationCounter, CountsWhatAnotherThreadAllocates) {
  std::atomic<int> phase{0};
  // The thread exists before the counter, so making it is not what gets counted.
  std::thread worker([&] {
    while (phase.load() != 1) std::this_thread::yield();
    char* text = new char[32];
    g_sink = text;
    delete[] text;
    phase.store(2);
  });
  std::size_t counted = 0;
  {
    AllocationCounter counter;
    phase.store(1);
    while (phase.load() != 2) std::this_thread::yield();
    counted = counter.count();
  }
  worker.join();
  EXPECT_GE(counted, 1u);
}

}  // namespace
