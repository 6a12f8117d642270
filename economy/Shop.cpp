/*
 * Runs the drawer's toggle behind isAnimating_, which is set while a slide or the opening delay is
 * under way.
 */
#include "economy/Shop.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Image.h"
#include "match/GameConfig.h"

void Shop::OnStart() {
  StartRoutine(OpenAfterDelay());
}

engine::Routine Shop::OpenAfterDelay() {
  shopAnimation_ = GetComponent<engine::ClipPlayer>();
  isAnimating_ = true;
  co_await engine::WaitForSeconds{GameConfig::instance()->shop.startShopDelay};
  // Cleared first, because ToggleShop returns at once while the flag is set.
  isAnimating_ = false;
  ToggleShop();
}

void Shop::OnEnable() {
  isAnimating_ = false;
}

void Shop::OnDisable() {
  // The clip's end event or the delay's end may never come now.
  isAnimating_ = false;
  StopAllRoutines();
}

void Shop::ToggleShop() {
  if (isAnimating_) return;
  // Set before the clip is started: if it cannot play, OnAnimationComplete clears the flag within
  // the call, and setting it afterwards would block later presses.
  isAnimating_ = true;
  if (isOpen_)
    CloseShop();
  else
    OpenShop();
  isOpen_ = !isOpen_;
  if (shopStatus) shopStatus->setSprite(isOpen_ ? closeSprite : openSprite);
}

void Shop::OpenShop() {
  if (!shopAnimation_ || !shopAnimation_->Play(openShop)) OnAnimationComplete();
}

void Shop::CloseShop() {
  if (!shopAnimation_ || !shopAnimation_->Play(closeShop)) OnAnimationComplete();
}

void Shop::OnAnimationComplete() {
  isAnimating_ = false;
}
