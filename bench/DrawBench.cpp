// Whole frames of the render demo scene drawn offscreen: time per frame and heap allocations
// per frame once drawing is steady (target 0).

#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/core/World.h"

namespace {
std::atomic<std::size_t> g_allocations{0};
}

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

static void BM_DrawRenderDemoFrame(benchmark::State& state) {
  engine::Application::SetHeadless(true);
  content::RegisterAll();
  engine::World world;
  world.LoadSceneNow(std::getenv("BENCH_SCENE") ? std::getenv("BENCH_SCENE") : "RenderDemo");
  for (int i = 0; i < 120; ++i) world.Frame(1.f / 60.f);  // particles reach their steady count
  const std::size_t before = g_allocations.load();
  std::size_t frames = 0;
  for (auto _ : state) {
    world.Frame(1.f / 60.f);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_DrawRenderDemoFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
