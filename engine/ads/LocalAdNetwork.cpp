/*
 * Simulates the life of each ad on the network's own clock. An ad enters ads_ in its constructor;
 * RequestLoad gives it a due time, Advance completes the loads that are due, and overlay works out
 * from the flags what is on screen. ClaimPress stores presses during input, and Advance later
 * passes them to PressAt, which closes ads through Close. ads_ does not own its entries, so an ad
 * and the network cut their link when either goes. Handlers run after the state is updated and may
 * destroy the ad, so it is not touched afterwards.
 */
#include "engine/ads/LocalAdNetwork.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"

namespace engine::ads {

namespace {

enum Kind { kBanner, kInterstitial, kRewarded };

WorldLocal<AdSdk*> g_sdk;  // an SDK installed in place of the world's local network

// Raises over a snapshot taken first, so a handler may destroy the ad (and its event).
// A throwing handler ends only itself, as a hook would.
void Raise(const Event<void()>& event, const char* what) {
  auto list = event.Snapshot();
  if (!list) return;
  for (const auto& entry : *list) {
    try {
      if (entry.handler) entry.handler();
    } catch (const std::exception& e) {
      Log::Error(std::string("Ad ") + what + " handler failed: " + e.what());
    }
  }
}

}  // namespace

int AdSize::SmartHeight(int screenHeight) {
  if (screenHeight <= 400) return 32;
  if (screenHeight <= 720) return 50;
  return 90;
}

AdSdk& Sdk() {
  if (AdSdk* installed = *g_sdk) return *installed;
  return World::Current().Get<LocalAdNetwork>();
}

void SetSdk(AdSdk* sdk) {
  *g_sdk = sdk;
}

// ---------------------------------------------------------------------------------------------
// The ads themselves share one state machine: idle → loading → loaded → showing → closed.

class LocalAdNetwork::LocalAd {
 public:
  LocalAd(LocalAdNetwork* network, int kind, std::string unitId)
      : network_(network), kind_(kind), unitId_(std::move(unitId)) {
    // The derived part does not exist yet here, nor any longer when the destructor calls Detach,
    // so Register and Unregister may use the plain fields but not the virtual event accessors.
    if (network_) network_->Register(this);
  }
  virtual ~LocalAd() { Detach(); }
  LocalAd(const LocalAd&) = delete;
  LocalAd& operator=(const LocalAd&) = delete;

  void Detach() {
    if (network_) network_->Unregister(this);
    network_ = nullptr;
  }
  // A new request restarts the delay and drops an ad already loaded, so a banner leaves the screen
  // until the reload is done. Asked at clock 2.0 with a delay of 0.5, it is due at 2.5.
  void RequestLoad() {
    if (!network_ || destroyed_) return;
    ++network_->loadRequests_;
    loading_ = true;
    loaded_ = false;
    readyAt_ = network_->Now() + static_cast<double>(network_->options_.loadDelay);
  }
  // A full-screen ad came up or went away.
  void FullScreenChanged() {
    if (network_) network_->HoldForFullScreen();
  }
  virtual const Event<void()>* loadedEvent() const { return nullptr; }
  virtual const Event<void()>& closedEvent() const = 0;

  LocalAdNetwork* network_;
  int kind_;
  std::string unitId_;
  AdPosition position_ = AdPosition::Top;
  AdSize size_{};
  bool loading_ = false;
  bool loaded_ = false;
  bool visible_ = true;   // banners show once loaded unless hidden
  bool showing_ = false;  // full-screen ads between Show and close
  bool destroyed_ = false;
  double readyAt_ = 0.0;
  float remaining_ = 0.f;
};

namespace {

class LocalBanner final : public BannerView, public LocalAdNetwork::LocalAd {
 public:
  LocalBanner(LocalAdNetwork* network, std::string unitId, AdSize size, AdPosition position)
      : LocalAd(network, kBanner, std::move(unitId)) {
    size_ = size;
    position_ = position;
  }
  void LoadAd(const AdRequest&) override { RequestLoad(); }
  void Show() override { visible_ = true; }
  void Hide() override { visible_ = false; }
  // Raises no closed event. The object stays in ads_ until its destructor runs; meanwhile
  // destroyed_ keeps it out of the overlay and refuses new loads.
  void Destroy() override {
    destroyed_ = true;
    loading_ = loaded_ = false;
  }
  std::string ToString() const override {
    return "BannerView(" + unitId_ + (position_ == AdPosition::Top ? ", top" : ", bottom") +
           (loaded_ ? ", loaded" : "") + ")";
  }
  const Event<void()>* loadedEvent() const override { return &OnAdLoaded; }
  const Event<void()>& closedEvent() const override { return OnAdClosed; }
};

class LocalInterstitial final : public InterstitialAd, public LocalAdNetwork::LocalAd {
 public:
  LocalInterstitial(LocalAdNetwork* network, std::string unitId)
      : LocalAd(network, kInterstitial, std::move(unitId)) {}
  void LoadAd(const AdRequest&) override { RequestLoad(); }
  bool IsLoaded() const override { return loaded_ && !destroyed_; }
  void Show() override {
    if (!IsLoaded() || showing_) return;
    showing_ = true;
    loaded_ = false;  // an interstitial is shown once
    FullScreenChanged();
  }
  void Destroy() override {
    // Remembered before the flags are cleared and reported after, because HoldForFullScreen scans
    // the flags to decide whether the pause can end.
    const bool wasShowing = showing_;
    destroyed_ = true;
    loading_ = loaded_ = showing_ = false;
    if (wasShowing) FullScreenChanged();
  }
  std::string ToString() const override {
    return "InterstitialAd(" + unitId_ + (loaded_ ? ", loaded" : "") + ")";
  }
  const Event<void()>* loadedEvent() const override { return &OnAdLoaded; }
  const Event<void()>& closedEvent() const override { return OnAdClosed; }
};

class LocalRewardedVideo final : public RewardBasedVideoAd, public LocalAdNetwork::LocalAd {
 public:
  explicit LocalRewardedVideo(LocalAdNetwork* network) : LocalAd(network, kRewarded, {}) {}
  void LoadAd(const AdRequest&, const std::string& adUnitId) override {
    if (showing_) return;  // the next one loads after this one closes
    unitId_ = adUnitId;
    RequestLoad();
  }
  bool IsLoaded() const override { return loaded_; }
  void Show() override {
    if (!loaded_ || showing_ || !network_) return;
    showing_ = true;
    loaded_ = false;
    remaining_ = network_->options().rewardedDuration;
    FullScreenChanged();
  }
  const Event<void()>& closedEvent() const override { return OnAdClosed; }
};

}  // namespace

// ---------------------------------------------------------------------------------------------

LocalAdNetwork::LocalAdNetwork(LocalAdOptions options) : options_(options) {}

LocalAdNetwork::~LocalAdNetwork() {
  // Ads still held elsewhere (the game's static slots) outlive the network: cut them loose.
  for (LocalAd* ad : ads_) ad->network_ = nullptr;
  // rewarded_ is destroyed after this body; with its link already cut, it does not call back into
  // the network.
  ads_.clear();
  // If this network was itself installed through SetSdk, Sdk() would otherwise return a dangling
  // reference.
  if (*g_sdk == this) *g_sdk = nullptr;
}

// Called ahead of each ad handed out, but hooks in only once; without a world attached_ stays
// false, so a later call can still do it. Both callbacks capture this, so Shutdown has to remove
// them before the network goes.
void LocalAdNetwork::Attach() {
  if (attached_ || !world_) return;
  attached_ = true;
  RenderSystem& render = world_->Get<RenderSystem>();
  overlayHandle_ = render.AddOverlay(
      [this, &render](RenderContext& context) {
        const AdOverlayState& state = overlay();
        if (!state.empty()) painter_.Paint(context, render, state);
      },
      kOverlayOrder);
  world_->input().SetPressClaim([this](glm::vec2 p) { return ClaimPress(p); });
}

// Undoes the hooks of Attach. attached_ stays true, so an ad made later does not hook in again.
void LocalAdNetwork::Shutdown() {
  if (!attached_ || !world_) return;
  if (RenderSystem* render = world_->Find<RenderSystem>()) render->RemoveOverlay(overlayHandle_);
  overlayHandle_ = {};
  world_->input().SetPressClaim(nullptr);
  painter_.Release();
  presses_.clear();
}

bool LocalAdNetwork::ClaimPress(glm::vec2 p) {
  bool claimed =
      FindShowing(kRewarded, AdPosition::Top) || FindShowing(kInterstitial, AdPosition::Top);
  // Banners claim only their close button; a press elsewhere on the strip goes on to the game.
  for (const LocalAd* ad : ads_) {
    if (claimed) break;
    if (ad->kind_ == kBanner && !ad->destroyed_ && ad->loaded_ && ad->visible_)
      claimed = CloseRect(BannerRect(*ad)).Contains(p);
  }
  if (claimed) presses_.push_back(p);
  return claimed;
}

std::unique_ptr<BannerView> LocalAdNetwork::CreateBannerView(const std::string& adUnitId,
                                                             AdSize size, AdPosition position) {
  Attach();
  return std::make_unique<LocalBanner>(this, adUnitId, size, position);
}

std::unique_ptr<InterstitialAd> LocalAdNetwork::CreateInterstitial(const std::string& adUnitId) {
  Attach();
  return std::make_unique<LocalInterstitial>(this, adUnitId);
}

RewardBasedVideoAd& LocalAdNetwork::rewardBasedVideo() {
  Attach();
  if (!rewarded_) rewarded_ = std::make_unique<LocalRewardedVideo>(this);
  return *rewarded_;
}

double LocalAdNetwork::Now() const {
  return clock_;
}

// Posts only when the answer changes: if the interstitial closes while the rewarded video is still
// up, shown stays true and nothing is posted. Callers must update the ad's flags first.
void LocalAdNetwork::HoldForFullScreen() {
  const bool shown = FindShowing(kInterstitial, AdPosition::Top) != nullptr ||
                     FindShowing(kRewarded, AdPosition::Top) != nullptr;
  if (shown == holding_) return;
  holding_ = shown;
  if (world_) world_->PostApplicationPause(shown, World::PauseSource::Overlay);
}

glm::vec2 LocalAdNetwork::ScreenSize() const {
  if (world_)
    return {static_cast<float>(world_->input().screenWidth()),
            static_cast<float>(world_->input().screenHeight())};
  return {static_cast<float>(options_.fallbackScreenWidth),
          static_cast<float>(options_.fallbackScreenHeight)};
}

void LocalAdNetwork::Register(LocalAd* ad) {
  ads_.push_back(ad);
}

void LocalAdNetwork::Unregister(LocalAd* ad) {
  ads_.erase(std::remove(ads_.begin(), ads_.end(), ad), ads_.end());
  // An ad let go of while it showed no longer holds the game.
  if (holding_) HoldForFullScreen();
}

// Compares addresses without reading the ad, so it can be asked about a pointer whose ad has been
// deleted.
bool LocalAdNetwork::IsRegistered(const LocalAd* ad) const {
  return std::find(ads_.begin(), ads_.end(), ad) != ads_.end();
}

size_t LocalAdNetwork::pendingLoads() const {
  return static_cast<size_t>(
      std::count_if(ads_.begin(), ads_.end(), [](const LocalAd* ad) { return ad->loading_; }));
}

void LocalAdNetwork::CompleteLoad(LocalAd& ad) {
  ad.loading_ = false;
  ad.loaded_ = true;
  if (const Event<void()>* loaded = ad.loadedEvent()) Raise(*loaded, "loaded");
}

void LocalAdNetwork::Close(LocalAd& ad) {
  ad.showing_ = false;
  ad.remaining_ = 0.f;
  // A closed banner stays off screen until it is loaded again; full-screen ads gave up loaded_
  // when they were shown.
  if (ad.kind_ == kBanner) ad.loaded_ = false;
  // The pause is lifted before the handlers run, so a handler that shows another full-screen ad
  // starts a hold of its own.
  HoldForFullScreen();
  Raise(ad.closedEvent(), "closed");  // may destroy `ad`
}

void LocalAdNetwork::Advance(float dt) {
  // The clock moves first and the test below includes equality: a load asked for at clock 0 with a
  // delay of 0.5 completes in the second of two 0.25-second frames.
  clock_ += static_cast<double>(dt);
  const double now = Now();
  // Handlers may create and destroy ads, so walk a copy and check each is still there.
  scratch_.assign(ads_.begin(), ads_.end());
  for (LocalAd* ad : scratch_)
    if (IsRegistered(ad) && ad->loading_ && ad->readyAt_ <= now) CompleteLoad(*ad);
  // No handlers run in this loop, so it can walk ads_ itself. The count-down stops at 0 but does
  // not close the video; that takes its close button or CloseRewardedVideo.
  for (LocalAd* ad : ads_)
    if (ad->kind_ == kRewarded && ad->showing_) ad->remaining_ = std::max(0.f, ad->remaining_ - dt);
  // Presses claimed at the start of the frame; a close handler may claim none meanwhile, but
  // walk a copy all the same.
  pressScratch_.swap(presses_);
  // PressAt rebuilds the overlay for each press. When the video lies over an interstitial, two
  // presses on their shared close corner in one frame close both, the video first.
  for (glm::vec2 p : pressScratch_) PressAt(p);
  // Must be empty again, or the next swap would hand old presses back to presses_.
  pressScratch_.clear();
}

void LocalAdNetwork::Draw() {
  if (drawer_) drawer_->DrawAdOverlays(overlay());
}

// Ignores due times and leaves the clock alone. An ad created by a loaded handler is not in the
// copy and stays pending.
int LocalAdNetwork::LoadNow() {
  int completed = 0;
  scratch_.assign(ads_.begin(), ads_.end());
  for (LocalAd* ad : scratch_)
    if (IsRegistered(ad) && ad->loading_) {
      CompleteLoad(*ad);
      ++completed;
    }
  return completed;
}

// A banner shows when it is loaded and not hidden, the other kinds while showing_ is set; for
// those the position is ignored. With several banners at one position, the one created first is
// returned.
LocalAdNetwork::LocalAd* LocalAdNetwork::FindShowing(int kind, AdPosition position) const {
  for (LocalAd* ad : ads_) {
    if (ad->kind_ != kind || ad->destroyed_) continue;
    if (kind == kBanner) {
      if (ad->loaded_ && ad->visible_ && ad->position_ == position) return ad;
    } else if (ad->showing_) {
      return ad;
    }
  }
  return nullptr;
}

bool LocalAdNetwork::CloseInterstitial() {
  LocalAd* ad = FindShowing(kInterstitial, AdPosition::Top);
  if (!ad) return false;
  Close(*ad);
  return true;
}

bool LocalAdNetwork::CloseRewardedVideo() {
  LocalAd* ad = FindShowing(kRewarded, AdPosition::Top);
  if (!ad) return false;
  Close(*ad);
  return true;
}

bool LocalAdNetwork::CloseBanner(AdPosition position) {
  LocalAd* ad = FindShowing(kBanner, position);
  if (!ad) return false;
  Close(*ad);
  return true;
}

// A full-screen ad takes the press even when its close button is not hit: the result is then false
// and nothing beneath is tried.
bool LocalAdNetwork::PressAt(glm::vec2 p) {
  // Full-screen overlays lie above the banners.
  const AdOverlayState& state = overlay();
  if (state.rewardedVideo.showing)
    return state.rewardedVideo.closeButton.Contains(p) && CloseRewardedVideo();
  if (state.interstitial.showing)
    return state.interstitial.closeButton.Contains(p) && CloseInterstitial();
  // Returns at the first hit: closing runs handlers that may cause overlay_ to be rebuilt, and
  // state refers to it, so the loop must not go on.
  for (const BannerOverlay& banner : state.banners)
    if (banner.closeButton.Contains(p)) return CloseBanner(banner.position);
  return false;
}

// With y up, a top banner starts at the screen height less its own. On a 1280 by 720 screen a 320
// by 50 banner at the top gets x 480 and y 670; a smart one gets x 0.
AdRect LocalAdNetwork::BannerRect(const LocalAd& ad) const {
  const glm::vec2 screen = ScreenSize();
  float width = ad.size_.smart ? screen.x : static_cast<float>(ad.size_.width);
  float height = ad.size_.smart
                     ? static_cast<float>(AdSize::SmartHeight(static_cast<int>(screen.y)))
                     : static_cast<float>(ad.size_.height);
  float x = (screen.x - width) * 0.5f;
  float y = ad.position_ == AdPosition::Top ? screen.y - height : 0.f;
  return {x, y, width, height};
}

// A square in the owner's top-right corner, no higher than the owner: with the default size of 40,
// a 32-pixel banner gets 32 and a 50-pixel one gets 40.
AdRect LocalAdNetwork::CloseRect(const AdRect& owner) const {
  float size = std::min(options_.closeButtonSize, owner.height);
  return {owner.x + owner.width - size, owner.y + owner.height - size, size, size};
}

// Returns overlay_ itself, which the next call rewrites. While a full-screen entry's showing is
// false, its rectangle and unit id may be left from an earlier ad.
const AdOverlayState& LocalAdNetwork::overlay() {
  const glm::vec2 screen = ScreenSize();
  const AdRect full{0.f, 0.f, screen.x, screen.y};
  size_t banners = 0;  // entries are reused, so a steady overlay does not allocate
  overlay_.interstitial.showing = false;
  overlay_.rewardedVideo.showing = false;
  overlay_.rewardedVideo.duration = options_.rewardedDuration;
  for (const LocalAd* ad : ads_) {
    if (ad->destroyed_) continue;
    if (ad->kind_ == kBanner && ad->loaded_ && ad->visible_) {
      if (banners == overlay_.banners.size()) overlay_.banners.emplace_back();
      BannerOverlay& banner = overlay_.banners[banners++];
      banner.position = ad->position_;
      banner.rect = BannerRect(*ad);
      banner.closeButton = CloseRect(banner.rect);
      banner.adUnitId = ad->unitId_;
    } else if (ad->kind_ != kBanner && ad->showing_) {
      FullScreenOverlay& target = ad->kind_ == kInterstitial
                                      ? overlay_.interstitial
                                      : static_cast<FullScreenOverlay&>(overlay_.rewardedVideo);
      target.showing = true;
      target.rect = full;
      target.closeButton = CloseRect(full);
      target.adUnitId = ad->unitId_;
      if (ad->kind_ == kRewarded) overlay_.rewardedVideo.remaining = ad->remaining_;
    }
  }
  overlay_.banners.resize(banners);
  return overlay_;
}

}  // namespace engine::ads
