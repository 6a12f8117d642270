// The ads facade without any network, and its choice among several.

#include "TestWorld.h"
#include "monetization/VoMonetization.h"

using namespace testing_support;

namespace {

using Ads = TestWorld;

TEST_F(Ads, WithNoNetworkEachRequestLogsItsLine) {
  VoMonetization::Show({AdType::INTERSTITIAL});
  VoMonetization::ShowVideo();
  VoMonetization::ShowRewardVideo([] {});
  // The exact list below also proves this call's silence, since a line from Hide would be a fourth
  // entry.
  VoMonetization::Hide({AdType::BANNER_TOP, AdType::BANNER_BOTTOM});  // silent
  EXPECT_EQ(log_.texts(engine::LogLevel::Info),
            (std::vector<std::string>{"Ads Not Found!", "Video Ads Not Found!",
                                      "Video Reward Ads Not Found!"}));
  EXPECT_FALSE(VoMonetization::isVideoAvaiable());
  EXPECT_FALSE(VoMonetization::isRewardVideoAvaiable());
}

TEST_F(Ads, EachRequestGoesToOneNetworkChosenAtRandomAndHidingToAll) {
  int shown[2] = {0, 0}, hidden[2] = {0, 0};
  for (int n = 0; n < 2; ++n) {
    // n is captured by value because the loop variable is gone when the handler runs; the counters
    // outlive the loop and are taken by reference.
    VoMonetization::onShowingAds.Add([&shown, n](VoMonetization::AdTypes) { ++shown[n]; });
    VoMonetization::onHidingAds.Add([&hidden, n](VoMonetization::AdTypes) { ++hidden[n]; });
  }
  for (int i = 0; i < 400; ++i) VoMonetization::Show({AdType::BANNER_TOP});
  EXPECT_EQ(shown[0] + shown[1], 400);
  // An even choice gives about 200 each with a standard deviation of 10, so 150 lies five
  // deviations below and chance failures are very rare.
  EXPECT_GT(shown[0], 150);
  EXPECT_GT(shown[1], 150);
  VoMonetization::Hide({AdType::BANNER_TOP});
  EXPECT_EQ(hidden[0], 1);
  EXPECT_EQ(hidden[1], 1);
}

TEST_F(Ads, AnEmptyRequestStillReachesANetwork) {
  // Starts at a value no empty list could give, so reading 0 proves the handler ran.
  size_t got = 99;
  VoMonetization::onShowingAds.Add([&](VoMonetization::AdTypes types) { got = types.size(); });
  VoMonetization::Show(VoMonetization::AdTypes{});
  EXPECT_EQ(got, 0u);
}

TEST_F(Ads, TheRewardedCallbacksArePassedThrough) {
  int completed = 0;
  VoMonetization::onRewardVideoShowing.Add([](VoMonetization::Action done,
                                              VoMonetization::Action skipped,
                                              VoMonetization::Action cancelled) {
    // The caller gave just a completion callback, so the other two arrive empty and a network must
    // test them before calling.
    EXPECT_FALSE(skipped);
    EXPECT_FALSE(cancelled);
    done();
  });
  VoMonetization::ShowRewardVideo([&] { ++completed; });
  EXPECT_EQ(completed, 1);
}

TEST_F(Ads, AvailabilityIsTheFirstTrueAnswer) {
  int asked = 0;
  VoMonetization::onRewardVideoValidate.Add([&] {
    ++asked;
    return false;
  });
  EXPECT_FALSE(VoMonetization::isRewardVideoAvaiable());
  VoMonetization::onRewardVideoValidate.Add([&] {
    ++asked;
    return true;
  });
  VoMonetization::onRewardVideoValidate.Add([&] {
    ADD_FAILURE() << "asked past a true answer";
    return true;
  });
  EXPECT_TRUE(VoMonetization::isRewardVideoAvaiable());
  // The first query asks one handler; the second asks it again and then the one that answers true,
  // making 1 + 2 = 3.
  EXPECT_EQ(asked, 3);
  EXPECT_FALSE(VoMonetization::isVideoAvaiable());  // a separate list
}

}  // namespace
