// Whole frames of the render demo scene drawn offscreen: time per frame and heap allocations
// per frame once drawing is steady (target 0), counted at the malloc level so that SDL's
// own allocations show.

#include <cstdlib>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/core/World.h"

static void BM_DrawRenderDemoFrame(benchmark::State& state) {
  engine::Application::SetHeadless(true);
  content::RegisterAll();
  engine::World world;
  world.LoadSceneNow(std::getenv("BENCH_SCENE") ? std::getenv("BENCH_SCENE") : "RenderDemo");
  for (int i = 0; i < 120; ++i) world.Frame(1.f / 60.f);  // particles reach their steady count
  testing_support::AllocationCounter counter;
  std::size_t frames = 0;
  for (auto _ : state) {
    world.Frame(1.f / 60.f);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(counter.count()) / static_cast<double>(frames);
}
BENCHMARK(BM_DrawRenderDemoFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
