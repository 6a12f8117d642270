// Frame routines: each wait, stopping, and their owner going away while they are suspended.

#include "AllocationCounter.h"
#include "TestWorld.h"
#include "engine/core/Time.h"
#include "engine/routine/Wait.h"

using namespace testing_support;
using engine::EndOfFrame;
using engine::NextFrame;
using engine::Routine;
using engine::WaitForSeconds;
using engine::WaitUntil;
using engine::WaitWhile;

namespace {

// Notes the frame number at each point a routine reaches.
class Host : public engine::Component {
 public:
  std::vector<std::string> notes;
  void Note(const std::string& what) {
    notes.push_back(what + "@" + std::to_string(engine::Time::frameCount()));
  }
};

struct Sentinel {
  bool* destroyed;
  ~Sentinel() { *destroyed = true; }
};

Routine Seconds(Host& h, float s) {
  h.Note("begin");
  co_await WaitForSeconds(s);
  h.Note("end");
}

Routine Frames(Host& h) {
  h.Note("begin");
  co_await NextFrame{};
  h.Note("next");
  co_await EndOfFrame{};
  h.Note("eof");
}

Routine Forever(Host& h, bool* destroyed) {
  Sentinel sentinel{destroyed};
  for (;;) {
    h.Note("tick");
    co_await NextFrame{};
  }
}

class Routines : public TestWorld {
 protected:
  Host& host() {
    if (!host_) host_ = &Make("host").AddComponent<Host>();
    return *host_;
  }
  Host* host_ = nullptr;
};

TEST_F(Routines, StartRunsToTheFirstWait) {
  host().StartRoutine(Seconds(host(), 1.f));
  EXPECT_EQ(host().notes, (std::vector<std::string>{"begin@0"}));
}

struct SecondsCase {
  float seconds;
  std::uint64_t frame;  // frame in which the routine resumes, started before frame 1
};

class WaitSeconds : public Routines, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(WaitSeconds, ResumesInTheFirstFrameAtThatTime) {
  host().StartRoutine(Seconds(host(), GetParam().seconds));
  Step(200);
  ASSERT_EQ(host().notes.size(), 2u);
  EXPECT_EQ(host().notes[1], "end@" + std::to_string(GetParam().frame));
}

INSTANTIATE_TEST_SUITE_P(Table, WaitSeconds,
                         ::testing::Values(SecondsCase{0.f, 1}, SecondsCase{-1.f, 1},
                                           SecondsCase{0.01f, 1}, SecondsCase{1.f / 60.f, 1},
                                           SecondsCase{0.02f, 2}, SecondsCase{1.f, 60},
                                           SecondsCase{1.5f, 90}));

TEST_F(Routines, NextFrameAndEndOfFrame) {
  Step(1);
  host().StartRoutine(Frames(host()));
  Step(2);
  EXPECT_EQ(host().notes, (std::vector<std::string>{"begin@1", "next@2", "eof@2"}));
}

class Updater : public engine::Component {
 public:
  std::function<void()> onUpdate;

 protected:
  void OnUpdate() override {
    if (onUpdate) onUpdate();
  }
};

TEST_F(Routines, EndOfFrameStartedDuringUpdateResumesThatFrame) {
  auto& updater = host().gameObject().AddComponent<Updater>();
  Host& h = host();
  updater.onUpdate = [&] {
    if (engine::Time::frameCount() == 2) h.StartRoutine(Frames(h));
  };
  Step(3);
  // Started in frame 2's update; its next-frame wait resumes in frame 3.
  EXPECT_EQ(h.notes, (std::vector<std::string>{"begin@2", "next@3", "eof@3"}));
}

Routine Predicates(Host& h, const bool* flag) {
  co_await WaitUntil([flag] { return *flag; });
  h.Note("until");
  co_await WaitWhile([flag] { return *flag; });
  h.Note("while");
}

TEST_F(Routines, PredicateWaitsGoOnAtOnceWhenAlreadyTrue) {
  bool flag = true;
  host().StartRoutine(Predicates(host(), &flag));
  EXPECT_EQ(host().notes, (std::vector<std::string>{"until@0"}));
  Step(2);
  flag = false;
  Step(1);
  EXPECT_EQ(host().notes, (std::vector<std::string>{"until@0", "while@3"}));
}

TEST_F(Routines, StopByHandleAndStopAll) {
  bool a = false, b = false, c = false;
  auto ha = host().StartRoutine(Forever(host(), &a));
  host().StartRoutine(Forever(host(), &b));
  host().StartRoutine(Forever(host(), &c));
  EXPECT_EQ(host().runningRoutineCount(), 3u);
  host().StopRoutine(ha);
  EXPECT_TRUE(a);
  EXPECT_EQ(host().runningRoutineCount(), 2u);
  host().StopRoutine(ha);  // stale handle: nothing
  host().StopAllRoutines();
  EXPECT_TRUE(b && c);
  EXPECT_EQ(world().routines().activeCount(), 0u);
}

TEST_F(Routines, OwnerSwitchedOffWhileSuspendedEndsIt) {
  bool destroyed = false;
  host().StartRoutine(Forever(host(), &destroyed));
  Step(2);
  host().gameObject().SetActive(false);
  EXPECT_TRUE(destroyed);
  host().gameObject().SetActive(true);
  Step(2);
  EXPECT_EQ(host().notes.size(), 3u);  // ticks at frames 0, 1, 2 only
}

TEST_F(Routines, ParentSwitchedOffEndsIt) {
  bool destroyed = false;
  auto& parent = Make("parent");
  host().transform().SetParent(&parent.transform());
  host().StartRoutine(Forever(host(), &destroyed));
  parent.SetActive(false);
  EXPECT_TRUE(destroyed);
}

TEST_F(Routines, DisablingOnlyTheComponentLetsItRun) {
  bool destroyed = false;
  host().StartRoutine(Forever(host(), &destroyed));
  host().setEnabled(false);
  Step(2);
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(host().notes.size(), 3u);
  host().StopAllRoutines();  // before `destroyed` goes out of scope
  EXPECT_TRUE(destroyed);
}

TEST_F(Routines, OwnerDestroyedWhileSuspendedEndsIt) {
  bool destroyed = false;
  host().StartRoutine(Forever(host(), &destroyed));
  engine::Destroy(host().gameObject());
  Step(3);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(world().routines().activeCount(), 0u);
}

Routine SwitchSelfOff(Host& h, bool* after) {
  co_await NextFrame{};
  h.gameObject().SetActive(false);  // stops this very routine...
  *after = true;                    // ...which still runs to its next wait
  co_await NextFrame{};
  h.Note("never");
}

TEST_F(Routines, ARoutineThatSwitchesItsOwnerOffEndsAtItsNextWait) {
  bool after = false;
  host().StartRoutine(SwitchSelfOff(host(), &after));
  Step(3);
  EXPECT_TRUE(after);
  EXPECT_TRUE(host().notes.empty());
  EXPECT_EQ(world().routines().activeCount(), 0u);
}

TEST_F(Routines, InactiveOwnerStartsNothing) {
  host().gameObject().SetActive(false);
  auto handle = host().StartRoutine(Seconds(host(), 1.f));
  EXPECT_FALSE(handle);
  EXPECT_TRUE(host().notes.empty());
  EXPECT_TRUE(log_.Contains("Routine not started"));
}

Routine Throws(Host& h) {
  co_await NextFrame{};
  h.Note("threw");
  throw std::runtime_error("bad routine");
}

TEST_F(Routines, AnExceptionEndsTheRoutineAndIsLogged) {
  host().StartRoutine(Throws(host()));
  Step(2);
  EXPECT_TRUE(log_.Contains("Routine of host failed: bad routine"));
  EXPECT_EQ(world().routines().activeCount(), 0u);
}

Routine Burst(Host& h, int n) {
  for (int i = 0; i < n; ++i) co_await WaitForSeconds(0.f);
  co_await EndOfFrame{};
  (void)h;
}

TEST_F(Routines, StartingRoutinesDuringPlayDoesNotAllocateOnceWarm) {
  Host& h = host();
  auto play = [&] {
    for (int i = 0; i < 20; ++i) h.StartRoutine(Burst(h, i % 4));
    Step(6);
  };
  play();  // warms the arena and the scheduler's lists
  AllocationCounter counter;
  play();
  play();
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_EQ(world().routines().activeCount(), 0u);
}

}  // namespace
