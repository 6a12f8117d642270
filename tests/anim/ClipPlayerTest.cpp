/*
 * Plays a half-second clip on a ClipPlayer and follows it from the first pose to its end event,
 * then covers the cases the player or the clip parser must report. Both tests build on the same
 * clip, the second with its length cut to zero. Time advances only through Step, at 60 frames per
 * second.
 */
#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {
namespace {

class ClipPlayerTest : public TestWorld {};

engine::AnimationClip Slide() {
  return nlohmann::json::parse(R"({
    "name": "Open", "length": 0.5, "endEvent": "OnAnimationComplete",
    "tracks": [{"path": "", "property": "position", "from": [0, -300], "to": [0, 0]},
               {"path": "", "property": "color", "to": [1, 1, 1, 0]}]})")
      .get<engine::AnimationClip>();
}

TEST_F(ClipPlayerTest, EndOfClipEventCallsItsHandlerOnce) {
  engine::GameObject& panel = Make("panel");
  auto& rt = panel.AddComponent<engine::RectTransform>();
  panel.AddComponent<engine::Image>();
  auto& player = panel.AddComponent<engine::ClipPlayer>();
  player.AddClip(Slide());
  int completed = 0;
  std::string ended;
  player.SetEventHandler("OnAnimationComplete", [&] { ++completed; });
  player.clipEnded.Add([&](const std::string& clip) { ended = clip; });

  ASSERT_TRUE(player.Play("Open"));
  // Play applies the first pose at once, before any frame has passed.
  EXPECT_FLOAT_EQ(rt.anchoredPosition.y, -300.f);
  Step(15);  // 0.25 s
  EXPECT_TRUE(player.IsPlaying("Open"));
  // Half of the 0.5 s has passed, so the slide from -300 to 0 stands near -150.
  EXPECT_NEAR(rt.anchoredPosition.y, -150.f, 1.f);
  EXPECT_EQ(completed, 0);
  Step(15);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(ended, "Open");
  EXPECT_FLOAT_EQ(rt.anchoredPosition.y, 0.f);
  EXPECT_FLOAT_EQ(panel.GetComponent<engine::Image>()->color().a, 0.f);
  // Another full clip length, which would show a loop or a second end event.
  Step(30);
  EXPECT_EQ(completed, 1);
}

TEST_F(ClipPlayerTest, ProblemsAreReportedNotFatal) {
  engine::GameObject& go = Make("thing");
  auto& player = go.AddComponent<engine::ClipPlayer>();
  EXPECT_FALSE(player.Play("Missing"));
  EXPECT_TRUE(log_.Contains("no clip named 'Missing'"));

  engine::AnimationClip clip = Slide();
  clip.length = 0.f;  // ends in the next frame
  // This player is given no event handler, so reaching the end must leave a message in the log.
  player.AddClip(clip);
  ASSERT_TRUE(player.Play("Open"));
  Step();
  EXPECT_TRUE(log_.Contains("no handler for its end event 'OnAnimationComplete'"));
  // Without a RectTransform the position goes to the local position.
  EXPECT_FLOAT_EQ(go.transform().localPosition().y, 0.f);

  // The conversion from JSON itself throws, so such a clip never gets as far as a player.
  EXPECT_THROW(
      nlohmann::json::parse(R"({"name": "x", "tracks": [{"property": "spin", "to": [1]}]})")
          .get<engine::AnimationClip>(),
      std::exception);
}

}  // namespace
}  // namespace testing_support
