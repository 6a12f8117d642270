// Whole frames of a single-player match drawn offscreen, with the computer team at its
// largest and both obstacles in play: time per frame, heap allocations per frame once play is
// steady (target 0), and the whole frame against the bare b2World::Step of the same world,
// timed side by side in one run.

#include <chrono>
#include <cstdlib>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "AllocationCounter.h"
#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "match/Group.h"

static void BM_SinglePlayerFrame(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr float kFrame = 1.f / 60.f;
  engine::Application::SetHeadless(true);
  content::RegisterAll();
  engine::World world;
  world.LoadSceneNow("SinglePlayer");
  world.Frame(kFrame);
  ConCreate& match = *ConCreate::instance.get();
  // The busiest stage: every computer fighter the game allows, both obstacles on.
  const int computers = GameConfig::instance()->game.maxComputer;
  for (int i = 1; i < computers; ++i) match.groupRight->CreateHuman();
  match.obstacleTop->SetActive(true);
  match.obstacleBottom->SetActive(true);
  for (int i = 0; i < 120; ++i) world.Frame(kFrame);

  b2World& box2d = world.Get<engine::PhysicsWorld>().box2d();
  testing_support::AllocationCounter counter;
  std::size_t frames = 0;
  double frameNs = 0.0, stepNs = 0.0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    world.Frame(kFrame);
    auto t1 = Clock::now();
    // The same world stepped bare, as Box2D alone would; the next frame syncs it back.
    box2d.Step(kFrame, 8, 3);
    auto t2 = Clock::now();
    frameNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    stepNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    ++frames;
  }
  // Read before the counters below, which allocate themselves.
  const std::size_t allocations = counter.count();
  const double n = static_cast<double>(frames);
  state.counters["frame_ns"] = frameNs / n;
  state.counters["bare_step_ns"] = stepNs / n;
  state.counters["frame_per_bare_step"] = stepNs > 0.0 ? frameNs / stepNs : 0.0;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
  state.counters["budget_share_60hz"] = frameNs / n / (1e9 / 60.0);
}
BENCHMARK(BM_SinglePlayerFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
