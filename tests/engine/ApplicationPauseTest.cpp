// A paused application: the game stands still (hooks, routines, physics, game time) while the
// platform's events and what runs in front of the game go on; components hear the pause once
// however many sources hold it.

#include <algorithm>

#include "TestWorld.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Wait.h"

using namespace testing_support;
using Source = engine::World::PauseSource;

namespace {

// Something the platform keeps running in front of a paused game, like the ad network.
class InFront final : public engine::Subsystem {
 public:
  engine::SubsystemOrder order() const override { return engine::SubsystemOrder::Ads; }
  bool runsWhilePaused() const override { return true; }
  void Update(float dt) override { seconds += dt; }
  void ApplicationPause(bool paused) override { heard.push_back(paused); }
  float seconds = 0.f;
  std::vector<bool> heard;
};

// A game subsystem: it waits with the game.
class Behind final : public engine::Subsystem {
 public:
  engine::SubsystemOrder order() const override { return engine::SubsystemOrder::Audio; }
  void Update(float dt) override { seconds += dt; }
  float seconds = 0.f;
};

// A stand-in for a person: it goes on while the game is paused, in real time.
class Person final : public engine::Component {
 public:
  Person() { setUpdatesWhilePaused(true); }
  float seconds = 0.f;

 protected:
  void OnUpdate() override { seconds += engine::Time::unscaledDeltaTime(); }
};

class ApplicationPause : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    inFront_ = &world().Install<InFront>();
    behind_ = &world().Install<Behind>();
    game_ = &AddRecorder(Make("game"), journal_, "game");
    person_ = &Make("person").AddComponent<Person>();
    engine::GameObject& ball = Make("ball");
    ball.AddComponent<engine::CircleCollider>(0.2f);
    ball_ = &ball.AddComponent<engine::Rigidbody>();
    game_->StartRoutine(Wait(0.5f));
    Step();
    journal_.clear();
  }
  engine::Routine Wait(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    waited_ = true;
  }
  int Updates() const {
    return static_cast<int>(std::count(journal_.begin(), journal_.end(), "game.update"));
  }

  InFront* inFront_ = nullptr;
  Behind* behind_ = nullptr;
  Recorder* game_ = nullptr;
  Person* person_ = nullptr;
  engine::Rigidbody* ball_ = nullptr;
  bool waited_ = false;
};

TEST_F(ApplicationPause, TheGameStandsStillWhileWhatIsInFrontGoesOn) {
  world().PostApplicationPause(true, Source::Overlay);
  const double time = world().time().time;
  const float y = ball_->transform().position().y;
  const float person = person_->seconds, inFront = inFront_->seconds, behind = behind_->seconds;
  Step(60);  // a second, well past the routine's wait
  EXPECT_TRUE(world().applicationPaused());
  EXPECT_EQ(journal_, Journal{"game.pause"});
  EXPECT_EQ(world().time().time, time);
  EXPECT_FLOAT_EQ(ball_->transform().position().y, y);
  EXPECT_FALSE(waited_);
  EXPECT_FLOAT_EQ(behind_->seconds, behind);
  EXPECT_NEAR(inFront_->seconds - inFront, 1.f, 1e-4f);
  EXPECT_NEAR(person_->seconds - person, 1.f, 1e-4f);

  world().PostApplicationPause(false, Source::Overlay);
  Step(31);
  EXPECT_FALSE(world().applicationPaused());
  EXPECT_EQ(journal_.front(), "game.pause");
  EXPECT_EQ(journal_[1], "game.resume");
  EXPECT_EQ(Updates(), 31);
  EXPECT_TRUE(waited_);  // half a second of game time after the pause, not during it
  EXPECT_LT(ball_->transform().position().y, y);
  EXPECT_NEAR(world().time().time - time, 31.f / 60.f, 1e-4);
}

TEST_F(ApplicationPause, ComponentsHearOnePauseAndOneResumeWhateverHoldsIt) {
  struct Case {
    const char* name;
    std::vector<std::pair<bool, Source>> posts;  // one frame each
    Journal heard;
    bool pausedAfter;
  };
  const Case cases[] = {
      {"overlay over a backgrounded game",
       {{true, Source::Platform},
        {true, Source::Overlay},
        {false, Source::Platform},
        {false, Source::Overlay}},
       {"game.pause", "game.resume"},
       false},
      {"the platform backgrounds while an ad shows",
       {{true, Source::Overlay}, {true, Source::Platform}, {false, Source::Platform}},
       {"game.pause"},
       true},
      {"a resume nobody paused for", {{false, Source::Overlay}}, {}, false},
      {"the same source twice",
       {{true, Source::Overlay}, {true, Source::Overlay}},
       {"game.pause"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto [paused, source] : c.posts) {
      world().PostApplicationPause(paused, source);
      Step();
    }
    Journal heard;
    for (const std::string& entry : journal_)
      if (entry != "game.update") heard.push_back(entry);
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(world().applicationPaused(), c.pausedAfter);
    std::vector<bool> subsystem;
    for (const std::string& entry : c.heard) subsystem.push_back(entry == "game.pause");
    EXPECT_EQ(inFront_->heard, subsystem);
    // Back to a running game for the next case.
    world().PostApplicationPause(false, Source::Overlay);
    world().PostApplicationPause(false, Source::Platform);
    Step();
    journal_.clear();
    inFront_->heard.clear();
  }
}

}  // namespace
