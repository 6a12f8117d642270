#pragma once
// The persistent component that starts an ad network adapter and then the ads facade: the
// adapter when the component is created (so it has joined the facade's onAdInitialize), the
// facade at the end of the component's first frame.

#include "engine/routine/Wait.h"
#include "foundation/VoManagerSingleton.h"
#include "monetization/IVoAd.h"
#include "monetization/VoMonetization.h"

template <typename T>
class VoAdsInitiator : public VoManagerSingleton<T>, public IVoAd {
 protected:
  void OnCreate() override {
    VoManagerSingleton<T>::OnCreate();
    Init();
  }

  void OnStart() override { this->StartRoutine(InitializeFacade()); }

 private:
  static engine::Routine InitializeFacade() {
    co_await engine::EndOfFrame{};
    VoMonetization::Init();
  }
};
