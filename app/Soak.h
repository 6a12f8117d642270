#pragma once
// The soak: a headless match played for a long stretch of simulated time with the bot on the
// people's sides and a player who presses "Play again" whenever a match ends, watched for what
// only time shows: error lines, pooled copies that leak or are stranded, resident memory that
// grows. It prints a table of what it measured and one JSON line, and fails when
//   - any error line was logged,
//   - a pool's copies are not all accounted for at the end (each free, or in use under owners
//     that are themselves live),
//   - resident memory grew by 1 % or more between minute `rssFrom` and the last minute.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

struct SoakOptions {
  std::string scene = "SinglePlayer";
  std::uint64_t minutes = 60;  // simulated minutes of 3,600 frames
  std::uint64_t seed = 1;
  std::vector<std::string> settings;  // --set overrides
  std::uint64_t rssFrom = 10;         // the minute memory growth is measured from
  bool checkRss = true;               // off under sanitizers, whose quarantine grows by design
  bool quiet = false;                 // no log lines on stderr
};

// 0 when the soak passed, 1 when it failed or could not run, 2 for a bad option.
int RunSoak(const SoakOptions& options, std::ostream& out, std::ostream& err);

// The soak's command line: nockout-soak [--scene S] [--minutes M] [--seed S] [--set P=V]...
// [--rss-from M] [--no-rss-check] [--quiet].
int SoakMain(const std::vector<std::string>& args);

}  // namespace app
