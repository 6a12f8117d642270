// The ad network adapter against the local ad network, driven frame by frame or at once.

#include <fstream>
#include <string>

#include "AdMobAsset.h"
#include "TestWorld.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/app/Resources.h"
#include "monetization/VoAdMob.h"
#include "monetization/VoAdMobInitiator.h"

using namespace testing_support;
using engine::ads::AdPosition;

namespace {

constexpr const char* kUnit = testing_support::kTestAdUnit;

// Gives each test its own resource directory. Ads requested by Start stay pending until game time
// passes the load delay or a test calls LoadNow, so a test can look at the state between a request
// and its arrival.
class AdMob : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // Made before the files, because an ofstream does not create missing directories.
    std::filesystem::create_directories(dir_.path() / "resources");
    engine::Resources::SetAssetRoot(dir_.path());
    std::ofstream(dir_.path() / "resources" / "VoMonetization.json") << R"({"showVoLog": true})";
  }
  // Writes the asset with the three show-on-load flags and starts the initiator's first frame.
  void Start(bool top = false, bool bottom = false, bool interstitial = false) {
    WriteAdMobAsset(dir_.path() / "resources", top, bottom, interstitial);
    Make("ads").AddComponent<VoAdMobInitiator>();
    Step(1);
  }
  // A new world, and with it the adapter's and the facade's static state from the start.
  void Restart() {
    // The old world is destroyed first; assigning the new one directly would build it while the
    // old one still lived. The directory is kept, so settings written earlier stay until they are
    // overwritten.
    world_.reset();
    world_ = std::make_unique<engine::World>();
    engine::Resources::SetAssetRoot(dir_.path());
  }
  engine::ads::LocalAdNetwork& network() { return world().Get<engine::ads::LocalAdNetwork>(); }
  // The overlay lists just the banners on screen, so one that is hidden or still loading counts as
  // not showing.
  bool BannerShows(AdPosition position) {
    for (const auto& b : network().overlay().banners)
      if (b.position == position) return true;
    return false;
  }
  TempDir dir_;
};

TEST_F(AdMob, StartsTheAdapterThenTheFacadeAndRequestsEveryPlacement) {
  Start();
  auto info = log_.texts(engine::LogLevel::Info);
  // Gives a line's index in the log, or info.size() when the line is missing.
  auto at = [&](const std::string& line) {
    return std::find(info.begin(), info.end(), line) - info.begin();
  };
  EXPECT_LT(at("<color=#0000ffff>VoAdMob Initialized</color>"),
            at("<color=#0000ffff>VoMonetization Initialized</color>"));
  // A missing line would land at the end, so this check proves the facade's line was logged; with
  // the comparison above, the adapter's line is then present and earlier.
  EXPECT_LT(at("<color=#0000ffff>VoMonetization Initialized</color>"),
            static_cast<long>(info.size()));
  // Two banners, the interstitial and the rewarded video, none of them arrived after one frame.
  EXPECT_EQ(network().pendingLoads(), 4u);
  EXPECT_TRUE(log_.Contains("Request VIDEO REWARD!"));
  EXPECT_TRUE(network().overlay().empty());
}

TEST_F(AdMob, AdsArriveAfterTheConfiguredDelayOfGameTime) {
  Start(true, true);
  network().options().loadDelay = 0.5f;
  // Closing a banner that isn't up must leave its pending load alone: the top banner still arrives
  // below.
  network().CloseBanner(AdPosition::Top);  // nothing shows yet
  Step(20);                                // ~0.33 s
  EXPECT_FALSE(VoMonetization::isRewardVideoAvaiable());
  // 40 frames in all, about 0.67 s, which is past the 0.5 s delay.
  Step(20);
  EXPECT_TRUE(VoMonetization::isRewardVideoAvaiable());
  EXPECT_TRUE(BannerShows(AdPosition::Top));
  EXPECT_TRUE(BannerShows(AdPosition::Bottom));
}

TEST_F(AdMob, ShowOnLoadFlags) {
  struct Case {
    bool top, bottom, interstitial;
  };
  // One flag at a time shows that none of them triggers another placement; the last case shows
  // that loading alone displays nothing.
  for (Case c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true},
                 Case{false, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.top << c.bottom << c.interstitial);
    Restart();
    Start(c.top, c.bottom, c.interstitial);
    network().LoadNow();
    EXPECT_EQ(BannerShows(AdPosition::Top), c.top);
    EXPECT_EQ(BannerShows(AdPosition::Bottom), c.bottom);
    EXPECT_EQ(network().overlay().interstitial.showing, c.interstitial);
  }
}

TEST_F(AdMob, AClosedBannerReloadsHiddenUntilAsked) {
  Start(true);
  network().LoadNow();
  ASSERT_TRUE(BannerShows(AdPosition::Top));
  ASSERT_TRUE(network().CloseBanner(AdPosition::Top));
  // Closing requests one replacement for that placement and nothing else.
  EXPECT_EQ(network().pendingLoads(), 1u);
  network().LoadNow();
  EXPECT_FALSE(BannerShows(AdPosition::Top));  // the flag was used up
  // Cleared so that the exact comparisons below see just the lines of Show and Hide.
  log_.Clear();
  VoMonetization::Show({AdType::BANNER_TOP});
  EXPECT_TRUE(BannerShows(AdPosition::Top));
  EXPECT_EQ(log_.texts(engine::LogLevel::Info),
            std::vector<std::string>{"<color=#FF0000>SHOW BANNER_TOP</color>"});
  // A mixed request: the banner goes away, while the interstitial, which has no way to be hidden,
  // gives a warning.
  VoMonetization::Hide({AdType::BANNER_TOP, AdType::INTERSTITIAL});
  EXPECT_FALSE(BannerShows(AdPosition::Top));
  EXPECT_EQ(log_.texts(engine::LogLevel::Warning),
            std::vector<std::string>{"Can't hide INTERSTITIAL"});
}

// Each case starts from a fresh world with all four ads loaded, then runs Show, Hide and Create
// for one type. The value 7 matches no placement, so it must change nothing, log nothing and
// request nothing.
TEST_F(AdMob, EachAdTypeShowsHidesAndRebuildsItsOwnPlacement) {
  struct Case {
    AdType type;
    bool top, bottom, interstitial;  // what shows after Show
    std::vector<std::string> shownLog, hiddenLog, hiddenWarnings;
    const char* request;  // logged by Create, or nothing
  };
  const Case cases[] = {
      {AdType::BANNER_TOP,
       true,
       false,
       false,
       {"<color=#FF0000>SHOW BANNER_TOP</color>"},
       {"<color=#FF0000>HIDE BANNER_TOP</color>"},
       {},
       "Request BANNER"},
      {AdType::BANNER_BOTTOM,
       false,
       true,
       false,
       {"<color=#FF0000>SHOW BANNER_BOTTOM</color>"},
       {"<color=#FF0000>HIDE BANNER_BOTTOM</color>"},
       {},
       "Request BANNER"},
      {AdType::INTERSTITIAL,
       false,
       false,
       true,
       {"<color=#FF0000>SHOW INTERSTITIAL</color>"},
       {},
       {"Can't hide INTERSTITIAL"},
       "Request INTERSTITIAL!"},
      {static_cast<AdType>(7), false, false, false, {}, {}, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Restart();
    Start();
    network().LoadNow();
    log_.Clear();
    VoMonetization::Show({c.type});
    EXPECT_EQ(BannerShows(AdPosition::Top), c.top);
    EXPECT_EQ(BannerShows(AdPosition::Bottom), c.bottom);
    EXPECT_EQ(network().overlay().interstitial.showing, c.interstitial);
    EXPECT_EQ(log_.texts(engine::LogLevel::Info), c.shownLog);

    log_.Clear();
    VoMonetization::Hide({c.type});
    EXPECT_TRUE(network().overlay().banners.empty());
    EXPECT_EQ(network().overlay().interstitial.showing, c.interstitial);  // it cannot be hidden
    EXPECT_EQ(log_.texts(engine::LogLevel::Info), c.hiddenLog);
    EXPECT_EQ(log_.texts(engine::LogLevel::Warning), c.hiddenWarnings);

    log_.Clear();
    VoAdMob::Create(std::vector<AdType>{c.type});
    // LoadNow emptied the queue of Start's four requests, so what is pending here comes from
    // Create alone. A null request text also stands for no load expected.
    EXPECT_EQ(network().pendingLoads(), c.request ? 1u : 0u);
    if (c.request) {
      EXPECT_TRUE(log_.Contains(c.request));
    }
  }
}

TEST_F(AdMob, AClosedInterstitialStartsLoadingTheNext) {
  Start();
  network().LoadNow();
  VoMonetization::Show({AdType::INTERSTITIAL});
  ASSERT_TRUE(network().overlay().interstitial.showing);
  EXPECT_TRUE(log_.Contains("<color=#FF0000>SHOW INTERSTITIAL</color>"));
  // Closing through the overlay's close button, as a player would.
  auto button = network().overlay().interstitial.closeButton;
  // One unit in from the button's corner, so the press goes through the overlay's own hit test
  // instead of a direct close call.
  EXPECT_TRUE(network().PressAt({button.x + 1.f, button.y + 1.f}));
  EXPECT_FALSE(network().overlay().interstitial.showing);
  EXPECT_EQ(network().pendingLoads(), 1u);

  log_.Clear();
  // The replacement is still pending, so this request shows nothing and logs one line instead.
  VoMonetization::Show({AdType::INTERSTITIAL});
  EXPECT_FALSE(network().overlay().interstitial.showing);
  auto info = log_.texts(engine::LogLevel::Info);
  ASSERT_EQ(info.size(), 1u);
  // rfind from position 0 is a starts-with test; the ad's description after the bracket is left
  // unchecked.
  EXPECT_EQ(info[0].rfind("INTERSTITIAL wasn't loaded.InterstitialAd(", 0), 0u);

  network().LoadNow();
  VoMonetization::Show({AdType::INTERSTITIAL});
  EXPECT_TRUE(network().overlay().interstitial.showing);
}

TEST_F(AdMob, ARewardedVideoClosedEarlyStillCompletesOnce) {
  Start();
  network().LoadNow();
  int completed = 0;
  VoMonetization::ShowRewardVideo([&] { ++completed; });
  Step(30);  // half a second of a five-second count-down
  // A reference into the live overlay state, so the checks below read the current values.
  const auto& video = network().overlay().rewardedVideo;
  ASSERT_TRUE(video.showing);
  // The tolerance of 0.02 s allows for a little more than one frame, which is about 0.017 s.
  EXPECT_NEAR(video.remaining, video.duration - 0.5f, 0.02f);
  EXPECT_TRUE(network().CloseRewardedVideo());
  EXPECT_EQ(completed, 1);
  // With nothing left to close the call returns false, and the later load and frame must not run
  // the callback again.
  EXPECT_FALSE(network().CloseRewardedVideo());
  network().LoadNow();
  Step(1);
  EXPECT_EQ(completed, 1);
}

// Five rounds of load, show and close complete five times while each event keeps a single handler.
// A handler added on each show would make these counts grow with the rounds.
TEST_F(AdMob, OneOfEachSubscriptionAfterManyVideos) {
  Start();
  int completed = 0;
  for (int i = 0; i < 5; ++i) {
    network().LoadNow();
    ASSERT_TRUE(VoMonetization::isRewardVideoAvaiable());
    VoMonetization::ShowRewardVideo([&] { ++completed; });
    EXPECT_FALSE(VoMonetization::isRewardVideoAvaiable());  // shown, the next not yet loaded
    network().CloseRewardedVideo();
  }
  EXPECT_EQ(completed, 5);
  EXPECT_EQ(VoMonetization::onRewardVideoValidate.count(), 1u);
  EXPECT_EQ(VoMonetization::onRewardVideoShowing.count(), 1u);
  EXPECT_EQ((*VoAdMob::rewardVideoAds)->OnAdClosed.count(), 1u);
  EXPECT_FALSE(VoMonetization::isRewardVideoAvaiable());
  network().LoadNow();
  EXPECT_TRUE(VoMonetization::isRewardVideoAvaiable());
}

// The first call uses up the loaded video, so the second has none of its own. The sum is compared
// because the test leaves open which of the two callbacks runs.
TEST_F(AdMob, ASecondRequestBeforeTheCloseCompletesOnlyOnce) {
  Start();
  network().LoadNow();
  int first = 0, second = 0;
  VoMonetization::ShowRewardVideo([&] { ++first; });
  VoMonetization::ShowRewardVideo([&] { ++second; });
  network().CloseRewardedVideo();
  EXPECT_EQ(first + second, 1);
}

// Counts the draw calls and keeps the banner count of the latest one.
class Recording : public engine::ads::AdOverlayDrawer {
 public:
  void DrawAdOverlays(const engine::ads::AdOverlayState& state) override {
    ++frames;
    banners = state.banners.size();
  }
  int frames = 0;
  size_t banners = 0;
};

TEST_F(AdMob, TheDrawerSeesTheOverlaysEveryFrame) {
  Start(false, true);
  Recording drawer;
  // The network is handed a pointer to a local object, so it has to be taken back before the test
  // returns; the fixture's world outlives the drawer.
  network().SetDrawer(&drawer);
  network().LoadNow();
  Step(2);
  // One call per frame: LoadNow adds none, and Start's frame ran before the drawer was set.
  EXPECT_EQ(drawer.frames, 2);
  EXPECT_EQ(drawer.banners, 1u);
  const auto& banner = network().overlay().banners.at(0);
  EXPECT_EQ(banner.rect.y, 0.f);  // bottom of the screen
  EXPECT_EQ(banner.rect.width, static_cast<float>(world().input().screenWidth()));
  network().SetDrawer(nullptr);
}

TEST_F(AdMob, ABannerSizeThatIsNoWholeInt32IsRefused) {
  // 1e10 and 10000000000 are whole but exceed the int32 maximum of 2147483647; 2.5 has a fraction.
  for (const char* size : {"1e10", "2.5", "10000000000"}) {
    Restart();
    // Without this, the message from the previous size could satisfy the check below.
    log_.Clear();
    std::ofstream(dir_.path() / "resources" / "VoAdMob.json")
        << R"({"bannerTopSize": )" << size << "}";
    EXPECT_EQ(VoAdMob::instance(), nullptr) << size;
    EXPECT_TRUE(log_.Contains("bannerTopSize")) << size;
  }
}

TEST_F(AdMob, ValidateAcceptsOnlyWellFormedUnitIds) {
  struct Case {
    std::string id;
    bool valid;
  };
  // A valid identifier has 38 characters. The wrong-prefix case and the last one also have 38, so
  // length alone is not enough.
  const Case cases[] = {
      {kUnit, true},
      {"ca-app-pub-3940256099942544/630097811", false},    // 37
      {"ca-app-pub-3940256099942544/63009781112", false},  // 39
      {"xx-app-pub-3940256099942544/6300978111", false},
      {"", false},
      {"0123456789012345678901234567890123456.", false},
  };
  for (const Case& c : cases) EXPECT_EQ(VoAdMob::Validate(c.id), c.valid) << c.id;
}

}  // namespace
