// Start-up: the game binary run as a player's script runs it, headless, to the end of its
// first frame of each scene, then its exit (the save written, the world torn down). Each
// iteration is one whole process, the dynamic loader included, so the figures are wall time.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

extern char** environ;

namespace {

// A save folder of its own, so the runs neither read nor write the player's.
class DataFolder {
 public:
  DataFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("nockout-startup-" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(path_);
  }
  ~DataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void BM_StartUpToTheFirstFrame(benchmark::State& state, const char* scene) {
  DataFolder data;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("NOCKOUT_DATA_DIR=", 0) != 0) env.emplace_back(*e);
  env.push_back("NOCKOUT_DATA_DIR=" + data.path().string());
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string args[] = {NOCKOUT_BINARY, "--headless", "--quiet", "--frames", "1", "--scene", scene};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) {
      state.SkipWithError("cannot start the game binary");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game binary failed");
      break;
    }
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  posix_spawn_file_actions_destroy(&files);
}

BENCHMARK_CAPTURE(BM_StartUpToTheFirstFrame, Menu, "Menu")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUpToTheFirstFrame, SinglePlayer, "SinglePlayer")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUpToTheFirstFrame, TwoPlayer, "TwoPlayer")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
