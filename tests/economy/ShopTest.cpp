// The sliding item drawer: it opens by itself after its delay, ignores presses during the
// delay and the clips, shows what the next press does, and answers again after being switched
// off in the middle of a clip or the delay.

#include <cmath>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "economy/Shop.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "match/GameConfig.h"

using namespace testing_support;

namespace {

constexpr float kClip = 0.4f;

class ShopDrawer : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    GameConfig::instance()->shop.startShopDelay = 0.5f;
    const nlohmann::json dot = {{"layers", {{{"shape", "circle"}}}}};
    openSprite_ = &engine::Sprite::Define("open", dot);
    closeSprite_ = &engine::Sprite::Define("close", dot);
  }

  // A drawer as a scene sets one up, after its first frame.
  Shop& Drawer() {
    engine::GameObject& go = Make("drawer");
    auto& clips = go.AddComponent<engine::ClipPlayer>();
    for (const char* name : {"Open", "Close"}) {
      engine::AnimationClip clip;
      clip.name = name;
      clip.length = kClip;
      clip.endEvent = "OnAnimationComplete";
      clips.AddClip(clip);
    }
    Shop& shop = go.AddComponent<Shop>();
    shop.openShop = "Open";
    shop.closeShop = "Close";
    shop.openSprite = openSprite_;
    shop.closeSprite = closeSprite_;
    status_ = &Make("status").AddComponent<engine::Image>();
    shop.shopStatus = status_;
    engine::Ref<Shop> self = &shop;
    clips.SetEventHandler("OnAnimationComplete", [self] {
      if (Shop* s = self.get()) s->OnAnimationComplete();
    });
    Step();
    return shop;
  }
  void Seconds(float s) { Step(static_cast<int>(std::lround(s * 60.f))); }
  bool Playing(const Shop& shop, const char* clip) const {
    return shop.shopAnimation() && shop.shopAnimation()->IsPlaying(clip);
  }

  const engine::Sprite* openSprite_ = nullptr;
  const engine::Sprite* closeSprite_ = nullptr;
  engine::Image* status_ = nullptr;
};

TEST_F(ShopDrawer, APressDuringTheDelayDoesNothingAndTheDrawerStillOpens) {
  Shop& shop = Drawer();
  shop.ToggleShop();
  EXPECT_FALSE(shop.isOpen());
  EXPECT_FALSE(Playing(shop, "Open"));
  Seconds(0.5f);
  EXPECT_TRUE(shop.isOpen());
  EXPECT_TRUE(Playing(shop, "Open"));
  EXPECT_EQ(status_->sprite(), closeSprite_);
}

TEST_F(ShopDrawer, APressDuringAClipDoesNothingThenTheNextOneCloses) {
  Shop& shop = Drawer();
  Seconds(0.5f + kClip / 2.f);  // half-way open
  shop.ToggleShop();
  EXPECT_TRUE(shop.isOpen());
  EXPECT_TRUE(Playing(shop, "Open"));
  Seconds(kClip);
  EXPECT_FALSE(shop.isAnimating());
  shop.ToggleShop();
  EXPECT_FALSE(shop.isOpen());
  EXPECT_TRUE(Playing(shop, "Close"));
  EXPECT_EQ(status_->sprite(), openSprite_);
}

TEST_F(ShopDrawer, SwitchedOffMidClipOrMidDelayItAnswersAgain) {
  for (float offAt : {0.25f, 0.5f + kClip / 2.f}) {
    SCOPED_TRACE(offAt);
    Shop& shop = Drawer();
    Seconds(offAt);
    shop.gameObject().SetActive(false);
    Step();
    shop.gameObject().SetActive(true);
    Seconds(1.f);  // whatever was under way is done with
    const bool open = shop.isOpen();
    shop.ToggleShop();
    EXPECT_EQ(shop.isOpen(), !open) << "the toggle is dead";
    world().Destroy(shop.gameObject());
    Step();
  }
}

}  // namespace
