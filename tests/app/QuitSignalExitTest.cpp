// The game binary itself, ended by a signal in the middle of a long headless match.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "TestWorld.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kPatience = std::chrono::seconds(90);  // sanitizer builds start slowly

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string LastLine(const std::string& text) {
  std::string trimmed = text;
  while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
  const size_t start = trimmed.rfind('\n');
  return start == std::string::npos ? trimmed : trimmed.substr(start + 1);
}

// A nockout process playing a match that would last for days, its output kept in files.
class Match {
 public:
  explicit Match(const fs::path& folder)
      : out_(folder / "stdout.txt"), err_(folder / "stderr.txt"), data_(folder / "data") {
    fs::create_directories(data_);
    setenv("NOCKOUT_DATA_DIR", data_.c_str(), 1);
    const int out = open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_ = fork();
    if (pid_ == 0) {
      // Whatever runs the tests may ignore some (nohup); the game must see them.
      for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::signal(signal, SIG_DFL);
      dup2(out, STDOUT_FILENO);
      dup2(err, STDERR_FILENO);
      execl(NOCKOUT_BINARY, "nockout", "--headless", "--scene", "SinglePlayer", "--frames",
            "100000000", "--seed", "1", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out);
    close(err);
  }
  ~Match() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  fs::path saveFile() const { return data_ / "(GameData).vo"; }

  // Waits until the progress record is open (its file written); false if the game ended first.
  bool WaitUntilPlaying() {
    const auto until = Clock::now() + kPatience;
    while (Clock::now() < until) {
      if (Finished()) return false;
      std::error_code ec;
      if (fs::exists(saveFile(), ec)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  void Send(int signal) { ASSERT_EQ(kill(pid_, signal), 0); }
  // To the main thread alone: it stays pending apart from one sent to the process, so two of
  // the same kind sent while the game is stopped arrive as two.
  void SendToMainThread(int signal) { ASSERT_EQ(syscall(SYS_tgkill, pid_, pid_, signal), 0); }

  // Sends them all while the game is held stopped: it receives them together when it resumes.
  void SendTogether(std::initializer_list<int> signals) {
    Send(SIGSTOP);
    for (int signal : signals) Send(signal);
    Send(SIGCONT);
  }

  // The exit status once the process ends by itself; nothing when it is still running after
  // the patience runs out, or a signal ended it.
  std::optional<int> ExitCode() {
    const std::optional<int> status = Wait();
    if (!status || !WIFEXITED(*status)) return std::nullopt;
    return WEXITSTATUS(*status);
  }

  // The wait status once the process ends, or nothing after the patience runs out.
  std::optional<int> Wait() {
    const auto until = Clock::now() + kPatience;
    while (!Finished() && Clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return status_;
  }

  std::string out() const { return ReadText(out_); }
  std::string err() const { return ReadText(err_); }

 private:
  bool Finished() {
    if (status_) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    return status_.has_value();
  }

  fs::path out_, err_, data_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};

TEST(QuitSignalExit, ASignalQuitsCleanlySavesAndPrintsTheSummary) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    testing_support::TempDir folder;
    Match match(folder.path());
    ASSERT_TRUE(match.WaitUntilPlaying()) << match.err();
    // The file written at start-up goes; only the save on quit can bring it back.
    fs::remove(match.saveFile());
    match.Send(signal);
    const std::optional<int> status = match.Wait();
    ASSERT_TRUE(status) << "still running";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by the signal itself; stderr:\n" << match.err();
    EXPECT_EQ(WEXITSTATUS(*status), 0) << match.err();
    EXPECT_TRUE(fs::exists(match.saveFile())) << "the progress record was not saved on quit";

    const nlohmann::json summary = nlohmann::json::parse(LastLine(match.out()), nullptr, false);
    ASSERT_TRUE(summary.is_object()) << match.out();
    EXPECT_EQ(summary.value("scene", ""), "SinglePlayer");
    EXPECT_LT(summary.value("frames", 0u), 100000000u);
  }
}

// Ctrl-C pressed again while the game quits: it ends at once.
TEST(QuitSignalExit, ASecondSignalBeforeTheQuitIsDoneEndsItAtOnce) {
  testing_support::TempDir folder;
  Match match(folder.path());
  ASSERT_TRUE(match.WaitUntilPlaying()) << match.err();
  // Held stopped, the game receives both signals together when it resumes.
  match.Send(SIGSTOP);
  match.SendToMainThread(SIGINT);
  match.Send(SIGINT);
  match.Send(SIGCONT);
  const std::optional<int> code = match.ExitCode();
  ASSERT_TRUE(code) << "still running, or ended by the signal itself; stderr:\n" << match.err();
  EXPECT_EQ(*code, 128 + SIGINT);
  EXPECT_EQ(match.out().find("\"scene\""), std::string::npos) << "no summary after a hard stop";
}

// A supervisor (timeout, systemd) sends SIGTERM to the game and then to its process group, and
// a hang-up can come on top: none of that may cost the save.
TEST(QuitSignalExit, ARepeatedTerminationOrHangUpChangesNothing) {
  // Two of one kind pending at once are one; the quit-signal tests of the runtime send those.
  const std::pair<int, int> pairs[] = {{SIGHUP, SIGTERM}, {SIGTERM, SIGHUP}};
  for (const auto& [first, second] : pairs) {
    SCOPED_TRACE(std::string(strsignal(first)) + ", then " + strsignal(second));
    testing_support::TempDir folder;
    Match match(folder.path());
    ASSERT_TRUE(match.WaitUntilPlaying()) << match.err();
    fs::remove(match.saveFile());
    match.SendTogether({first, second});
    const std::optional<int> code = match.ExitCode();
    ASSERT_TRUE(code) << "still running, or ended by the signal itself; stderr:\n" << match.err();
    EXPECT_EQ(*code, 0) << match.err();
    EXPECT_TRUE(fs::exists(match.saveFile())) << "the progress record was not saved on quit";
    const nlohmann::json summary = nlohmann::json::parse(LastLine(match.out()), nullptr, false);
    EXPECT_EQ(summary.value("saved", false), true) << match.out();
  }
}

}  // namespace
