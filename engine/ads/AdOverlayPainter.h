#pragma once
// Paints the local ad network's overlays with the drawing layer, after the UI: banners as a
// strip with an "Ad" badge and a small close button, the interstitial as a full-screen card,
// the rewarded video as a full-screen count-down. Captions are cached textures, made again
// only when their text or size changes.

#include <array>
#include <string>

#include "engine/ads/AdOverlay.h"
#include "engine/ui/TextTexture.h"

namespace engine {
class RenderContext;
class RenderSystem;
}  // namespace engine

namespace engine::ads {

class AdOverlayPainter {
 public:
  void Paint(RenderContext& context, RenderSystem& render, const AdOverlayState& state);
  void Release();

 private:
  struct BannerText {
    TextTexture badge, label;
  };
  void PaintBanner(RenderContext& context, RenderSystem& render, const BannerOverlay& banner,
                   BannerText& text);
  void PaintInterstitial(RenderContext& context, RenderSystem& render, const FullScreenOverlay& ad);
  void PaintRewarded(RenderContext& context, RenderSystem& render, const RewardedOverlay& ad);

  std::array<BannerText, 2> banners_;  // top, bottom
  TextTexture cardBadge_, cardTitle_, cardUnit_;
  TextTexture rewardTitle_, rewardCount_;
  std::string countText_;
};

}  // namespace engine::ads
