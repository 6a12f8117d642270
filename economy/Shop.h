#pragma once
// A sliding item drawer: slides open and shut by two clips of the clip player on its own
// object, opens by itself shop.startShopDelay seconds after its first frame, and has one
// toggle button whose picture (shopStatus) shows what the next press will do. Presses are
// ignored while a clip plays or the delay runs.
//
// Each clip ends in the event "OnAnimationComplete", which the scene binds to the method of
// that name. Switching the drawer off (or on) also ends any wait for that event, so a switch
// mid-clip never leaves the toggle dead.

#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class ClipPlayer;
class Image;
class Sprite;
}  // namespace engine

class Shop : public engine::Component {
 public:
  Shop() { setReceivesUpdates(false); }

  std::string openShop;   // the opening clip's name
  std::string closeShop;  // the closing clip's name
  engine::Image* shopStatus = nullptr;
  const engine::Sprite* openSprite = nullptr;   // shown while the drawer is shut
  const engine::Sprite* closeSprite = nullptr;  // shown while it is open

  // The clip player of its own object, taken on the first frame.
  engine::ClipPlayer* shopAnimation() const { return shopAnimation_; }
  bool isOpen() const { return isOpen_; }
  bool isAnimating() const { return isAnimating_; }

  // Bound to the toggle button: opens a shut drawer, shuts an open one.
  void ToggleShop();
  void OpenShop();
  void CloseShop();
  // The end event of both clips.
  void OnAnimationComplete();

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine OpenAfterDelay();

  engine::ClipPlayer* shopAnimation_ = nullptr;
  bool isOpen_ = false;
  bool isAnimating_ = false;
};
