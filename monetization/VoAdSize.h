#pragma once

#include <cstdint>

// A banner format; any other value reads as SMART_BANNER.
enum class VoAdSize : std::int32_t {
  BANNER = 0,            // 320 x 50
  SMART_BANNER = 1,      // the screen's width, a height that suits the device
  IAB_BANNER = 2,        // 468 x 60
  LEADERBOARD = 3,       // 728 x 90
  MEDIUM_RECTANGLE = 4,  // 300 x 250
};
