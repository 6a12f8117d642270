#pragma once

#include <vector>

struct VoArray {
  // Sets every element to `dflt` and returns the same array.
  template <typename T>
  static std::vector<T>& clear(std::vector<T>& array, const T& dflt = T{}) {
    for (T& element : array) element = dflt;
    return array;
  }
};
