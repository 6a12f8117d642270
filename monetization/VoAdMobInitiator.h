#pragma once

#include "monetization/VoAdsInitiator.h"

class VoAdMobInitiator : public VoAdsInitiator<VoAdMobInitiator> {
 public:
  // Initialises the VoAdMob asset, which joins the facade.
  void Init() override;
};
