// The frame's phases: UI presses before any game code reads input, late work after animation,
// subsystems in their declared order whatever order they were made in.

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Subsystem.h"

namespace testing_support {
namespace {

// Made before the canvas and the button, so it comes first in creation order.
struct ReadsClicks : engine::Component {
  const int* clicks = nullptr;
  std::vector<int> seen;
  void OnUpdate() override { seen.push_back(*clicks); }
};

TEST_F(UiTest, AButtonsClickIsDispatchedBeforeTheFramesFirstUpdate) {
  int clicks = 0;
  canvas_->gameObject().SetActive(false);  // the button's canvas is made after the reader
  auto& reader = Make("reader").AddComponent<ReadsClicks>();
  reader.clicks = &clicks;
  auto& later = Make("later canvas");
  later.AddComponent<engine::Canvas>().referenceResolution = {320.f, 180.f};
  MakeButton("ok", {10.f, 10.f}, {100.f, 40.f}, clicks, &later);
  Step();
  reader.seen.clear();
  Click({50.f, 30.f});
  // The release frame's update already sees the click.
  EXPECT_EQ(reader.seen, (std::vector<int>{0, 1}));
}

// Records where its target stands in each phase that reads poses.
struct PoseReader : engine::Component {
  engine::Transform* target = nullptr;
  float inUpdate = 0.f, inLate = 0.f;
  PoseReader() { setReceivesLateUpdates(true); }
  void OnUpdate() override { inUpdate = target->position().x; }
  void OnLateUpdate() override { inLate = target->position().x; }
};

struct Mover : engine::Component {
  void OnUpdate() override { transform().Translate({1.f, 0.f, 0.f}); }
};

TEST_F(UiTest, LateUpdatesSeeTheFramesUpdatesAndAnimationWhateverTheCreationOrder) {
  auto& reader = Make("reader").AddComponent<PoseReader>();  // first in creation order
  auto& moved = Make("moved");
  moved.AddComponent<Mover>();
  reader.target = &moved.transform();
  Step();
  EXPECT_FLOAT_EQ(reader.inUpdate, 0.f);  // the mover comes later in the update
  EXPECT_FLOAT_EQ(reader.inLate, 1.f);

  // A clip animates the pose after the updates and before the late work.
  auto& animatedReader = Make("late reader").AddComponent<PoseReader>();
  auto& animated = Make("animated");
  animatedReader.target = &animated.transform();
  auto& clips = animated.AddComponent<engine::ClipPlayer>();
  engine::AnimationClip clip;
  clip.name = "slide";
  clip.length = 1.f;
  clip.tracks.push_back({"", engine::ClipProperty::Position, glm::vec4(0.f), glm::vec4(60.f)});
  clips.AddClip(clip);
  Step();
  ASSERT_TRUE(clips.Play("slide"));
  Step(30);
  EXPECT_NEAR(animatedReader.inLate, animated.transform().position().x, 1e-4f);
  EXPECT_GT(animatedReader.inLate, 0.f);
}

std::vector<std::string> g_calls;

template <int kOrder>
struct Recorder : engine::Subsystem {
  engine::SubsystemOrder order() const override { return engine::SubsystemOrder(kOrder); }
  void Input() override { g_calls.push_back("input " + std::to_string(kOrder)); }
  void Update(float) override { g_calls.push_back("update " + std::to_string(kOrder)); }
  void Draw() override { g_calls.push_back("draw " + std::to_string(kOrder)); }
};

TEST_F(UiTest, SubsystemsRunInTheirDeclaredOrderNotTheOrderTheyWereMade) {
  world().Get<Recorder<350>>();
  world().Get<Recorder<150>>();
  g_calls.clear();
  Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"input 150", "input 350", "update 150", "update 350",
                                               "draw 150", "draw 350"}));
}

// A subsystem made while the subsystems run joins them from the next phase on.
struct MakesAnother : engine::Subsystem {
  engine::SubsystemOrder order() const override { return engine::SubsystemOrder(120); }
  void Update(float) override { world_->Get<Recorder<110>>(); }
};

TEST_F(UiTest, ASubsystemMadeDuringAPhaseJoinsFromTheNextPhase) {
  world().Get<MakesAnother>();
  g_calls.clear();
  Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"draw 110"}));
  g_calls.clear();
  Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"input 110", "update 110", "draw 110"}));
}

}  // namespace
}  // namespace testing_support
