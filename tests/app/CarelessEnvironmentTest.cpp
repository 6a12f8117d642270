// The game binary where its surroundings are careless: output nobody reads or that cannot be
// written, another game on the same data folder, a folder it cannot write, cipher settings that
// cannot work, record counters at their limit.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "persistence/DataFolderLock.h"
#include "persistence/SaveCodec.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string LastLine(const std::string& text) {
  std::string trimmed = text;
  while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
  const size_t start = trimmed.rfind('\n');
  return start == std::string::npos ? trimmed : trimmed.substr(start + 1);
}

// Where a run's standard output goes.
enum class Output { File, Closed, Full, BrokenPipe };

struct Outcome {
  int status = -1;  // the wait status
  std::string out, err;

  bool exited(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
  nlohmann::json summary() const { return nlohmann::json::parse(LastLine(out), nullptr, false); }
};

// Runs the binary with `args` in `folder`, the environment changed by `env` (an empty value
// removes the variable). Standard error goes to a file, but into the broken pipe too when
// standard output does.
Outcome RunNockout(const fs::path& folder, const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& env, Output output = Output::File) {
  const fs::path outFile = folder / "stdout.txt", errFile = folder / "stderr.txt";
  int pipeEnds[2] = {-1, -1};
  if (output == Output::BrokenPipe) {
    EXPECT_EQ(::pipe(pipeEnds), 0);
    ::close(pipeEnds[0]);  // nobody will ever read
  }
  const pid_t pid = fork();
  if (pid == 0) {
    for (const auto& [name, value] : env) {
      if (value.empty())
        ::unsetenv(name.c_str());
      else
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(err, STDERR_FILENO);
    switch (output) {
      case Output::File:
        ::dup2(::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
        break;
      case Output::Closed:
        ::close(STDOUT_FILENO);
        break;
      case Output::Full:
        ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO);
        break;
      case Output::BrokenPipe:
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        break;
    }
    ::signal(SIGPIPE, SIG_DFL);  // as a shell starts it
    std::vector<char*> argv;
    std::string name = "nockout";
    argv.push_back(name.data());
    std::vector<std::string> copies = args;
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(NOCKOUT_BINARY, argv.data());
    _exit(127);
  }
  if (pipeEnds[1] >= 0) ::close(pipeEnds[1]);
  Outcome run;
  ::waitpid(pid, &run.status, 0);
  run.out = ReadText(outFile);
  run.err = ReadText(errFile);
  return run;
}

class CarelessEnvironment : public ::testing::Test {
 protected:
  fs::path Data() const { return dir_.path() / "data"; }
  fs::path SaveFile() const { return Data() / "(GameData).vo"; }
  std::map<std::string, std::string> Env() const { return {{"NOCKOUT_DATA_DIR", Data()}}; }

  // The record the save file holds.
  nlohmann::json Saved() const {
    return nlohmann::json::parse(savecodec::Decode(ReadText(SaveFile())), nullptr, false);
  }
  void Import(const std::string& json) {
    WriteText(dir_.path() / "import.json", json);
    const Outcome run =
        RunNockout(dir_.path(), {"save", "import", dir_.path() / "import.json"}, Env());
    ASSERT_TRUE(run.exited(0)) << run.err;
  }
  std::vector<std::string> Match(const std::string& frames) const {
    return {"--headless", "--quiet", "--scene", "SinglePlayer", "--frames", frames, "--seed", "1"};
  }

  testing_support::TempDir dir_;
};

// A minute of seed 1 earns money; the record must reach the disk whatever became of the output.
TEST_F(CarelessEnvironment, OutputThatCannotBeWrittenCostsTheSummaryNeverTheSave) {
  struct Case {
    const char* what;
    Output output;
    const char* reason;  // empty: standard error is lost too
  };
  const Case cases[] = {
      {"a reader that went away", Output::BrokenPipe, ""},
      {"a closed stdout", Output::Closed, "Bad file descriptor"},
      {"a full disk", Output::Full, "No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Data());
    std::vector<std::string> args = Match("3600");
    args.erase(args.begin() + 1);  // log lines too, into the same broken output
    const Outcome run = RunNockout(dir_.path(), args, Env(), c.output);
    ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status);
    EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.err;
    if (*c.reason) {
      EXPECT_EQ(LastLine(run.err),
                std::string("nockout: cannot write to standard output: ") + c.reason);
    }
    const nlohmann::json saved = Saved();
    ASSERT_TRUE(saved.is_object()) << "the save was damaged";
    EXPECT_GT(saved.value("money", 0.0), 0.0) << "the progress was not saved";
  }
  const Outcome shown = RunNockout(dir_.path(), {"save", "show"}, Env(), Output::Full);
  EXPECT_TRUE(shown.exited(1));
  EXPECT_EQ(shown.err, "nockout: cannot write to standard output: No space left on device\n");
}

TEST_F(CarelessEnvironment, TheSummarySaysWhetherTheProgressWasSaved) {
  const Outcome saved = RunNockout(dir_.path(), Match("60"), Env());
  ASSERT_TRUE(saved.exited(0)) << saved.err;
  EXPECT_EQ(saved.summary().value("saved", false), true) << saved.out;

  // A data folder that cannot be made: the run plays, and says it could not save.
  WriteText(dir_.path() / "a-file", "x");
  const Outcome unsaved =
      RunNockout(dir_.path(), Match("60"), {{"NOCKOUT_DATA_DIR", dir_.path() / "a-file" / "data"}});
  ASSERT_TRUE(unsaved.exited(0)) << unsaved.err;
  const nlohmann::json summary = unsaved.summary();
  ASSERT_TRUE(summary.contains("saved")) << unsaved.out;
  EXPECT_EQ(summary["saved"], false);
}

TEST_F(CarelessEnvironment, ASecondGameOnTheDataFolderSaysSoAndWritesNothing) {
  fs::create_directories(Data());
  DataFolderLock running(Data());  // the first game
  ASSERT_EQ(running.state(), DataFolderLock::State::Held);
  const Outcome fresh = RunNockout(dir_.path(), Match("60"), Env());
  ASSERT_TRUE(fresh.exited(0)) << fresh.err;
  EXPECT_EQ(fresh.err, "nockout: another game is running on " + Data().string() +
                           "; this one plays without saving\n");
  EXPECT_EQ(fresh.summary().value("saved", true), false) << fresh.out;
  EXPECT_FALSE(fs::exists(SaveFile())) << "a save was written";
  EXPECT_TRUE(RunNockout(dir_.path(), {"save", "show"}, Env()).exited(1));

  // Over an existing save: read, played, not written; and no import behind its back either.
  WriteText(SaveFile(), savecodec::Encode(R"({"money":7,"scoreList":[3]})"));
  const std::string before = ReadText(SaveFile());
  const Outcome second = RunNockout(dir_.path(), Match("3600"), Env());
  ASSERT_TRUE(second.exited(0)) << second.err;
  EXPECT_EQ(second.summary().value("saved", true), false) << second.out;
  EXPECT_EQ(ReadText(SaveFile()), before);
  WriteText(dir_.path() / "import.json", R"({"money":99})");
  const Outcome import =
      RunNockout(dir_.path(), {"save", "import", dir_.path() / "import.json"}, Env());
  EXPECT_TRUE(import.exited(1));
  EXPECT_NE(import.err.find("a running game holds"), std::string::npos) << import.err;
  EXPECT_EQ(ReadText(SaveFile()), before);
}

// The cipher settings come from the environment; one that cannot work is named at start-up,
// before any save is read or written, and its value is never shown.
TEST_F(CarelessEnvironment, UnusableCipherSettingsAreNamedAtStartUp) {
  std::map<std::string, std::string> env = Env();
  env["NOCKOUT_SAVE_IV"] = "sesame";
  for (const std::vector<std::string>& args :
       {Match("60"), std::vector<std::string>{"save", "show"}}) {
    SCOPED_TRACE(args[0]);
    const Outcome run = RunNockout(dir_.path(), args, env);
    EXPECT_TRUE(run.exited(1)) << run.err;
    EXPECT_EQ(run.err,
              "nockout: NOCKOUT_SAVE_IV must be 16 characters (one cipher block), not 6\n");
    EXPECT_EQ(run.out, "");
  }
  EXPECT_FALSE(fs::exists(Data()));
}

// `save show` only reads: it makes no data folder, with --file or without.
TEST_F(CarelessEnvironment, ShowingASaveCreatesNothing) {
  const Outcome named =
      RunNockout(dir_.path(), {"save", "show", "--file", dir_.path() / "x.vo"}, Env());
  EXPECT_TRUE(named.exited(1));
  EXPECT_FALSE(fs::exists(Data()));
  const Outcome plain = RunNockout(dir_.path(), {"save", "show"}, Env());
  EXPECT_TRUE(plain.exited(1));
  EXPECT_FALSE(fs::exists(Data()));

  // The platform's own folder, from HOME: looked for where the game saves, not made.
  const fs::path home = dir_.path() / "home";
  fs::create_directories(home);
  const std::map<std::string, std::string> platform = {
      {"NOCKOUT_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", home}};
  const Outcome shown = RunNockout(dir_.path(), {"save", "show"}, platform);
  EXPECT_TRUE(shown.exited(1));
  EXPECT_EQ(shown.err, "nockout: no file at " +
                           (home / ".local/share/Nockout/Nockout/(GameData).vo").string() + "\n");
  EXPECT_FALSE(fs::exists(home / ".local"));
  ASSERT_TRUE(RunNockout(dir_.path(), Match("1"), platform).exited(0));
  EXPECT_TRUE(fs::exists(home / ".local/share/Nockout/Nockout/(GameData).vo"));
  EXPECT_TRUE(RunNockout(dir_.path(), {"save", "show"}, platform).exited(0));
}

// A counter at its type's maximum stays there, and money beyond every integer is reported as
// the number it is.
TEST_F(CarelessEnvironment, RecordCountersStopAtTheirMaximum) {
  Import(R"({"killed":2147483647,"headshot":2147483647,"money":1e308})");
  const Outcome run = RunNockout(dir_.path(), Match("3600"), Env());
  ASSERT_TRUE(run.exited(0)) << run.err;
  const nlohmann::json summary = run.summary();
  ASSERT_TRUE(summary.is_object()) << run.out;
  EXPECT_EQ(summary["money"], 1e308);
  EXPECT_GT(summary["score"].get<int>(), 0) << "no kill in the minute; the case tests nothing";
  const nlohmann::json saved = Saved();
  EXPECT_EQ(saved["killed"], 2147483647);
  EXPECT_EQ(saved["headshot"], 2147483647);
}

}  // namespace
