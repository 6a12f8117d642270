/*
 * Writes the ad adapter's JSON settings into a directory the test chose, with one shared unit
 * identifier for all four placements; the tests call it before the adapter starts.
 */
#pragma once
// The ad adapter's asset for tests: valid unit identifiers and the three show-on-load flags.

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace testing_support {

inline constexpr const char* kTestAdUnit = "ca-app-pub-0000000000000000/0000000000";

// The directory must already exist, since an ofstream creates the file but no folders.
inline void WriteAdMobAsset(const std::filesystem::path& resources, bool top, bool bottom,
                            bool interstitial) {
  nlohmann::json j = {{"bannerTop", kTestAdUnit},
                      {"bannerBottom", kTestAdUnit},
                      {"interstitial", kTestAdUnit},
                      {"rewardVideo", kTestAdUnit},
                      {"showBannerTopOnLoaded", top},
                      {"showBannerBottomOnLoaded", bottom},
                      {"showInstertitialOnLoaded", interstitial}};
  // The temporary stream closes at the end of this statement, so the file is complete on return.
  std::ofstream(resources / "VoAdMob.json") << j.dump();
}

}  // namespace testing_support
