/*
 * Returns the fixed moment if one is set, otherwise the system's local time, with a mutex guarding
 * the fixed value.
 */
#include "engine/core/Clock.h"

#include <ctime>
#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;
std::optional<LocalDateTime> g_fixed;
}  // namespace

LocalDateTime Clock::Now() {
  {
    std::lock_guard lock(g_mutex);
    if (g_fixed) return *g_fixed;
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // std::tm counts years from 1900 and months from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

void Clock::Set(std::optional<LocalDateTime> moment) {
  std::lock_guard lock(g_mutex);
  g_fixed = moment;
}

}  // namespace engine
