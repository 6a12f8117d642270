/*
 * A watcher thread sleeps up to five seconds for Release, then tries the pipe's write end every 50
 * milliseconds until released. The mutex guards both flags while the thread runs.
 */
#include "FifoGuard.h"

#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {

FifoGuard::FifoGuard(std::filesystem::path path) : path_(std::move(path)) {
  ::mkfifo(path_.c_str(), 0600);
  watcher_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    if (done_.wait_for(lock, std::chrono::seconds(5), [this] { return released_; })) return;
    // Someone waits on the pipe: a writer that comes and goes gives the reader its end.
    while (!released_) {
      // With O_NONBLOCK this open fails at once while no reader has the pipe open, so success
      // means that one was waiting.
      int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        unblocked_ = true;
        ::close(fd);
      }
      done_.wait_for(lock, std::chrono::milliseconds(50), [this] { return released_; });
    }
  });
}

FifoGuard::~FifoGuard() {
  Release();
}

bool FifoGuard::Release() {
  {
    std::lock_guard lock(mutex_);
    released_ = true;
  }
  done_.notify_all();
  // The lock is already given up here, as the watcher needs it to wake and finish. After the join
  // unblocked_ can be read without it.
  if (watcher_.joinable()) watcher_.join();
  return unblocked_;
}

}  // namespace testing_support
