// Saving and opening the progress record: the whole path (JSON, key derivation, cipher,
// stream, atomic replace with syncs, worker thread) and the parts without the disk.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>

#include <benchmark/benchmark.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "persistence/GameData.h"
#include "persistence/SaveCodec.h"
#include "persistence/VoFile.h"

namespace {

// A world and a data folder of its own for each benchmark.
class Fixture {
 public:
  Fixture() {
    dir_ = std::filesystem::temp_directory_path() /
           ("nockout-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_);
    engine::Application::SetPersistentDataPath(dir_);
    engine::Log::SetEchoToStderr(false);
    world_ = std::make_unique<engine::World>();
  }
  ~Fixture() {
    world_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::World> world_;
};

GameData Played() {
  GameData data;
  data.money = 123456;
  data.arrowLevel = 7;
  data.scoreList = {900, 800, 700, 600, 500, 400, 300, 200, 100, 50};
  return data;
}

void BM_SaveGameData(benchmark::State& state) {
  Fixture fixture;
  auto data = VoFile::Open<GameData>("");
  *data = Played();
  data->path(VoDevice::filePath<GameData>());
  for (auto _ : state) benchmark::DoNotOptimize(VoFile::Save(*data));
}
BENCHMARK(BM_SaveGameData)->Unit(benchmark::kMicrosecond);

void BM_OpenGameData(benchmark::State& state) {
  Fixture fixture;
  auto data = VoFile::Open<GameData>("");
  *data = Played();
  data->path(VoDevice::filePath<GameData>());
  VoFile::Save(*data);
  for (auto _ : state) benchmark::DoNotOptimize(VoFile::Open<GameData>(""));
}
BENCHMARK(BM_OpenGameData)->Unit(benchmark::kMicrosecond);

void BM_EncodeGameData(benchmark::State& state) {
  const std::string json = RecordToJsonText(Played());
  for (auto _ : state) benchmark::DoNotOptimize(savecodec::Encode(json));
}
BENCHMARK(BM_EncodeGameData)->Unit(benchmark::kMicrosecond);

void BM_DecodeGameData(benchmark::State& state) {
  const std::string file = savecodec::Encode(RecordToJsonText(Played()));
  for (auto _ : state) benchmark::DoNotOptimize(savecodec::Decode(file));
}
BENCHMARK(BM_DecodeGameData)->Unit(benchmark::kMicrosecond);

// A record whose score list has `entries` entries: saving and opening it must cost time in
// proportion to its size, so the time per entry (the per_entry counter) stays flat from
// 10k to 1M entries.
GameData WithScores(std::int64_t entries) {
  GameData data = Played();
  data.scoreList.resize(static_cast<std::size_t>(entries));
  for (std::size_t i = 0; i < data.scoreList.size(); ++i)
    data.scoreList[i] = static_cast<std::int32_t>(1000000 + i);
  return data;
}

void CountEntries(benchmark::State& state) {
  state.counters["per_entry"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SaveLongScoreList(benchmark::State& state) {
  Fixture fixture;
  auto data = VoFile::Open<GameData>("");
  *data = WithScores(state.range(0));
  data->path(VoDevice::filePath<GameData>());
  for (auto _ : state) benchmark::DoNotOptimize(VoFile::Save(*data));
  CountEntries(state);
}
BENCHMARK(BM_SaveLongScoreList)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

void BM_OpenLongScoreList(benchmark::State& state) {
  Fixture fixture;
  auto data = VoFile::Open<GameData>("");
  *data = WithScores(state.range(0));
  data->path(VoDevice::filePath<GameData>());
  VoFile::Save(*data);
  for (auto _ : state) benchmark::DoNotOptimize(VoFile::Open<GameData>(""));
  CountEntries(state);
}
BENCHMARK(BM_OpenLongScoreList)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// The JSON text alone, where the quadratic writer showed.
void BM_RecordToJsonLongScoreList(benchmark::State& state) {
  const GameData data = WithScores(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(RecordToJsonText(data));
  CountEntries(state);
}
BENCHMARK(BM_RecordToJsonLongScoreList)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
