/*
 * Keeps the ad placements loaded and moves requests between the ads facade and the SDK.
 * OnInitialized joins the facade's onAdInitialize; when that is raised, OnAdInitialize creates the
 * placements and then starts to listen for show and hide requests. From there the SDK's events
 * drive a cycle: a load handler shows or hides what arrived, and a close handler detaches its
 * handlers and requests a replacement. The subscription handles are shared through Subs(), which
 * holds one handle for each purpose, so an old handler must be removed before its handle is
 * overwritten.
 */
#include "monetization/VoAdMob.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "foundation/RecordFields.h"
#include "foundation/VoString.h"

using engine::ads::AdPosition;
using engine::ads::AdRequest;
using engine::ads::AdSize;

namespace {

// What the adapter has subscribed, so each can be taken back.
struct Subscriptions {
  // The banners have separate handles so that closing one leaves the other's handlers bound.
  engine::EventHandle topClosed, topLoaded, bottomClosed, bottomLoaded;
  engine::EventHandle interstitialClosed, interstitialLoaded;
  // videoRewarded is set from a reward request until the video closes and is empty otherwise;
  // OnRewardVideoShowing tests it to find an earlier request that is still bound.
  engine::EventHandle rewardClosed, videoRewarded, rewardShowing, rewardValidate;
  engine::EventHandle adInitialize, show, hide;
};
// One set for each world, like the placements themselves, so a handle is used with the events of
// the world that issued it.
engine::WorldLocal<Subscriptions> g_subscriptions;
Subscriptions& Subs() {
  return g_subscriptions.get();
}

std::string Red(std::string_view text) {
  return VoString::color(text, engine::Color::Red());
}
std::string Marked(std::string_view text) {
  return VoString::color(text, "FF0000");
}

}  // namespace

// Without a facade instance logging counts as off, so callers need no null check of their own.
bool VoAdMob::showVoLog() {
  VoMonetization* facade = VoMonetization::instance();
  return facade && facade->showVoLog;
}

// The marker may stand anywhere in the id, not just at its start. It is 11 characters long, so an
// accepted id has 27 others. The cast makes the comparison unsigned on both sides.
bool VoAdMob::Validate(const std::string& adUnitId) {
  return !adUnitId.empty() && adUnitId.find("ca-app-pub-") != std::string::npos &&
         adUnitId.size() == static_cast<size_t>(adUnitIdLength);
}

// This has to run before the facade is initialised, because the facade's own OnInitialized is what
// raises onAdInitialize.
void VoAdMob::OnInitialized() {
  EditorSingleton<VoAdMob>::OnInitialized();
  Subs().adInitialize =
      VoMonetization::onAdInitialize.Add(&VoAdMob::OnAdInitialize, "VoAdMob.OnAdInitialize");
}

// Show and Hide are joined last, so the facade cannot choose this adapter for a banner before the
// slots have been filled. The reward events are not joined here because CreateVideoReward renews
// them in each cycle.
void VoAdMob::OnAdInitialize() {
  VoAdMob* asset = instance();
  if (!asset) return;
  CreateBanner((*bannerTopAd), asset->bannerTop, AdPosition::Top, asset->bannerTopSize);
  CreateBanner((*bannerBottomAd), asset->bannerBottom, AdPosition::Bottom, asset->bannerBottomSize);
  CreateInterstitial();
  CreateVideoReward();
  Subs().show = VoMonetization::onShowingAds.Add(&VoAdMob::Show, "VoAdMob.Show");
  Subs().hide = VoMonetization::onHidingAds.Add(&VoAdMob::Hide, "VoAdMob.Hide");
}

// --- placements -------------------------------------------------------------------------------

AdSize VoAdMob::GetAdSize(VoAdSize size) {
  switch (size) {
    case VoAdSize::BANNER:
      return AdSize::Banner();
    case VoAdSize::IAB_BANNER:
      return AdSize::IABBanner();
    case VoAdSize::LEADERBOARD:
      return AdSize::Leaderboard();
    case VoAdSize::MEDIUM_RECTANGLE:
      return AdSize::MediumRectangle();
    // Shares its case with default because ReadSize casts numbers unchecked: a size stored as 9
    // reaches this point and becomes a smart banner.
    case VoAdSize::SMART_BANNER:
    default:
      return AdSize::SmartBanner();
  }
}

// A position other than Bottom gives the top banner's id, and a missing asset gives an empty
// string.
std::string VoAdMob::GetBanner(AdPosition position) {
  VoAdMob* asset = instance();
  if (!asset) return {};
  return position == AdPosition::Bottom ? asset->bannerBottom : asset->bannerTop;
}

void VoAdMob::CreateBanner(BannerSlot& slot, const std::string& uid, AdPosition position,
                           VoAdSize size) {
  AdRequest request = AdRequest::Default();
  // The slot owns its view, so this assignment deletes one that is still there. The close handlers
  // therefore detach and destroy the old view before they call this method.
  slot = engine::ads::Sdk().CreateBannerView(uid, GetAdSize(size), position);
  // The position chooses both the handlers and the handles that store them; a position other than
  // Top is treated as the bottom banner.
  if (position == AdPosition::Top) {
    Subs().topClosed =
        slot->OnAdClosed.Add(&HandleBannerTopClosed, "VoAdMob.HandleBannerTopClosed");
    Subs().topLoaded =
        slot->OnAdLoaded.Add(&HandleBannerTopLoaded, "VoAdMob.HandleBannerTopLoaded");
  } else {
    Subs().bottomClosed =
        slot->OnAdClosed.Add(&HandleBannerBottomClosed, "VoAdMob.HandleBannerBottomClosed");
    Subs().bottomLoaded =
        slot->OnAdLoaded.Add(&HandleBannerBottomLoaded, "VoAdMob.HandleBannerBottomLoaded");
  }
  // The load is requested after both handlers are bound, so its result cannot arrive unheard.
  slot->LoadAd(request);
  if (showVoLog()) engine::Log::Info(Red("Request BANNER"));
}

void VoAdMob::HandleBannerTopLoaded() {
  VoAdMob* asset = instance();
  if (!(*bannerTopAd) || !asset) return;
  if (showVoLog()) engine::Log::Info("BANNER_TOP was loaded");
  // With the flag set, the first load leaves the banner visible and clears the flag. The load that
  // follows a close then finds it false and hides the new banner until Show asks for it.
  if (!asset->showBannerTopOnLoaded)
    (*bannerTopAd)->Hide();
  else
    asset->showBannerTopOnLoaded = false;
}

void VoAdMob::HandleBannerBottomLoaded() {
  VoAdMob* asset = instance();
  if (!(*bannerBottomAd) || !asset) return;
  if (showVoLog()) engine::Log::Info("BANNER_BOTTOM was loaded");
  // Same one-time rule as for the top banner, with its own flag, so the two can start differently.
  if (!asset->showBannerBottomOnLoaded)
    (*bannerBottomAd)->Hide();
  else
    asset->showBannerBottomOnLoaded = false;
}

// Serves both as the SDK's close handler and as the rebuild step of Create, so it must also work
// with an empty slot, where it just creates the banner. Without an asset there is no id or size to
// build from, and the old view is left alone.
void VoAdMob::HandleBannerTopClosed() {
  VoAdMob* asset = instance();
  if (!asset) return;
  // The handlers come off before Destroy, so nothing raised during destruction can re-enter this
  // method, and before reset, while the view still exists to remove them from.
  if ((*bannerTopAd)) {
    (*bannerTopAd)->OnAdClosed.Remove(Subs().topClosed);
    (*bannerTopAd)->OnAdLoaded.Remove(Subs().topLoaded);
    (*bannerTopAd)->Destroy();
    (*bannerTopAd).reset();
  }
  CreateBanner((*bannerTopAd), GetBanner(AdPosition::Top), AdPosition::Top, asset->bannerTopSize);
}

void VoAdMob::HandleBannerBottomClosed() {
  VoAdMob* asset = instance();
  if (!asset) return;
  // Detach, destroy, then reset, in the same order as for the top banner but with the bottom
  // handles.
  if ((*bannerBottomAd)) {
    (*bannerBottomAd)->OnAdClosed.Remove(Subs().bottomClosed);
    (*bannerBottomAd)->OnAdLoaded.Remove(Subs().bottomLoaded);
    (*bannerBottomAd)->Destroy();
    (*bannerBottomAd).reset();
  }
  CreateBanner((*bannerBottomAd), GetBanner(AdPosition::Bottom), AdPosition::Bottom,
               asset->bannerBottomSize);
}

// Requests one interstitial. An interstitial can be shown once, so every further showing needs a
// new object from here.
void VoAdMob::CreateInterstitial() {
  VoAdMob* asset = instance();
  if (!asset) return;
  // Covers a direct call while an ad is still held; after HandleInterstitialClosed the slot is
  // already empty.
  if ((*interstitialAd)) (*interstitialAd)->Destroy();
  (*interstitialAd) = engine::ads::Sdk().CreateInterstitial(asset->interstitial);
  Subs().interstitialClosed =
      (*interstitialAd)
          ->OnAdClosed.Add(&HandleInterstitialClosed, "VoAdMob.HandleInterstitialClosed");
  Subs().interstitialLoaded =
      (*interstitialAd)
          ->OnAdLoaded.Add(&HandleInterstitialLoaded, "VoAdMob.HandleInterstitialLoaded");
  (*interstitialAd)->LoadAd(AdRequest::Default());
  if (showVoLog()) engine::Log::Info(Red("Request INTERSTITIAL!"));
}

// IsLoaded is asked again here, so Show is not called on an ad that is not ready.
void VoAdMob::HandleInterstitialLoaded() {
  VoAdMob* asset = instance();
  if (!asset || !(*interstitialAd) || !(*interstitialAd)->IsLoaded()) return;
  if (asset->showInstertitialOnLoaded) {
    (*interstitialAd)->Show();
    // Cleared after one use. If it stayed set, closing this ad would load the next one and show it
    // at once, without end.
    asset->showInstertitialOnLoaded = false;
  }
  if (showVoLog()) engine::Log::Info("INTERTSTITIAL was loaded");
}

// Also the rebuild step for Create. Unlike the banner handlers it drops the old ad before looking
// for the asset, so without an asset the slot ends up empty.
void VoAdMob::HandleInterstitialClosed() {
  if ((*interstitialAd)) {
    (*interstitialAd)->OnAdClosed.Remove(Subs().interstitialClosed);
    (*interstitialAd)->OnAdLoaded.Remove(Subs().interstitialLoaded);
    (*interstitialAd)->Destroy();
    (*interstitialAd).reset();
  }
  CreateInterstitial();
}

// --- rewarded video ---------------------------------------------------------------------------

void VoAdMob::CreateVideoReward() {
  // Begins one reward cycle. The service belongs to the SDK and is held by plain pointer, so it is
  // never destroyed here and its handlers outlast a single video; HandleRewardClosed must remove
  // them before it calls this again.
  VoAdMob* asset = instance();
  if (!asset) return;
  AdRequest request = AdRequest::Default();
  (*rewardVideoAds) = &engine::ads::Sdk().rewardBasedVideo();
  Subs().rewardClosed =
      (*rewardVideoAds)->OnAdClosed.Add(&HandleRewardClosed, "VoAdMob.HandleRewardClosed");
  Subs().rewardShowing = VoMonetization::onRewardVideoShowing.Add(&OnRewardVideoShowing,
                                                                  "VoAdMob.OnRewardVideoShowing");
  Subs().rewardValidate = VoMonetization::onRewardVideoValidate.Add(
      &onRewardVideoValidate, "VoAdMob.onRewardVideoValidate");
  (*rewardVideoAds)->LoadAd(request, asset->rewardVideo);
  if (showVoLog()) engine::Log::Info(Red("Request VIDEO REWARD!"));
}

// Answers false until CreateVideoReward has set the pointer, and again while the next video is
// loading.
bool VoAdMob::onRewardVideoValidate() {
  return (*rewardVideoAds) && (*rewardVideoAds)->IsLoaded();
}

// The unused callbacks come by value too, as onRewardVideoShowing declares its handlers.
// NOLINTBEGIN(performance-unnecessary-value-param)
void VoAdMob::OnRewardVideoShowing(Action onComplete, Action /*onSkipped*/,
                                   Action /*onCancelled*/) {
  // NOLINTEND(performance-unnecessary-value-param)
  if (!(*rewardVideoAds)) return;
  // One completion per closing: a request made while an earlier one is still bound replaces
  // it, or the earlier callback would run again on every later close.
  if (Subs().videoRewarded) (*rewardVideoAds)->OnAdClosed.Remove(Subs().videoRewarded);
  (*OnVideoRewarded) = [onComplete = std::move(onComplete)] {
    // A caller may pass no callback, and calling an empty std::function would throw.
    if (onComplete) onComplete();
  };
  // Bound before Show, so the close cannot come first. The handle is kept for the next request or
  // for HandleRewardClosed to remove.
  Subs().videoRewarded =
      (*rewardVideoAds)->OnAdClosed.Add(*OnVideoRewarded, "VoAdMob.OnVideoRewarded");
  (*rewardVideoAds)->Show();
}

// Ends the cycle by removing its subscriptions, then starts the next one. If the old close handler
// stayed bound, the next close would run it twice and request two videos.
void VoAdMob::HandleRewardClosed() {
  // The SDK raises over the list it held when the close began, so OnVideoRewarded still runs
  // for this close after this handler has taken it out.
  if ((*rewardVideoAds)) {
    (*rewardVideoAds)->OnAdClosed.Remove(Subs().rewardClosed);
    (*rewardVideoAds)->OnAdClosed.Remove(Subs().videoRewarded);
  }
  // Emptied so that the next OnRewardVideoShowing does not try to remove a handler that is already
  // gone.
  Subs().videoRewarded = {};
  // CreateVideoReward adds both facade handlers again and overwrites their handles, after which
  // the old subscriptions could no longer be removed.
  VoMonetization::onRewardVideoShowing.Remove(Subs().rewardShowing);
  VoMonetization::onRewardVideoValidate.Remove(Subs().rewardValidate);
  CreateVideoReward();
}

// --- facade requests --------------------------------------------------------------------------

namespace {

// What an ad type names: one of the banners, or the interstitial; and how it is built again.
struct AdPlacement {
  // Points to the slot, not the view, so it stays valid when a rebuild replaces the view.
  VoAdMob::BannerSlot* banner = nullptr;
  bool interstitial = false;
  void (*rebuild)() = nullptr;
};

// The close handlers double as rebuild functions because they already do the whole job: detach,
// destroy and create again.
AdPlacement PlacementOf(AdType type) {
  switch (type) {
    case AdType::BANNER_TOP:
      return {.banner = &(*VoAdMob::bannerTopAd), .rebuild = &VoAdMob::HandleBannerTopClosed};
    case AdType::BANNER_BOTTOM:
      return {.banner = &(*VoAdMob::bannerBottomAd), .rebuild = &VoAdMob::HandleBannerBottomClosed};
    case AdType::INTERSTITIAL:
      return {.interstitial = true, .rebuild = &VoAdMob::HandleInterstitialClosed};
  }
  // With every field empty, Show, Hide and Create pass over such a type without a special case.
  return {};  // not an ad type this adapter serves
}

}  // namespace

// Handles the types in the order given. For BANNER_TOP and INTERSTITIAL it shows the view in the
// top slot, then the interstitial if that has loaded; one that is not ready does not stop the
// rest.
void VoAdMob::Show(VoMonetization::AdTypes types) {
  for (AdType type : types) {
    const AdPlacement placement = PlacementOf(type);
    if (placement.banner)
      ShowBanner(*placement.banner);
    else if (placement.interstitial)
      ShowInterstitial();
  }
}

void VoAdMob::Hide(VoMonetization::AdTypes types) {
  for (AdType type : types) {
    const AdPlacement placement = PlacementOf(type);
    // Only banners can be hidden; a request for the interstitial has no effect beyond a warning
    // when logging is on.
    if (placement.banner)
      HideBanner(*placement.banner);
    else if (placement.interstitial && showVoLog())
      engine::Log::Warning("Can't hide INTERSTITIAL");
  }
}

void VoAdMob::Create(VoMonetization::AdTypes types) {
  for (AdType type : types)
    if (void (*rebuild)() = PlacementOf(type).rebuild) rebuild();
}

// A request that comes before the ad has loaded is dropped, not remembered; the caller has to ask
// again.
void VoAdMob::ShowInterstitial() {
  if ((*interstitialAd) && (*interstitialAd)->IsLoaded()) {
    (*interstitialAd)->Show();
    if (showVoLog()) engine::Log::Info(Marked("SHOW INTERSTITIAL"));
  } else if (showVoLog()) {
    // The placement may be missing altogether, so its description is added only when there is one.
    engine::Log::Info("INTERSTITIAL wasn't loaded." +
                      ((*interstitialAd) ? (*interstitialAd)->ToString() : std::string()));
  }
}

void VoAdMob::ShowBanner(BannerSlot& slot) {
  if (slot) {
    slot->Show();
    // The slot's address tells which banner this is, since the view is not asked for its position.
    if (showVoLog())
      engine::Log::Info(
          Marked(VoString::format("SHOW BANNER_{0}", &slot == &(*bannerTopAd) ? "TOP" : "BOTTOM")));
  } else if (showVoLog()) {
    engine::Log::Warning("BANNER wasn't loaded!\n Show failed.");
  }
}

void VoAdMob::HideBanner(BannerSlot& slot) {
  // An empty slot means that no view exists, so there is nothing to hide.
  if (slot) {
    slot->Hide();
    if (showVoLog())
      engine::Log::Info(
          Marked(VoString::format("HIDE BANNER_{0}", &slot == &(*bannerTopAd) ? "TOP" : "BOTTOM")));
  } else if (showVoLog()) {
    engine::Log::Warning("BANNER wasn't loaded!\n Hide failed.");
  }
}

// --- asset ------------------------------------------------------------------------------------

namespace {

// A size is written as its number or its name; any other whole number reads as SMART_BANNER.
VoAdSize ReadSize(const nlohmann::json& j, const char* path) {
  if (j.is_string()) {
    const std::string name = j.get<std::string>();
    if (name == "BANNER") return VoAdSize::BANNER;
    if (name == "SMART_BANNER") return VoAdSize::SMART_BANNER;
    if (name == "IAB_BANNER") return VoAdSize::IAB_BANNER;
    if (name == "LEADERBOARD") return VoAdSize::LEADERBOARD;
    if (name == "MEDIUM_RECTANGLE") return VoAdSize::MEDIUM_RECTANGLE;
    // A misspelt name stops the read, while an unknown number does not: "LEADERBOARD" and 3 give
    // the same size, and 9 is accepted.
    throw RecordError(path, "names no banner size (\"" + name + "\")");
  }
  std::int32_t value = 0;
  record_detail::Read(j, value, path, RecordReading::Strict);
  return static_cast<VoAdSize>(value);
}

// A missing key leaves the field as it was, so the defaults in the class stand for whatever the
// asset omits.
template <typename T>
void ReadIf(const nlohmann::json& j, const char* name, T& field) {
  if (auto it = j.find(name); it != j.end())
    record_detail::Read(*it, field, name, RecordReading::Strict);
}

}  // namespace

// Fields are assigned one at a time, so an exception part of the way through leaves the earlier
// ones already changed. The sizes go through ReadSize because they may be written as names.
void from_json(const nlohmann::json& j, VoAdMob& asset) {
  if (!j.is_object()) throw RecordError("", "must hold a JSON object");
  if (j.contains("bannerTopSize"))
    asset.bannerTopSize = ReadSize(j.at("bannerTopSize"), "bannerTopSize");
  if (j.contains("bannerBottomSize"))
    asset.bannerBottomSize = ReadSize(j.at("bannerBottomSize"), "bannerBottomSize");
  ReadIf(j, "bannerTop", asset.bannerTop);
  ReadIf(j, "bannerBottom", asset.bannerBottom);
  ReadIf(j, "interstitial", asset.interstitial);
  ReadIf(j, "rewardVideo", asset.rewardVideo);
  ReadIf(j, "showBannerTopOnLoaded", asset.showBannerTopOnLoaded);
  ReadIf(j, "showBannerBottomOnLoaded", asset.showBannerBottomOnLoaded);
  ReadIf(j, "showInstertitialOnLoaded", asset.showInstertitialOnLoaded);
}
