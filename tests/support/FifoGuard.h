#pragma once
// A named pipe for tests of code that must refuse one at once. Should the code open it and
// wait for a writer anyway, the guard opens the other end after a few seconds, so the test
// fails instead of hanging.

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace testing_support {

class FifoGuard {
 public:
  // Makes the pipe at `path`.
  explicit FifoGuard(std::filesystem::path path);
  ~FifoGuard();
  FifoGuard(const FifoGuard&) = delete;
  FifoGuard& operator=(const FifoGuard&) = delete;

  // Call once the code under test has returned: true when it had to be freed from the pipe.
  bool Release();

 private:
  std::filesystem::path path_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool released_ = false;
  bool unblocked_ = false;
  std::thread watcher_;
};

}  // namespace testing_support
