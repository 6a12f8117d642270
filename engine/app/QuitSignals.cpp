#include "engine/app/QuitSignals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace engine {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Read and written from a signal handler: it must never take a lock.
std::atomic<int> g_received{0};
static_assert(std::atomic<int>::is_always_lock_free);

int g_installs = 0;
struct sigaction g_previous[std::size(kSignals)];

extern "C" void OnQuitSignal(int signal) {
  int none = 0;
  if (g_received.compare_exchange_strong(none, signal)) return;
  // A quit is under way. Supervisors repeat SIGTERM (to the process, then to its group) and a
  // hang-up can follow it; only a person pressing Ctrl-C once more means "now".
  if (signal == SIGINT) _exit(128 + signal);
}

}  // namespace

QuitSignals::QuitSignals() {
  if (g_installs++ > 0) return;
  g_received.store(0);
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // Reads and writes under way (the save's worker) carry on instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < std::size(kSignals); ++i) {
    sigaction(kSignals[i], nullptr, &g_previous[i]);
    // A signal ignored by whoever started us (nohup, a background job) stays ignored.
    if (g_previous[i].sa_handler == SIG_IGN) continue;
    sigaction(kSignals[i], &action, nullptr);
  }
}

QuitSignals::~QuitSignals() {
  if (--g_installs > 0) return;
  for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
}

int QuitSignals::received() {
  return g_received.load();
}

const char* QuitSignals::NameOf(int signal) {
  switch (signal) {
    case SIGTERM:
      return "SIGTERM";
    case SIGINT:
      return "SIGINT";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "a signal";
  }
}

}  // namespace engine
