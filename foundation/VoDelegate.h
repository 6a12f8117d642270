#pragma once

#include <functional>
#include <utility>

struct VoDelegate {
  // Calls the callback when it is set; an unset one is skipped.
  template <typename Signature, typename... Args>
  static void InvokeSafe(const std::function<Signature>& callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
  }
};
