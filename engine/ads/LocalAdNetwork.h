#pragma once
// An ad network that needs no network: each ad "loads" after a short delay, banners show at
// the top or bottom of the screen, the interstitial as a full-screen overlay and the rewarded
// video as a full-screen count-down, each with a close button that raises ad-closed. As a
// phone does behind a full-screen ad, the application is paused from the frame after one
// shows until the frame after it closes (World::PauseSource::Overlay); the network keeps its
// own clock and goes on running meanwhile. It is the world's subsystem
// (World::Get<LocalAdNetwork>()), advanced once a frame at the drawing step; the overlays are plain
// state (overlay()). Once it makes its first ad it paints them through the world's RenderSystem,
// above the UI, and claims the presses that land on a close button, and every press while a
// full-screen ad shows, so the game under the ad does not also act on them. An AdOverlayDrawer set
// with SetDrawer sees the same state.
//
// Tests drive it without waiting: LoadNow() completes every pending load, the Close* calls
// press the close buttons.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdOverlayPainter.h"
#include "engine/ads/AdSdk.h"
#include "engine/core/Subsystem.h"
#include "engine/render/RenderSystem.h"

namespace engine::ads {

struct LocalAdOptions {
  float loadDelay = 0.5f;          // seconds from a load request to the ad
  float rewardedDuration = 5.f;    // length of the rewarded video's count-down
  float closeButtonSize = 40.f;    // pixels; smaller on banners that are lower than that
  int fallbackScreenWidth = 1280;  // used when the network runs outside a world
  int fallbackScreenHeight = 720;
};

class LocalAdNetwork final : public Subsystem, public AdSdk {
 public:
  explicit LocalAdNetwork(LocalAdOptions options = {});
  ~LocalAdNetwork() override;

  std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                               AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  RewardBasedVideoAd& rewardBasedVideo() override;

  LocalAdOptions& options() { return options_; }

  // Overlays draw in this order among the RenderSystem's overlays: above the others.
  static constexpr int kOverlayOrder = 1000;

  SubsystemOrder order() const override { return SubsystemOrder::Ads; }
  // The ads are what runs while the game behind them is paused.
  bool runsWhilePaused() const override { return true; }
  // The frame's update: Advance by the frame time.
  void Update(float dt) override { Advance(dt); }
  // Hands the overlays to the drawer set with SetDrawer (the render system paints them too).
  void Draw() override;
  void Shutdown() override;
  // Completes the loads that are due, runs the count-down and acts on the presses claimed
  // this frame.
  void Advance(float dt);

  // Completes every pending load at once; returns how many.
  int LoadNow();
  // Press the close button of what is showing; false when nothing of that kind shows.
  bool CloseInterstitial();
  bool CloseRewardedVideo();
  bool CloseBanner(AdPosition position);
  // A press at a screen point: closes the topmost ad whose close button it hits.
  bool PressAt(glm::vec2 screenPoint);

  size_t pendingLoads() const;
  int loadRequests() const { return loadRequests_; }

  // What shows now, rebuilt on each call.
  const AdOverlayState& overlay();
  void SetDrawer(AdOverlayDrawer* drawer) { drawer_ = drawer; }
  // Whether the overlays are painted by the world's RenderSystem (from the first ad on).
  bool painting() const { return static_cast<bool>(overlayHandle_); }

  class LocalAd;

 private:
  friend class LocalAd;
  double Now() const;
  glm::vec2 ScreenSize() const;
  void Register(LocalAd* ad);
  void Unregister(LocalAd* ad);
  bool IsRegistered(const LocalAd* ad) const;
  void CompleteLoad(LocalAd& ad);
  void Close(LocalAd& ad);
  LocalAd* FindShowing(int kind, AdPosition position) const;
  AdRect BannerRect(const LocalAd& ad) const;
  AdRect CloseRect(const AdRect& owner) const;
  // Hooks the network into its world's drawing and input, once.
  void Attach();
  // Pauses the application when a full-screen ad has come up, resumes it when none is left.
  void HoldForFullScreen();
  // Whether a press at that point belongs to an ad; if so it is kept for Advance.
  bool ClaimPress(glm::vec2 screenPoint);

  LocalAdOptions options_;
  std::vector<LocalAd*> ads_;  // every live ad, in creation order
  std::vector<LocalAd*> scratch_;
  std::unique_ptr<RewardBasedVideoAd> rewarded_;
  AdOverlayDrawer* drawer_ = nullptr;
  AdOverlayState overlay_;
  double clock_ = 0.0;    // seconds the network has advanced
  bool holding_ = false;  // the application is paused for a full-screen ad
  int loadRequests_ = 0;
  AdOverlayPainter painter_;
  OverlayHandle overlayHandle_;
  bool attached_ = false;
  std::vector<glm::vec2> presses_, pressScratch_;
};

}  // namespace engine::ads
