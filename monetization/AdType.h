#pragma once

#include <cstdint>

// An ad placement.
enum class AdType : std::int32_t { BANNER_TOP = 0, BANNER_BOTTOM = 1, INTERSTITIAL = 2 };
