/*
 * Turns the game's ad requests into calls on the handlers that networks have subscribed. The show
 * requests take a snapshot of an event and call one handler from it, while Hide raises its event
 * for all. OnInitialized raises onAdInitialize, so a network has to be subscribed before the
 * facade is initialised.
 */
#include "monetization/VoMonetization.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/RecordFields.h"

namespace {

// The entry of one handler of `event`, picked uniformly; nullptr when there is none.
template <typename Event>
const typename Event::Entry* PickOne(const Event& event,
                                     std::shared_ptr<const typename Event::List>& hold) {
  // The returned pointer leads into this list, so the caller's `hold` must outlive its use. It
  // also keeps the entry alive if the handler changes the subscriptions while it runs.
  hold = event.Snapshot();
  if (!hold || hold->empty()) return nullptr;
  int index = engine::Random::Range(0, static_cast<int>(hold->size()));
  return &(*hold)[static_cast<size_t>(index)];
}

bool AnyTrue(const engine::WorldLocalEvent<bool()>& predicates) {
  auto list = predicates.Snapshot();
  if (!list) return false;
  // Stops at the first true, so later predicates may not be asked; empty handlers are passed over.
  for (const auto& entry : *list)
    if (entry.handler && entry.handler()) return true;
  return false;
}

}  // namespace

void VoMonetization::OnInitialized() {
  EditorSingleton<VoMonetization>::OnInitialized();
  onAdInitialize();
}

void VoMonetization::Show(AdTypes types) {
  std::shared_ptr<const decltype(onShowingAds)::List> hold;
  const auto* chosen = PickOne(onShowingAds, hold);
  if (!chosen) {
    engine::Log::Info("Ads Not Found!");
    return;
  }
  if (chosen->handler) chosen->handler(types);
}

// No single handler is picked, because nothing here records which network showed the ad.
void VoMonetization::Hide(AdTypes types) {
  onHidingAds(types);
}

void VoMonetization::ShowVideo() {
  std::shared_ptr<const decltype(onVideoShowing)::List> hold;
  const auto* chosen = PickOne(onVideoShowing, hold);
  if (!chosen) {
    engine::Log::Info("Video Ads Not Found!");
    return;
  }
  if (chosen->handler) chosen->handler();
}

void VoMonetization::ShowRewardVideo(Action onCompleted, Action onSkipped, Action onCancelled) {
  std::shared_ptr<const decltype(onRewardVideoShowing)::List> hold;
  const auto* chosen = PickOne(onRewardVideoShowing, hold);
  if (!chosen) {
    engine::Log::Info("Video Reward Ads Not Found!");
    // None of the three callbacks runs on this path.
    return;
  }
  if (chosen->handler)
    chosen->handler(std::move(onCompleted), std::move(onSkipped), std::move(onCancelled));
}

bool VoMonetization::isVideoAvaiable() {
  return AnyTrue(onVideoValidate);
}

bool VoMonetization::isRewardVideoAvaiable() {
  return AnyTrue(onRewardVideoValidate);
}

void from_json(const nlohmann::json& j, VoMonetization& asset) {
  if (!j.is_object()) throw RecordError("", "must hold a JSON object");
  if (auto it = j.find("showVoLog"); it != j.end())
    record_detail::Read(*it, asset.showVoLog, "showVoLog", RecordReading::Strict);
}
