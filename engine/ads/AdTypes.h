#pragma once
// Values the ad SDK speaks in: where a banner sits, its size, and an ad request.

#include <string>

namespace engine::ads {

enum class AdPosition { Top, Bottom };

// A banner format in pixels. The smart banner spans the screen's width and takes a height
// that suits the screen (see SmartHeight).
struct AdSize {
  int width = 320;
  int height = 50;
  bool smart = false;

  static constexpr AdSize Banner() { return {320, 50, false}; }
  static constexpr AdSize SmartBanner() { return {0, 0, true}; }
  static constexpr AdSize IABBanner() { return {468, 60, false}; }
  static constexpr AdSize Leaderboard() { return {728, 90, false}; }
  static constexpr AdSize MediumRectangle() { return {300, 250, false}; }

  // The smart banner's height for a screen of that height: 32 on short screens, 50 on
  // ordinary ones, 90 on tall ones.
  static int SmartHeight(int screenHeight);

  friend bool operator==(const AdSize&, const AdSize&) = default;
};

// What an ad is asked for with. The game asks with no targeting and no extras.
struct AdRequest {
  static AdRequest Default() { return {}; }
};

}  // namespace engine::ads
