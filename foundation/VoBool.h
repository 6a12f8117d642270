#pragma once
// Null tests, with an optional callback that runs whatever the result.

#include <functional>
#include <vector>

struct VoBool {
  template <typename T>
  static bool nullPtr(const T* obj) {
    return obj == nullptr;
  }
  // A missing array or one without elements.
  template <typename T>
  static bool nullPtr(const std::vector<T>* array) {
    return array == nullptr || array->empty();
  }
  // Runs `callback` after the test; an unset callback throws std::bad_function_call.
  template <typename T>
  static bool nullPtr(const T* obj, const std::function<void()>& callback) {
    bool result = obj == nullptr;
    callback();
    return result;
  }
  template <typename T>
  static bool nullPtr(const std::vector<T>* array, const std::function<void(bool)>& callback) {
    bool result = nullPtr(array);
    callback(result);
    return result;
  }
};
