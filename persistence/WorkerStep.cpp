#include "persistence/WorkerStep.h"

#include <exception>
#include <system_error>
#include <thread>

void RunWorkerStep(const std::function<void()>& step) {
  std::exception_ptr failure;
  auto body = [&] {
    try {
      step();
    } catch (...) {
      failure = std::current_exception();
    }
  };
  bool ran = false;
  try {
    std::thread worker(body);
    ran = true;
    worker.join();
  } catch (const std::system_error&) {
    // No thread to be had: the caller would wait for it anyway, so run the step here.
    if (!ran) body();
  }
  if (failure) std::rethrow_exception(failure);
}
