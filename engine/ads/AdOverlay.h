#pragma once
// What the local ad network shows, as plain state for a drawer to paint after the UI.
// Rectangles are in screen pixels with the origin at the bottom-left corner, y up, as input
// positions are; a press inside a close button closes that ad.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ads/AdTypes.h"

namespace engine::ads {

struct AdRect {
  float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
  bool Contains(glm::vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  friend bool operator==(const AdRect&, const AdRect&) = default;
};

struct BannerOverlay {
  AdPosition position = AdPosition::Top;
  AdRect rect;
  AdRect closeButton;
  std::string adUnitId;
};

struct FullScreenOverlay {
  bool showing = false;
  AdRect rect;
  AdRect closeButton;
  std::string adUnitId;
};

struct RewardedOverlay : FullScreenOverlay {
  float duration = 0.f;   // seconds the video runs
  float remaining = 0.f;  // seconds left of the count-down; 0 once it has run out
};

struct AdOverlayState {
  std::vector<BannerOverlay> banners;  // every banner showing, in creation order
  FullScreenOverlay interstitial;
  RewardedOverlay rewardedVideo;

  bool empty() const { return banners.empty() && !interstitial.showing && !rewardedVideo.showing; }
};

// Implemented by the drawing layer; called once a frame, after the UI is drawn.
class AdOverlayDrawer {
 public:
  virtual ~AdOverlayDrawer() = default;
  virtual void DrawAdOverlays(const AdOverlayState& state) = 0;
};

}  // namespace engine::ads
