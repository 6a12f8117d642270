#pragma once
// The ad SDK as the game sees it: banner views, an interstitial, the shared rewarded-video
// service, and the factory that makes them. Events are raised on the main thread, to the
// handlers in subscription order over the list held when the raise began, so a handler may
// unsubscribe or destroy the ad that raised it.
//
// Sdk() is the SDK in use: whatever SetSdk installed, else the current world's local ad
// network (LocalAdNetwork), which needs no network at all.

#include <memory>
#include <string>

#include "engine/ads/AdTypes.h"
#include "engine/core/Event.h"

namespace engine::ads {

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  virtual std::string ToString() const = 0;

  Event<void()> OnAdLoaded;
  Event<void()> OnAdClosed;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
  virtual std::string ToString() const = 0;

  Event<void()> OnAdLoaded;
  Event<void()> OnAdClosed;
};

// One shared object per SDK.
class RewardBasedVideoAd {
 public:
  virtual ~RewardBasedVideoAd() = default;
  virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;

  Event<void()> OnAdClosed;
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;
  virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                       AdPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  virtual RewardBasedVideoAd& rewardBasedVideo() = 0;
};

AdSdk& Sdk();
// Installs another SDK (nullptr goes back to the local network). Not owned.
void SetSdk(AdSdk* sdk);

}  // namespace engine::ads
