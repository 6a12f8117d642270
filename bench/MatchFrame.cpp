// Whole frames of matches in play, as a headless run plays them: the bot on every people's
// side, the computer on its own, the game's configuration with a run's --set overrides.
//
// Cases:
//   heavy          single player at its busiest (every computer fighter, both obstacles,
//                  every launcher kind, fast platforms, stages every two seconds, a wave of
//                  power-ups every two seconds and a homing arrow in flight throughout: it
//                  hunts the player's side, whom it passes unharmed), seed 15
//   single         single player as configured, seed 1
//   two            two players, seed 1, inside the match clock
//   *-drawn        the same, drawn by the software path at 1280x720
//   *-paused       the same with the pause panel up, drawn
// A single-player fighter that falls is revived at once (the money is topped up), as a player
// keen to go on would, so that every measured frame is one of play.
//
// Per frame, each phase is timed by the world's phase clock: physics is the fixed steps through
// the binding, logic everything else but drawing. The same world is then stepped bare: a plain
// b2World that copies the binding's bodies after every frame (not timed) and is stepped once
// for every fixed step the frame took, in the same run. Heap calls are counted at the malloc
// level on every thread, so SDL's and Box2D's count too; two probe subsystems around every
// other subsystem's Draw tell drawing's share apart.
//
// After Google Benchmark's own table the program prints one of its own and one JSON line per
// case with: case, frames, mean_us, p50_us, p99_us (logic and physics, or for drawn cases the
// drawing), logic_*_us and physics_*_us, allocs_per_frame, draw_allocs_per_frame,
// frames_with_allocs, bare_step_us (the bare steps of a frame), ratio (logic and physics over
// the bare steps; for drawn cases drawing over the whole frame), bodies, contacts, revives.
//
// BENCH_SHOTS=DIR saves each drawn case's last frame there as CASE.png; BENCH_TRACE=DIR writes
// each case's frames there as CASE.csv (the phases, the bare steps and the contacts).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "BareWorld.h"
#include "DrawProbes.h"
#include "content/Content.h"
#include "content/HeadlessBot.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/core/FramePhaseTimes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "match/GameConfigOverride.h"
#include "persistence/GameData.h"
#include "pickups/PSuperArrow.h"
#include "screens/UISinglePlayer.h"
#include "screens/UITwoPlayer.h"
#include "services/VoPool.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::FramePhase;
constexpr float kFrame = 1.f / 60.f;

double Us(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

enum class Screen { Headless, Drawn, Paused };

struct Case {
  const char* name;
  const char* scene;
  std::uint64_t seed;
  std::vector<std::string> settings;
  int warmup;  // frames played before the measured ones
  int frames;  // measured frames
  Screen screen;
  bool homingArrow = false;  // one flies from the end of the warm-up on
};

// The heaviest play reachable with the game's own settings, and the power-ups on top.
const std::vector<std::string> kHeavy = {
    "game.modeDuration=2",          "game.maxComputer=8",           "game.increaseComputerStage=1",
    "game.obstacleTopSpawnAt=2",    "game.obstacleBottomSpawnAt=3", "game.computerTenisStage=2",
    "game.computerGeneradeStage=2", "game.fastSpeedStage=2",        "spawner.spawnRate=2",
    "superArrow.duration=3600"};

// Heavy play is measured once every computer fighter is in (stage 8 comes at 16 s); a
// two-player match lasts 90 s, and its measured frames end before the clock does.
const Case kCases[] = {
    {"heavy", "SinglePlayer", 15, kHeavy, 1200, 2400, Screen::Headless, true},
    {"single", "SinglePlayer", 1, {}, 300, 2400, Screen::Headless},
    {"two", "TwoPlayer", 1, {}, 300, 4800, Screen::Headless},
    {"heavy-drawn", "SinglePlayer", 15, kHeavy, 1200, 600, Screen::Drawn, true},
    {"single-drawn", "SinglePlayer", 1, {}, 300, 600, Screen::Drawn},
    {"two-drawn", "TwoPlayer", 1, {}, 300, 600, Screen::Drawn},
    {"single-paused", "SinglePlayer", 1, {}, 300, 300, Screen::Paused},
    {"two-paused", "TwoPlayer", 1, {}, 300, 300, Screen::Paused},
};

struct Series {
  std::vector<double> values;
  double mean() const {
    double sum = 0.0;
    for (double v : values) sum += v;
    return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
  }
  double percentile(double p) const {
    if (values.empty()) return 0.0;
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const double at = p * static_cast<double>(sorted.size() - 1) + 0.5;
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(at))];
  }
};

struct Result {
  const Case* spec = nullptr;
  Series logic, physics, both, draw, whole, bare;
  std::size_t allocations = 0, drawAllocations = 0, framesWithAllocations = 0;
  int bodies = 0, contacts = 0, bareContacts = 0, revives = 0;
  std::vector<int> contactsPerFrame, bareContactsPerFrame;  // with BENCH_TRACE only
  std::string error;

  int frames() const { return static_cast<int>(whole.values.size()); }
  // Logic and physics, or drawing for a drawn case.
  const Series& headline() const { return spec->screen == Screen::Headless ? both : draw; }
  double ratio() const {
    if (spec->screen != Screen::Headless)
      return whole.mean() > 0.0 ? draw.mean() / whole.mean() : 0;
    return bare.mean() > 0.0 ? both.mean() / bare.mean() : 0.0;
  }
};

std::vector<Result>& Results() {
  static std::vector<Result> results;
  return results;
}

// A save folder of the case's own, so each case starts from the same progress record and no
// player's save is touched; removed when the case ends.
class ScratchDataFolder {
 public:
  ScratchDataFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "nockout-bench-XXXXXX").string();
    if (const char* made = mkdtemp(pattern.data())) path_ = made;
    setenv("NOCKOUT_DATA_DIR", path_.c_str(), 1);
  }
  ~ScratchDataFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchDataFolder(const ScratchDataFolder&) = delete;
  ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

 private:
  std::string path_;
};

// One case's match, started as the game starts a headless run.
class MatchRun {
 public:
  explicit MatchRun(const Case& spec) : spec_(spec) {
    content::RegisterAll();
    engine::RuntimeOptions options;
    options.headless = true;
    options.seed = spec.seed;
    options.startScene = spec.scene;
    options.prepareWorld = [this](engine::World& world) {
      world.Install<bench::DrawStartProbe>(probes_);  // first of all subsystems
      GameConfig* config = GameConfig::instance();
      if (!config)
        error_ = "no configuration";
      else if (auto refused = ApplyOverrides(spec_.settings, *config))
        error_ = "--set " + *refused;
    };
    runtime_ = std::make_unique<engine::Runtime>(options);
    if (!runtime_->Start() && error_.empty()) error_ = std::string("no scene ") + spec.scene;
    if (!error_.empty()) return;
    content::AddHeadlessBot(spec.seed);
  }

  const std::string& error() const { return error_; }
  engine::World& world() { return runtime_->world(); }

  // Plays on: a fallen single-player fighter is revived and the ad the fall brought up is
  // closed, so the bot plays again. Answers whether it revived.
  bool KeepInPlay() {
    UISinglePlayer* screen = UISinglePlayer::instance.get();
    if (!screen || spec_.screen == Screen::Paused) return false;
    auto& ads = world().Get<engine::ads::LocalAdNetwork>();
    ads.CloseInterstitial();
    if (!screen->isGameOver()) return false;
    const GameConfig* config = GameConfig::instance();
    GameData& data = GameData::instance();
    data.money = std::max(data.money, static_cast<double>(config->game.reviveCost));
    screen->ReviveWithCost();
    ads.CloseInterstitial();
    return true;
  }

  // Whether the match stands as the case wants it: in play, or paused.
  bool AsMeasured() const {
    if (UITwoPlayer* two = UITwoPlayer::instance.get()) {
      const bool paused = two->pausePanel && two->pausePanel->activeSelf();
      return spec_.screen == Screen::Paused ? paused : !two->isGameOver();
    }
    UISinglePlayer* one = UISinglePlayer::instance.get();
    if (!one) return false;
    const bool paused = one->pausePanel && one->pausePanel->activeSelf();
    return spec_.screen == Screen::Paused ? paused : !one->isGameOver();
  }

  // A homing arrow after the player's side: it passes through them unharmed and circles on,
  // so the computer's team is not thinned by it.
  void LaunchHomingArrow() {
    ConCreate* match = ConCreate::instance.get();
    if (!match) return;
    if (PSuperArrow* arrow = VoPool::GetPool<PSuperArrow>("PSuperArrow")) {
      arrow->setTarget(match->groupLeft);
      arrow->transform().setPosition({-5.f, 2.f, 0.f});
    }
  }

  void Pause() {
    if (UITwoPlayer* two = UITwoPlayer::instance.get()) two->Pause(true);
    if (UISinglePlayer* one = UISinglePlayer::instance.get()) one->Pause(true);
  }

  void Play(int frames) {
    for (int i = 0; i < frames && error_.empty(); ++i) {
      KeepInPlay();
      runtime_->Frame(kFrame);
    }
  }

  void Measure(benchmark::State& state, Result& result) {
    engine::World& w = world();
    auto& render = w.Get<engine::RenderSystem>();
    render.setDrawing(spec_.screen != Screen::Headless);
    // The first drawn frame makes the picture's caches (buffers, glyph atlases): a start-up
    // cost, not a steady frame's.
    if (spec_.screen != Screen::Headless) Play(1);
    w.Install<bench::DrawEndProbe>(probes_);  // last: every subsystem exists by now
    engine::PhysicsWorld& physics = w.Get<engine::PhysicsWorld>();
    bench::BareWorld bare(physics);
    engine::FramePhaseTimes times;
    w.SetPhaseTimes(&times);
    for (auto& s :
         {&result.logic, &result.physics, &result.both, &result.draw, &result.whole, &result.bare})
      s->values.reserve(static_cast<std::size_t>(spec_.frames));
    const char* traceDir = std::getenv("BENCH_TRACE");
    const bool trace = traceDir && *traceDir;
    for (auto _ : state) {
      if (KeepInPlay()) ++result.revives;
      if (!AsMeasured()) {
        result.error = "the match left the state being measured";
        state.SkipWithError(result.error.c_str());
        break;
      }
      {
        testing_support::AllocationCounter counter;
        probes_.counter = &counter;
        runtime_->Frame(kFrame);
        const std::size_t made = counter.count();
        result.allocations += made;
        result.drawAllocations += probes_.drawn();
        if (made > 0) ++result.framesWithAllocations;
        probes_.counter = nullptr;
      }
      double whole = 0.0;
      for (auto t : times.elapsed) whole += Us(t);
      const double p = Us(times[FramePhase::FixedPhysics]);
      const double d = Us(times[FramePhase::Draw]);
      result.physics.values.push_back(p);
      result.draw.values.push_back(d);
      result.whole.values.push_back(whole);
      result.logic.values.push_back(whole - p - d);
      result.both.values.push_back(whole - d);
      state.SetIterationTime((spec_.screen == Screen::Headless ? whole - d : d) * 1e-6);

      bare.Sync();
      double bareUs = 0.0;
      for (int i = 0; i < times.fixedSteps; ++i) {
        const auto t0 = Clock::now();
        bare.Step(w.time().fixedDeltaTime);
        bareUs += Us(Clock::now() - t0);
      }
      result.bare.values.push_back(bareUs);
      if (trace) {
        result.contactsPerFrame.push_back(physics.box2d().GetContactCount());
        result.bareContactsPerFrame.push_back(bare.contactCount());
      }
    }
    w.SetPhaseTimes(nullptr);
    result.bodies = physics.box2d().GetBodyCount();
    result.contacts = physics.box2d().GetContactCount();
    result.bareContacts = bare.contactCount();
    if (spec_.screen != Screen::Headless) SaveShot(render);
    if (trace) WriteTrace(std::string(traceDir) + "/" + spec_.name + ".csv", result);
  }

 private:
  static void WriteTrace(const std::string& path, const Result& r) {
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (!out) {
      std::fprintf(stderr, "MatchFrame: cannot write %s\n", path.c_str());
      return;
    }
    std::fprintf(out, "frame,logic_us,physics_us,draw_us,bare_us,contacts,bare_contacts\n");
    for (int i = 0; i < r.frames(); ++i) {
      const auto k = static_cast<std::size_t>(i);
      std::fprintf(out, "%d,%.1f,%.1f,%.1f,%.1f,%d,%d\n", i, r.logic.values[k], r.physics.values[k],
                   r.draw.values[k], r.bare.values[k], r.contactsPerFrame[k],
                   r.bareContactsPerFrame[k]);
    }
    std::fclose(out);
  }

  void SaveShot(engine::RenderSystem& render) {
    const char* dir = std::getenv("BENCH_SHOTS");
    if (!dir || !*dir) return;
    std::string error;
    if (!render.SaveScreenshot(std::string(dir) + "/" + spec_.name + ".png", error))
      std::fprintf(stderr, "MatchFrame: no picture of %s: %s\n", spec_.name, error.c_str());
  }

  const Case& spec_;
  ScratchDataFolder data_;
  bench::DrawProbes probes_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::string error_;
};

void BM_MatchFrame(benchmark::State& state, const Case* spec) {
  Result result;
  result.spec = spec;
  {
    MatchRun run(*spec);
    if (!run.error().empty()) {
      state.SkipWithError(run.error().c_str());
      return;
    }
    run.Play(spec->warmup);
    if (spec->homingArrow) {
      run.LaunchHomingArrow();
      run.Play(60);  // it is on its way
    }
    if (spec->screen == Screen::Paused) {
      run.Pause();
      run.Play(120);  // the panel slides in, the banner settles
    }
    if (!run.AsMeasured()) {
      state.SkipWithError("the match is not in the state to measure");
      return;
    }
    run.Measure(state, result);
  }
  if (result.frames() == 0) return;
  const Series& head = result.headline();
  const double n = result.frames();
  state.counters["mean_us"] = head.mean();
  state.counters["p50_us"] = head.percentile(0.5);
  state.counters["p99_us"] = head.percentile(0.99);
  state.counters["logic_us"] = result.logic.mean();
  state.counters["physics_us"] = result.physics.mean();
  state.counters["bare_step_us"] = result.bare.mean();
  state.counters["ratio"] = result.ratio();
  state.counters["allocs_per_frame"] = static_cast<double>(result.allocations) / n;
  state.counters["contacts"] = result.contacts;
  Results().push_back(std::move(result));
}

void PrintResults() {
  const auto& results = Results();
  if (results.empty()) return;
  std::printf("\n%-14s %6s %8s %8s %8s %8s %8s %8s %8s %7s %9s\n", "case", "frames", "mean_us",
              "p50_us", "p99_us", "logic", "physics", "bare", "ratio", "allocs", "contacts");
  for (const Result& r : results) {
    const Series& head = r.headline();
    std::printf("%-14s %6d %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f %8.2f %7.3f %9d\n", r.spec->name,
                r.frames(), head.mean(), head.percentile(0.5), head.percentile(0.99),
                r.logic.mean(), r.physics.mean(), r.bare.mean(), r.ratio(),
                static_cast<double>(r.allocations) / r.frames(), r.contacts);
  }
  std::printf(
      "(mean_us, p50_us, p99_us: logic and physics per frame; for drawn and paused "
      "cases, drawing; ratio: logic and physics over the bare steps, or drawing over the "
      "whole frame)\n\n");
  for (const Result& r : results) {
    const Series& head = r.headline();
    const double n = r.frames();
    nlohmann::ordered_json line;
    line["case"] = r.spec->name;
    line["frames"] = r.frames();
    line["mean_us"] = head.mean();
    line["p50_us"] = head.percentile(0.5);
    line["p99_us"] = head.percentile(0.99);
    line["logic_mean_us"] = r.logic.mean();
    line["logic_p50_us"] = r.logic.percentile(0.5);
    line["logic_p99_us"] = r.logic.percentile(0.99);
    line["physics_mean_us"] = r.physics.mean();
    line["physics_p50_us"] = r.physics.percentile(0.5);
    line["physics_p99_us"] = r.physics.percentile(0.99);
    line["frame_us"] = r.whole.mean();
    line["allocs_per_frame"] = static_cast<double>(r.allocations) / n;
    line["draw_allocs_per_frame"] = static_cast<double>(r.drawAllocations) / n;
    line["frames_with_allocs"] = r.framesWithAllocations;
    line["bare_step_us"] = r.bare.mean();
    line["ratio"] = r.ratio();
    line["bodies"] = r.bodies;
    line["contacts"] = r.contacts;
    line["bare_contacts"] = r.bareContacts;
    line["revives"] = r.revives;
    std::printf("%s\n", line.dump().c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetEchoToStderr(false);
  for (const Case& c : kCases) {
    benchmark::RegisterBenchmark((std::string("BM_MatchFrame/") + c.name).c_str(), BM_MatchFrame,
                                 &c)
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime()
        ->Iterations(c.frames);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintResults();
  return 0;
}
