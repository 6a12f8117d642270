// Whole frames drawn offscreen at 1280x720 by the software path headless runs and
// screenshots use: a single-player match in play (the headless bot plays the people's side,
// as in a headless run), the same match with the pause panel up, the end of a match (the
// game-over panel under the local ad network's interstitial), and the render demo scene.
//
// The benchmark's time is the drawing phase of each frame alone (manual time). Counters:
//   mean_us, p50_us, p99_us   drawing per frame: mean, median, 99th percentile
//   frame_us                  the whole frame, drawing included (mean)
//   ratio                     drawing's share of the whole frame
//   allocs_per_frame          heap calls per frame, the whole frame; draw_allocs: in drawing
//   frames_with_allocs        how many of the measured frames made any heap call
// Heap calls are counted at the malloc level on every thread, so SDL's own count.
//
// Each case runs a fixed number of frames so that what is on screen holds for all of them; a
// match that ends while it should be in play stops the case with an error.
//
// BENCH_SHOTS=DIR saves each case's last frame there as CASE.png, to see what was measured;
// BENCH_SCENE=NAME draws that scene instead of the render demo.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "DrawProbes.h"
#include "content/Content.h"
#include "content/HeadlessBot.h"
#include "engine/app/Application.h"
#include "engine/core/FramePhaseTimes.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "screens/UISinglePlayer.h"

namespace {

using engine::FramePhase;
constexpr float kFrame = 1.f / 60.f;
constexpr std::uint64_t kSeed = 1;

double Ns(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::nano>(d).count();
}

// A world drawing every frame offscreen, with the probes that split drawing's heap calls off.
class DrawRun {
 public:
  explicit DrawRun(const std::string& scene) {
    engine::Application::SetHeadless(true);
    content::RegisterAll();
    engine::WorldOptions options;
    options.seed = kSeed;
    world_ = std::make_unique<engine::World>(options);
    world_->Install<bench::DrawStartProbe>(probes_);
    loaded_ = world_->LoadSceneNow(scene);
  }

  engine::World& world() { return *world_; }
  bool loaded() const { return loaded_; }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world_->Frame(kFrame);
  }

  // Times `state`'s frames; `stillValid` says after each frame whether the screen is still the
  // one the case measures.
  template <typename Valid>
  void Measure(benchmark::State& state, const char* name, Valid stillValid) {
    world_->Install<bench::DrawEndProbe>(probes_);  // last: every subsystem exists by now
    engine::FramePhaseTimes times;
    world_->SetPhaseTimes(&times);
    std::vector<double> draw;
    draw.reserve(static_cast<std::size_t>(state.max_iterations));
    double wholeNs = 0.0;
    std::size_t allocations = 0, drawAllocations = 0, framesWithAllocations = 0;
    for (auto _ : state) {
      {
        testing_support::AllocationCounter counter;
        probes_.counter = &counter;
        world_->Frame(kFrame);
        const std::size_t made = counter.count();
        allocations += made;
        drawAllocations += probes_.drawn();
        if (made > 0) ++framesWithAllocations;
        probes_.counter = nullptr;
      }
      double whole = 0.0;
      for (auto t : times.elapsed) whole += Ns(t);
      const double d = Ns(times[FramePhase::Draw]);
      draw.push_back(d);
      wholeNs += whole;
      state.SetIterationTime(d * 1e-9);
      if (!stillValid()) {
        state.SkipWithError("the screen being measured went away");
        break;
      }
    }
    world_->SetPhaseTimes(nullptr);
    if (draw.empty()) return;

    const double n = static_cast<double>(draw.size());
    double drawNs = 0.0;
    for (double d : draw) drawNs += d;
    std::sort(draw.begin(), draw.end());
    auto percentile = [&](double p) {
      return draw[std::min(draw.size() - 1, static_cast<std::size_t>(p * (n - 1) + 0.5))];
    };
    state.counters["mean_us"] = drawNs / n * 1e-3;
    state.counters["p50_us"] = percentile(0.5) * 1e-3;
    state.counters["p99_us"] = percentile(0.99) * 1e-3;
    state.counters["frame_us"] = wholeNs / n * 1e-3;
    state.counters["ratio"] = wholeNs > 0.0 ? drawNs / wholeNs : 0.0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["draw_allocs"] = static_cast<double>(drawAllocations) / n;
    state.counters["frames_with_allocs"] = static_cast<double>(framesWithAllocations);
    SaveShot(name);
  }

 private:
  void SaveShot(const char* name) {
    const char* dir = std::getenv("BENCH_SHOTS");
    if (!dir || !*dir) return;
    std::string error;
    if (!world_->Get<engine::RenderSystem>().SaveScreenshot(std::string(dir) + "/" + name + ".png",
                                                            error))
      std::fprintf(stderr, "DrawBench: no picture of %s: %s\n", name, error.c_str());
  }

  std::unique_ptr<engine::World> world_;
  bench::DrawProbes probes_;
  bool loaded_ = false;
};

bool MatchStandsStill() {
  UISinglePlayer* screen = UISinglePlayer::instance.get();
  return !screen || screen->isGameOver();
}

// The bot plays; the match is measured from frame 300 on, well before the seed's first loss.
void BM_DrawMatchInPlay(benchmark::State& state) {
  DrawRun run("SinglePlayer");
  content::AddHeadlessBot(kSeed);
  run.Frames(300);
  if (MatchStandsStill()) return state.SkipWithError("the match is not in play");
  run.Measure(state, "match-in-play", [] { return !MatchStandsStill(); });
}
BENCHMARK(BM_DrawMatchInPlay)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1200);

// The same match, paused: the pause panel and the bottom banner over the standing match.
void BM_DrawMatchPaused(benchmark::State& state) {
  DrawRun run("SinglePlayer");
  content::AddHeadlessBot(kSeed);
  run.Frames(300);
  UISinglePlayer* screen = UISinglePlayer::instance.get();
  if (!screen || screen->isGameOver()) return state.SkipWithError("the match is not in play");
  screen->Pause(true);
  run.Frames(120);  // the panel and the banner settle
  run.Measure(state, "match-paused", [] { return MatchStandsStill(); });
}
BENCHMARK(BM_DrawMatchPaused)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(600);

// Nobody plays: the fighter falls, and the revive offer stands under the interstitial, which
// nobody closes, so the game behind it stays paused and only the drawing goes on.
void BM_DrawMatchOver(benchmark::State& state) {
  DrawRun run("SinglePlayer");
  for (int i = 0; i < 36000 && !MatchStandsStill(); ++i) run.Frames(1);
  if (!MatchStandsStill()) return state.SkipWithError("the match did not end");
  run.Frames(30);  // the panel slides in
  run.Measure(state, "match-over", [] { return MatchStandsStill(); });
}
BENCHMARK(BM_DrawMatchOver)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(600);

void BM_DrawRenderDemoFrame(benchmark::State& state) {
  const char* scene = std::getenv("BENCH_SCENE");
  DrawRun run(scene && *scene ? scene : "RenderDemo");
  if (!run.loaded()) return state.SkipWithError("no such scene");
  run.Frames(120);  // particles reach their steady count
  run.Measure(state, "render-demo", [] { return true; });
}
BENCHMARK(BM_DrawRenderDemoFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1200);

}  // namespace

BENCHMARK_MAIN();
