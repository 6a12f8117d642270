// The headless bot's hand: it waits out the launcher's cooldown, pulls longer than the minimum
// drag, presses on its own half of the screen, takes a person's time, and lets go when the
// match stops; and the bot closes a full-screen ad as a person would.

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "content/HeadlessBot.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/core/Random.h"

namespace {

using content::BotHand;
using Kind = BotHand::Command::Kind;

constexpr float kDt = 1.f / 60.f;

BotHand::View Ready() {
  BotHand::View view;
  view.canPlay = true;
  view.minDrag = 0.4f;
  view.self = {-6.f, -1.f, 0.f};
  view.aim = {12.f, 1.f, 0.f};
  view.zoneMaxX = 0.f;  // the left half
  return view;
}

float DragLength(const glm::vec3& a, const glm::vec3& b) {
  return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

// Runs frames until the hand does `kind`; the seconds it took, or a negative value if it did
// not within `limit` seconds.
float Until(BotHand& hand, const BotHand::View& view, engine::RandomGenerator& random, Kind kind,
            float limit = 10.f) {
  for (float t = 0.f; t < limit; t += kDt)
    if (hand.Update(kDt, view, random).kind == kind) return t;
  return -1.f;
}

TEST(BotHand, NeverPressesDuringTheCooldown) {
  engine::RandomGenerator random(3);
  BotHand hand;
  BotHand::View view = Ready();
  view.cooldown = true;
  EXPECT_LT(Until(hand, view, random, Kind::Press, 5.f), 0.f);
  view.cooldown = false;
  const float wait = Until(hand, view, random, Kind::Press, 5.f);
  EXPECT_GE(wait, 0.f);
  EXPECT_LE(wait, kDt);  // the reaction time passed while it waited
}

TEST(BotHand, WaitsAfterEveryRelease) {
  engine::RandomGenerator random(5);
  BotHand hand;
  const BotHand::View view = Ready();
  ASSERT_GE(Until(hand, view, random, Kind::Press), 0.f);
  const float drag = Until(hand, view, random, Kind::Lift);
  EXPECT_GE(drag, 0.4f);  // a person's pull, not a flick
  EXPECT_LE(drag, 1.2f);
  const float pause = Until(hand, view, random, Kind::Press);
  EXPECT_GE(pause, 0.3f);
}

TEST(BotHand, PullsLongerThanTheMinimumDragInItsHalf) {
  struct Case {
    float minDrag;
    glm::vec3 aim;
  };
  const std::vector<Case> cases{{0.4f, {12.f, 1.f, 0.f}},
                                {3.f, {12.f, -2.f, 0.f}},
                                {4.f, {1.f, 6.f, 0.f}},
                                {0.f, {0.f, 0.f, 0.f}}};
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    for (const Case& c : cases) {
      engine::RandomGenerator random(seed);
      BotHand hand;
      BotHand::View view = Ready();
      view.minDrag = c.minDrag;
      view.aim = c.aim;
      ASSERT_GE(Until(hand, view, random, Kind::Press), 0.f);
      EXPECT_GE(DragLength(hand.pressAt(), hand.releaseAt()), c.minDrag) << "seed " << seed;
      EXPECT_GT(DragLength(hand.pressAt(), hand.releaseAt()), 2.f) << "seed " << seed;
      EXPECT_LT(hand.pressAt().x, view.zoneMaxX) << "seed " << seed;
      // It pulls back away from where it aims.
      const glm::vec3 pull = hand.pressAt() - hand.releaseAt();
      EXPECT_GE(pull.x * c.aim.x + pull.y * c.aim.y, 0.f) << "seed " << seed;
    }
  }
}

TEST(BotHand, LetsGoWhenTheMatchStops) {
  engine::RandomGenerator random(9);
  BotHand hand;
  BotHand::View view = Ready();
  ASSERT_GE(Until(hand, view, random, Kind::Press), 0.f);
  hand.Update(kDt, view, random);
  view.canPlay = false;
  EXPECT_EQ(hand.Update(kDt, view, random).kind, Kind::Lift);
  EXPECT_FALSE(hand.dragging());
  EXPECT_LT(Until(hand, view, random, Kind::Press, 3.f), 0.f);
}

TEST(BotHand, SameSeedSameDrags) {
  std::vector<glm::vec3> runs[2];
  for (auto& presses : runs) {
    engine::RandomGenerator random(11);
    BotHand hand;
    const BotHand::View view = Ready();
    for (int frame = 0; frame < 600; ++frame)
      if (BotHand::Command c = hand.Update(kDt, view, random); c.kind == Kind::Press)
        presses.push_back(c.at);
  }
  ASSERT_GE(runs[0].size(), 3u);
  ASSERT_EQ(runs[0].size(), runs[1].size());
  for (size_t i = 0; i < runs[0].size(); ++i) {
    EXPECT_EQ(runs[0][i].x, runs[1][i].x);
    EXPECT_EQ(runs[0][i].y, runs[1][i].y);
  }
}

}  // namespace

namespace {

// A full-screen ad pauses the game in front of the bot: it looks a moment, clicks the close
// button as a person would, and the click goes to the ad alone.
class BotInFrontOfAnAd : public testing_support::TestWorld {};

TEST_F(BotInFrontOfAnAd, ClosesTheAdAfterAMomentAndTheGameGoesOn) {
  world().input().Queue(engine::InputEvent::Resize(1280, 720));
  content::AddHeadlessBot(4);
  auto& network = world().Get<engine::ads::LocalAdNetwork>();
  std::unique_ptr<engine::ads::InterstitialAd> ad = network.CreateInterstitial("unit");
  int closed = 0;
  ad->OnAdClosed.Add([&] { ++closed; });
  ad->LoadAd({});
  network.LoadNow();
  Step();
  ad->Show();
  Step();
  ASSERT_TRUE(world().applicationPaused());
  float seconds = 0.f;
  bool pressSeen = false;
  while (network.overlay().interstitial.showing && seconds < 5.f) {
    Step();
    seconds += testing_support::kFrame;
    pressSeen |= world().input().mouseButtonDown(0) || world().input().mouseButton(0);
  }
  EXPECT_EQ(closed, 1);
  EXPECT_GE(seconds, 0.9f);  // it looked first
  EXPECT_LE(seconds, 2.6f);
  EXPECT_FALSE(pressSeen);  // claimed by the ad: the game never saw a press
  Step();
  EXPECT_FALSE(world().applicationPaused());
}

}  // namespace
