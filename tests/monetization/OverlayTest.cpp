// The local ad network's overlays as the player sees them: painted above the scene and the
// UI, closed by their close buttons, and keeping presses from the game under them.

#include <fstream>
#include <string>

#include "AdMobAsset.h"
#include "content/Content.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/app/Application.h"
#include "engine/app/Resources.h"
#include "engine/input/Input.h"
#include "monetization/VoAdMob.h"
#include "monetization/VoAdMobInitiator.h"
#include "tests/render/RenderFixture.h"

using namespace testing_support;
using engine::Color32;
using engine::InputEvent;
using engine::ads::AdPosition;

namespace {

// What the game under the ads sees of the pointer.
struct PointerProbe : engine::Component {
  void OnUpdate() override {
    downs += engine::Input::GetMouseButtonDown(0) ? 1 : 0;
    ups += engine::Input::GetMouseButtonUp(0) ? 1 : 0;
    touches += engine::Input::touchCount();
  }
  int downs = 0, ups = 0, touches = 0;
};

class Overlays : public RenderTest {
 protected:
  static constexpr int kW = 320, kH = 180;

  void SetUp() override {
    RenderTest::SetUp();
    Resize(kW, kH);
    camera_->setBackgroundColor(engine::Color::White());
    std::filesystem::create_directories(dir_.path() / "resources");
    engine::Resources::SetAssetRoot(dir_.path());
    std::ofstream(dir_.path() / "resources" / "VoMonetization.json") << R"({"showVoLog": false})";
    probe_ = &Make("game").AddComponent<PointerProbe>();
  }
  // Starts the adapter with the show-on-load flags, and lets every ad arrive.
  void Start(bool top, bool bottom, bool interstitial) {
    WriteAdMobAsset(dir_.path() / "resources", top, bottom, interstitial);
    Make("ads").AddComponent<VoAdMobInitiator>();
    Step(1);
    network().LoadNow();
    Step(1);
  }
  engine::ads::LocalAdNetwork& network() { return world().Get<engine::ads::LocalAdNetwork>(); }
  // A press and release at a point given bottom-left up, over two frames.
  void Click(glm::vec2 p) {
    world().input().Queue(InputEvent::MouseDown(p));
    Step(1);
    world().input().Queue(InputEvent::MouseUp(p));
    Step(1);
  }
  static glm::vec2 Centre(const engine::ads::AdRect& r) {
    return {r.x + r.width / 2.f, r.y + r.height / 2.f};
  }
  static bool Near(Color32 c, int r, int g, int b, int tolerance = 12) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
           std::abs(c.b - b) <= tolerance;
  }

  TempDir dir_;
  PointerProbe* probe_ = nullptr;
};

TEST_F(Overlays, BannersArePaintedAtTheirEdgeOfTheScreen) {
  Start(true, false, false);
  EXPECT_TRUE(network().painting());
  // The top banner's strip is the top rows of the picture (pixels count from the top).
  EXPECT_TRUE(Near(Pixel(100, 28), 245, 245, 245)) << "top banner";
  EXPECT_EQ(Pixel(100, kH - 5), (Color32{255, 255, 255, 255})) << "the scene at the bottom";
  VoMonetization::Show({AdType::BANNER_BOTTOM});
  Step(1);
  EXPECT_TRUE(Near(Pixel(100, kH - 5), 245, 245, 245)) << "bottom banner";
  // Its close button is dark, in its right-hand corner.
  const auto close = network().overlay().banners.at(1).closeButton;
  const float top = static_cast<float>(kH) - close.y - close.height;
  EXPECT_LT(Pixel(static_cast<int>(close.x) + 5, static_cast<int>(top + close.height / 2)).r, 100);
}

TEST_F(Overlays, TheInterstitialCoversTheSceneAndTheBanners) {
  Start(true, false, true);
  ASSERT_TRUE(network().overlay().interstitial.showing);
  EXPECT_TRUE(Near(Pixel(60, 140), 250, 250, 250)) << "the card";
  const Color32 dimmed = Pixel(10, 100);
  EXPECT_GT(dimmed.r, 50);
  EXPECT_LT(dimmed.r, 150) << "the scene shows dimmed round the card";
  EXPECT_LT(Pixel(40, 28).r, 200) << "the banner lies under the dim";
  // The light close button in the top-right corner.
  EXPECT_TRUE(Near(Pixel(287, 30), 235, 235, 235));

  network().CloseInterstitial();
  Step(2);
  EXPECT_EQ(Pixel(10, 100), (Color32{255, 255, 255, 255}));
  EXPECT_TRUE(Near(Pixel(40, 28), 245, 245, 245));
}

TEST_F(Overlays, TheRewardedVideoCountsDownOnScreen) {
  Start(false, false, false);
  VoMonetization::ShowRewardVideo([] {});
  Step(1);
  ASSERT_TRUE(network().overlay().rewardedVideo.showing);
  EXPECT_LT(Pixel(10, 100).r, 40) << "the video covers the scene";
  // The progress bar fills from the left as the seconds run out.
  EXPECT_TRUE(Near(Pixel(70, 137), 70, 70, 90));
  Step(150);  // 2.5 s
  EXPECT_TRUE(Near(Pixel(70, 137), 250, 190, 20));
  EXPECT_TRUE(Near(Pixel(250, 137), 70, 70, 90));
  EXPECT_NEAR(network().overlay().rewardedVideo.remaining, 2.5f, 0.05f);
}

// A headless run draws nothing, yet the ads' time runs with the frames.
TEST_F(Overlays, TheRewardedVideosTimeRunsWhileNothingIsDrawn) {
  Start(false, false, false);
  world().Get<engine::RenderSystem>().setDrawing(false);
  VoMonetization::ShowRewardVideo([] {});
  Step(1);
  ASSERT_TRUE(network().overlay().rewardedVideo.showing);
  const float before = network().overlay().rewardedVideo.remaining;
  Step(60);
  EXPECT_NEAR(network().overlay().rewardedVideo.remaining, before - 1.f, 0.05f);
  Step(static_cast<int>(before * 60.f));
  EXPECT_LE(network().overlay().rewardedVideo.remaining, 0.f);
}

TEST_F(Overlays, WhileAFullScreenAdShowsItsPressesNeverReachTheGame) {
  Start(false, false, true);
  Click({100.f, 60.f});  // on the ad, away from its close button
  EXPECT_TRUE(network().overlay().interstitial.showing);
  EXPECT_EQ(probe_->downs + probe_->ups, 0);

  Click(Centre(network().overlay().interstitial.closeButton));
  EXPECT_FALSE(network().overlay().interstitial.showing);
  EXPECT_EQ(probe_->downs + probe_->ups, 0) << "the closing press is the ad's too";

  Click({100.f, 60.f});
  EXPECT_EQ(probe_->downs, 1);
  EXPECT_EQ(probe_->ups, 1);
}

TEST_F(Overlays, ATouchOnABannerCloseButtonClosesItAndOtherTouchesPassThrough) {
  Start(true, false, false);
  const auto close = network().overlay().banners.at(0).closeButton;
  world().input().Queue(InputEvent::TouchDown(3, Centre(close)));
  world().input().Queue(InputEvent::TouchDown(4, {100.f, 60.f}));
  Step(1);
  world().input().Queue(InputEvent::TouchMove(3, {10.f, 10.f}));
  world().input().Queue(InputEvent::TouchUp(3, {10.f, 10.f}));
  world().input().Queue(InputEvent::TouchUp(4, {100.f, 60.f}));
  Step(2);
  EXPECT_TRUE(network().overlay().banners.empty());
  EXPECT_EQ(probe_->touches, 2) << "finger 4 for two frames, never finger 3";
}

TEST(AdsDemo, ShowsTheBottomBannerAndTheInterstitialOverTheScene) {
  engine::Application::SetHeadless(true);
  engine::World world;
  content::RegisterAll();
  ASSERT_TRUE(world.LoadSceneNow("AdsDemo"));
  for (int i = 0; i < 90; ++i) world.Frame(kFrame);
  auto& network = world.Get<engine::ads::LocalAdNetwork>();
  const auto& state = network.overlay();
  EXPECT_TRUE(state.interstitial.showing);
  ASSERT_EQ(state.banners.size(), 1u);
  EXPECT_EQ(state.banners[0].position, AdPosition::Bottom);
  auto& render = world.Get<engine::RenderSystem>();
  const int w = world.input().screenWidth(), h = world.input().screenHeight();
  EXPECT_GT(render.ReadPixel(w / 2, h * 3 / 4).r, 240) << "the interstitial's card";
}

}  // namespace
