#pragma once
// The adapter between the ads facade and the ad network's SDK: one top banner, one bottom
// banner, one interstitial and the rewarded-video service, each kept loaded, answering the
// facade's show, hide and reward requests. All of its state is static and lives for the run.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/ads/AdSdk.h"
#include "engine/core/Event.h"
#include "engine/core/WorldLocal.h"
#include "foundation/EditorSingleton.h"
#include "monetization/VoAdSize.h"
#include "monetization/VoMonetization.h"

class VoAdMob : public EditorSingleton<VoAdMob> {
 public:
  using BannerSlot = std::unique_ptr<engine::ads::BannerView>;
  using Action = VoMonetization::Action;

  static constexpr int adUnitIdLength = 38;

  VoAdSize bannerTopSize = VoAdSize::SMART_BANNER;
  VoAdSize bannerBottomSize = VoAdSize::SMART_BANNER;
  std::string bannerTop;
  std::string bannerBottom;
  std::string interstitial;
  std::string rewardVideo;
  // Show the placement when its first ad arrives; each is cleared in memory once used.
  bool showBannerTopOnLoaded = false;
  bool showBannerBottomOnLoaded = false;
  bool showInstertitialOnLoaded = false;

  // The placements of this world's ad network (read as *bannerTopAd and so on).
  inline static engine::WorldLocal<BannerSlot> bannerTopAd;
  inline static engine::WorldLocal<BannerSlot> bannerBottomAd;
  inline static engine::WorldLocal<std::unique_ptr<engine::ads::InterstitialAd>> interstitialAd;
  inline static engine::WorldLocal<engine::ads::RewardBasedVideoAd*> rewardVideoAds;
  // Bound to the callbacks of the rewarded video now showing.
  inline static engine::WorldLocal<std::function<void()>> OnVideoRewarded;

  // Not empty, holds "ca-app-pub-", and exactly adUnitIdLength characters.
  static bool Validate(const std::string& adUnitId);

  // Logs the base line, then joins the facade's onAdInitialize.
  void OnInitialized() override;
  static void OnAdInitialize();

  static void Show(VoMonetization::AdTypes types);
  static void Hide(VoMonetization::AdTypes types);
  // Rebuilds the placements named.
  static void Create(VoMonetization::AdTypes types);

  static void CreateBanner(BannerSlot& slot, const std::string& uid,
                           engine::ads::AdPosition position, VoAdSize size);
  static void CreateInterstitial();
  static void CreateVideoReward();
  static void ShowBanner(BannerSlot& slot);
  static void HideBanner(BannerSlot& slot);
  static engine::ads::AdSize GetAdSize(VoAdSize size);
  static std::string GetBanner(engine::ads::AdPosition position);

  static void OnRewardVideoShowing(Action onComplete, Action onSkipped, Action onCancelled);
  static bool onRewardVideoValidate();

  // The SDK's event handlers.
  static void HandleBannerTopLoaded();
  static void HandleBannerTopClosed();
  static void HandleBannerBottomLoaded();
  static void HandleBannerBottomClosed();
  static void HandleInterstitialLoaded();
  static void HandleInterstitialClosed();
  static void HandleRewardClosed();

 private:
  static bool showVoLog();
  static void ShowInterstitial();
};

void from_json(const nlohmann::json& j, VoAdMob& asset);
