#pragma once
// The one door through which game code asks for ads. It knows no ad network: networks
// subscribe to its static events when they start, and each request goes to one of them,
// chosen at random; hiding goes to all of them.

#include <functional>
#include <initializer_list>
#include <span>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/core/WorldLocal.h"
#include "foundation/EditorSingleton.h"
#include "monetization/AdType.h"

class VoMonetization : public EditorSingleton<VoMonetization> {
 public:
  using Action = std::function<void()>;
  using AdTypes = std::span<const AdType>;

  // Whether the ad network adapter logs its progress.
  bool showVoLog = false;

  // Per world: a network joins the facade of the world it runs in.
  inline static engine::WorldLocalEvent<void(AdTypes)> onShowingAds;
  inline static engine::WorldLocalEvent<void(AdTypes)> onHidingAds;
  inline static engine::WorldLocalEvent<void()> onVideoShowing;
  inline static engine::WorldLocalEvent<void(Action, Action, Action)> onRewardVideoShowing;
  inline static engine::WorldLocalEvent<void()> onAdInitialize;
  // Answers whether a video is ready; the first true answer wins.
  inline static engine::WorldLocalEvent<bool()> onVideoValidate;
  inline static engine::WorldLocalEvent<bool()> onRewardVideoValidate;

  // Logs the base line, then raises onAdInitialize.
  void OnInitialized() override;

  static void Show(AdTypes types);
  static void Show(std::initializer_list<AdType> types) {
    Show(AdTypes(types.begin(), types.size()));
  }
  static void Hide(AdTypes types);
  static void Hide(std::initializer_list<AdType> types) {
    Hide(AdTypes(types.begin(), types.size()));
  }
  static void ShowVideo();
  // Any callback may be empty.
  static void ShowRewardVideo(Action onCompleted, Action onSkipped = {}, Action onCancelled = {});

  static bool isVideoAvaiable();
  static bool isRewardVideoAvaiable();
};

void from_json(const nlohmann::json& j, VoMonetization& asset);
