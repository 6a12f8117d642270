#pragma once
// Where a picture of a fixed aspect (width / height) goes in a window: as large as fits,
// centred, with bars on the two sides left over.

namespace engine {

struct Letterbox {
  // In the window's drawable pixels, origin top-left.
  int x = 0, y = 0, width = 0, height = 0;

  static Letterbox Fit(int outputWidth, int outputHeight, float aspect);
};

}  // namespace engine
