// Frame routines: each wait, stopping, and their owner going away while they are suspended.

#include "AllocationCounter.h"
#include "TestWorld.h"
#include "engine/core/Time.h"
#include "engine/routine/Wait.h"
#include "engine/scene/SceneRegistry.h"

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
  // Joins the label and the frame number, so a note made before the first frame reads "begin@0".
  // The tests compare whole lists of these, which checks order and timing together.
  void Note(const std::string& what) {
    notes.push_back(what + "@" + std::to_string(engine::Time::frameCount()));
  }
};

// Sets the test's flag when a routine's locals are destroyed, whether the routine returned or was
// stopped while suspended. The flag has to outlive the routine, as the destructor writes through
// the pointer.
struct Sentinel {
  bool* destroyed;
  ~Sentinel() { *destroyed = true; }
};

Routine Seconds(Host& h, float s) {
  h.Note("begin");
  co_await WaitForSeconds(s);
  h.Note("end");
}

// Passes through both kinds of frame wait. The end-of-frame pass comes after the next-frame pass
// of the same frame, so the last two notes carry the same number.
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
  // Made on first use and kept in host_. The pointer is not cleared when the object is destroyed,
  // so a test that destroys the host must not go through host() again.
  Host& host() {
    if (!host_) host_ = &Make("host").AddComponent<Host>();
    return *host_;
  }
  Host* host_ = nullptr;
};

// No frame is stepped here: StartRoutine itself runs the body up to its first wait, hence frame 0.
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

// A frame lasts 1/60 s. So 0.02 s is not yet over in frame 1, at 0.0167 s, and ends in frame 2, at
// 0.0333 s. Zero and negative times still wait for frame 1 instead of going on at once. One second
// has to end in frame 60, so rounding in the summed time must not cost a frame.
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
    // The update runs in all three frames; the check on the count makes it start one routine only.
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
  // True from the start, so WaitUntil is passed without suspending and the note falls in frame 0.
  // WaitWhile then holds through frames 1 and 2 and lets go in frame 3, after the flag has
  // changed.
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
  // Stopping a suspended routine destroys its locals before StopRoutine returns.
  EXPECT_TRUE(a);
  EXPECT_EQ(host().runningRoutineCount(), 2u);
  host().StopRoutine(ha);  // stale handle: nothing
  host().StopAllRoutines();
  EXPECT_TRUE(b && c);
  EXPECT_EQ(world().routines().activeCount(), 0u);
}

// The stop is final: switching the owner on again does not revive the routine, so two more frames
// add no ticks.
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
  // The host is switched off only through its parent, its own switch stays untouched, and the
  // routine must end all the same.
  host().transform().SetParent(&parent.transform());
  host().StartRoutine(Forever(host(), &destroyed));
  parent.SetActive(false);
  EXPECT_TRUE(destroyed);
}

TEST_F(Routines, DisablingOnlyTheComponentLetsItRun) {
  bool destroyed = false;
  host().StartRoutine(Forever(host(), &destroyed));
  // Routines hang on the object being active, not on the component being enabled.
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
  // Destroy only asks for the destruction, which is applied at the end of a frame, so frames have
  // to run before the flag is checked.
  engine::Destroy(host().gameObject());
  Step(3);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(world().routines().activeCount(), 0u);
}

// A coroutine may be destroyed only while it is suspended, and this one is running when it
// switches its owner off. The stop therefore has to wait until the next co_await, which suspends
// it for good.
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

// The exception must not come out of Step, which would take the rest of the frame with it. The log
// names the routine by its owner's object, "host".
TEST_F(Routines, AnExceptionEndsTheRoutineAndIsLogged) {
  host().StartRoutine(Throws(host()));
  Step(2);
  EXPECT_TRUE(log_.Contains("Routine of host failed: bad routine"));
  EXPECT_EQ(world().routines().activeCount(), 0u);
}

// Waits n times for zero seconds and then for the end of a frame. It makes no notes, as a growing
// list of strings would allocate and spoil the count.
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

// ---------------------------------------------------------------------------------------------
// Owners that go away while their routine runs

// What a routine may touch: the world, the objects around its owner, and flags of the test.
struct Stage {
  // The stage lives in the test, not in the owner, so a routine can still use it once its owner is
  // gone. The pointers to destroyed objects are left as they are and must not be followed after
  // that.
  engine::World* world = nullptr;
  engine::GameObject* parent = nullptr;
  engine::GameObject* self = nullptr;
  Host* host = nullptr;
  int localsEnded = 0;  // routines whose locals were destroyed
  bool after = false;   // the routine went on after the blow
};

// A count instead of a flag: locals destroyed twice would show as well as locals never destroyed.
struct Counted {
  int* count;
  ~Counted() { ++*count; }
};

// Deals the blow after one wait, when the scheduler resumes it. The last line is a trap: it is
// reached only if the routine is resumed after the wait that follows the blow, and then the after
// flag is false in the end. The other routines of this group are built the same way.
Routine DestroysItsObject(Stage& s) {
  Counted locals{&s.localsEnded};
  co_await NextFrame{};
  s.world->DestroyImmediate(*s.self);
  s.after = true;  // the owner is gone; the routine touches only what it still may
  co_await NextFrame{};
  s.after = false;
}

// Here the blow falls in the first run, while StartRoutine is still on the stack and the owner it
// was called on is gone.
Routine DestroysItsObjectAtOnce(Stage& s) {
  Counted locals{&s.localsEnded};
  s.world->DestroyImmediate(*s.self);
  s.after = true;
  co_await NextFrame{};
  s.after = false;
}

Routine DestroysItsParent(Stage& s) {
  Counted locals{&s.localsEnded};
  co_await NextFrame{};
  s.world->DestroyImmediate(*s.parent);
  s.after = true;
  co_await NextFrame{};
  s.after = false;
}

// Starts a second routine of the same owner that destroys the object before its first wait,
// so both routines are on the stack when the owner goes.
Routine StartsOneThatDestroysIt(Stage& s) {
  Counted locals{&s.localsEnded};
  co_await NextFrame{};
  // The host is destroyed within this call, so StartRoutine may not touch it afterwards on the way
  // out.
  s.host->StartRoutine(DestroysItsObjectAtOnce(s));
  s.after = s.after && s.localsEnded == 1;  // the started one has ended already
  co_await NextFrame{};
  s.after = false;
}

// The awaited routine destroys the object, in its first run (both on the stack) or later.
Routine AwaitsOneThatDestroysIt(Stage& s) {
  Counted locals{&s.localsEnded};
  co_await DestroysItsObject(s);
  // Can only turn the flag to false, never to true: should this routine go on, the awaited one
  // must have ended by then.
  s.after = s.after && s.localsEnded == 1;
  co_await NextFrame{};
  s.after = false;
}

Routine AwaitsOneThatDestroysItAtOnce(Stage& s) {
  Counted locals{&s.localsEnded};
  co_await NextFrame{};
  co_await DestroysItsObjectAtOnce(s);
  s.after = s.after && s.localsEnded == 1;
  co_await NextFrame{};
  s.after = false;
}

// Asks for its component to go, then loads a scene, which applies the destruction at once.
Routine DestroysItsComponentThenLoads(Stage& s) {
  Counted locals{&s.localsEnded};
  co_await NextFrame{};
  engine::Destroy(*s.host);
  s.world->LoadSceneNow("RoutineTestEmpty", engine::LoadSceneMode::Additive);
  s.after = true;
  co_await NextFrame{};
  s.after = false;
}

struct BlowCase {
  const char* name;
  Routine (*make)(Stage&);
  int objectsLeft;  // of the parent and its child
  int routines;     // how many routines ran
};
// GoogleTest calls this to print the parameter; without it a failure would show raw bytes.
void PrintTo(const BlowCase& c, std::ostream* os) {
  *os << c.name;
}

class OwnerGoesWhileRunning : public Routines, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(OwnerGoesWhileRunning, EndsAtItsNextWaitWithoutTouchingTheOwner) {
  engine::SceneRegistry::Register("RoutineTestEmpty", [] {});
  Stage s;
  s.world = &world();
  s.parent = &Make("parent");
  s.self = &Make("self");
  s.self->transform().SetParent(&s.parent->transform());
  s.host = &s.self->AddComponent<Host>();
  // Counted with the parent and its child in place. Both are taken off again below and the
  // survivors added: when only the child goes, before - 2 + 1.
  const size_t before = world().objectCount();
  s.host->StartRoutine(GetParam().make(s));
  // The blow falls in frame 1 at the latest. The further frames give a routine that was not really
  // ended the chance to resume and give itself away.
  Step(3);
  EXPECT_EQ(s.localsEnded, GetParam().routines);
  EXPECT_TRUE(s.after);
  EXPECT_EQ(world().routines().activeCount(), 0u);
  EXPECT_EQ(world().objectCount(), before - 2 + static_cast<size_t>(GetParam().objectsLeft));
}

INSTANTIATE_TEST_SUITE_P(
    Table, OwnerGoesWhileRunning,
    ::testing::Values(BlowCase{"OwnObject", &DestroysItsObject, 1, 1},
                      BlowCase{"OwnObjectBeforeTheFirstWait", &DestroysItsObjectAtOnce, 1, 1},
                      BlowCase{"ParentObject", &DestroysItsParent, 0, 1},
                      BlowCase{"FromARoutineItStarted", &StartsOneThatDestroysIt, 1, 2},
                      BlowCase{"ComponentThenLoad", &DestroysItsComponentThenLoads, 2, 1},
                      BlowCase{"FromAnAwaitedRoutine", &AwaitsOneThatDestroysIt, 1, 2},
                      BlowCase{"FromAnAwaitedRoutineAtOnce", &AwaitsOneThatDestroysItAtOnce, 1, 2}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

Routine DestroysItsComponent(Host& h, bool* destroyed) {
  Sentinel sentinel{destroyed};
  co_await NextFrame{};
  engine::Destroy(h);  // applied at the end of this frame
  h.Note("asked");
  co_await NextFrame{};
  h.Note("never");
}

TEST_F(Routines, ComponentDestroyedByItsOwnRoutineEndsItAtTheEndOfTheFrame) {
  bool destroyed = false;
  // Kept because the Host itself is gone by the time of the last checks, while its object stays.
  engine::GameObject& object = host().gameObject();
  host().StartRoutine(DestroysItsComponent(host(), &destroyed));
  Step(1);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(object.GetComponent<Host>(), nullptr);
  EXPECT_EQ(world().routines().activeCount(), 0u);
}

// ---------------------------------------------------------------------------------------------
// More than one world

TEST_F(Routines, EachWorldResumesOnlyItsOwnRoutines) {
  Host& first = host();
  first.StartRoutine(Frames(first));
  {
    // Create is given no world, and the object lands in this one, the world made last.
    engine::World second;
    Host& other = engine::GameObject::Create("other").AddComponent<Host>();
    other.StartRoutine(Frames(other));
    Step(1);
    EXPECT_EQ(first.notes, (std::vector<std::string>{"begin@0", "next@1", "eof@1"}));
    EXPECT_EQ(other.notes, (std::vector<std::string>{"begin@0"}));
    second.Frame(kFrame);
    second.Frame(kFrame);
    // Still next@1, though the first world has run a frame already: each world counts its own
    // frames. The second call to Frame adds no note, as the routine has ended.
    EXPECT_EQ(other.notes, (std::vector<std::string>{"begin@0", "next@1", "eof@1"}));
    EXPECT_EQ(second.routines().activeCount(), 0u);
  }
  EXPECT_EQ(world().routines().activeCount(), 0u);
  // The first world goes on after the second has ended.
  first.StartRoutine(Frames(first));
  Step(1);
  EXPECT_EQ(first.notes.back(), "eof@2");
}

// ---------------------------------------------------------------------------------------------
// Routines stopped or started by the destructors of another routine's locals

struct OnExit {
  std::function<void()> run;
  ~OnExit() {
    if (run) run();
  }
};

// Notes its name in each of the given number of frames, the first one on start. The name is taken
// by value, since a reference to the caller's temporary would dangle after the first wait.
Routine Ticks(Host& h, std::string name, int frames, bool* destroyed,
              std::function<void()> onExit = {}) {
  // Declared before the sentinel and so destroyed after it: the routine's flag is already set when
  // the callback runs.
  OnExit exit{std::move(onExit)};
  Sentinel sentinel{destroyed};
  for (int i = 0; i < frames; ++i) {
    h.Note(name);
    co_await NextFrame{};
  }
}

TEST_F(Routines, ALocalThatStopsALaterSiblingInTheSameWaitList) {
  Host& h = host();
  bool a = false, b = false, c = false;
  engine::RoutineHandle hb;
  // Captures hb by reference, because b is started only on the next line; the handle is read when
  // a ends.
  h.StartRoutine(Ticks(h, "a", 1, &a, [&] { h.StopRoutine(hb); }));
  hb = h.StartRoutine(Ticks(h, "b", 5, &b));
  h.StartRoutine(Ticks(h, "c", 2, &c));
  Step(1);  // a ends first in this frame's list, and takes b with it
  EXPECT_TRUE(a && b);
  // c stands behind b in the list being worked through, and must be neither skipped nor ended when
  // b is taken out.
  EXPECT_FALSE(c);
  EXPECT_EQ(h.notes, (std::vector<std::string>{"a@0", "b@0", "c@0", "c@1"}));
  EXPECT_EQ(world().routines().activeCount(), 1u);
  Step(1);
  EXPECT_TRUE(c);
  EXPECT_EQ(world().routines().activeCount(), 0u);
}

TEST_F(Routines, ALocalThatStopsAllOfItsOwnersRoutinesInTheWaitList) {
  Host& h = host();
  bool a = false, b = false, c = false;
  // a ends by itself in frame 1, and its guard then stops b and c, which the same pass has yet to
  // resume. Neither may tick again, so frame 0 gives the only notes.
  h.StartRoutine(Ticks(h, "a", 1, &a, [&] { h.StopAllRoutines(); }));
  h.StartRoutine(Ticks(h, "b", 5, &b));
  h.StartRoutine(Ticks(h, "c", 5, &c));
  Step(1);
  EXPECT_TRUE(a && b && c);
  EXPECT_EQ(h.notes, (std::vector<std::string>{"a@0", "b@0", "c@0"}));
  EXPECT_EQ(world().routines().activeCount(), 0u);
  EXPECT_EQ(h.runningRoutineCount(), 0u);
}

// How the owner's routines are all stopped at once while a local of the first stops others.
struct StopAllCase {
  const char* name;
  void (*stop)(Host&);
  bool guardStopsAll;  // the guard calls StopAllRoutines instead of stopping b by its handle
};
void PrintTo(const StopAllCase& c, std::ostream* os) {
  *os << c.name;
}

class StopAllWhileALocalStopsASibling : public Routines,
                                        public ::testing::WithParamInterface<StopAllCase> {};

TEST_P(StopAllWhileALocalStopsASibling, EndsEachRoutineOnce) {
  Host& h = host();
  bool a = false, b = false, c = false;
  engine::RoutineHandle hb;
  h.StartRoutine(Ticks(h, "c", 9, &c));
  hb = h.StartRoutine(Ticks(h, "b", 9, &b));
  // Started last, so the first to be stopped; its guard stops b, the next in line.
  const bool all = GetParam().guardStopsAll;
  h.StartRoutine(Ticks(h, "a", 9, &a, [&h, &hb, all] {
    if (all)
      h.StopAllRoutines();
    else
      h.StopRoutine(hb);
  }));
  Step(1);
  GetParam().stop(h);
  EXPECT_TRUE(a && b && c);
  EXPECT_EQ(world().routines().activeCount(), 0u);
  EXPECT_EQ(h.runningRoutineCount(), 0u);
  // The slots are whole again: new routines each get their own.
  bool d = false, e = false;
  // Two of the cases have switched the owner off, and an inactive owner starts nothing.
  h.gameObject().SetActive(true);
  h.StartRoutine(Ticks(h, "d", 2, &d));
  h.StartRoutine(Ticks(h, "e", 3, &e));
  EXPECT_EQ(world().routines().activeCount(), 2u);
  Step(3);
  EXPECT_TRUE(d && e);
  EXPECT_EQ(world().routines().activeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StopAllWhileALocalStopsASibling,
    ::testing::Values(StopAllCase{"StopAllRoutines", [](Host& h) { h.StopAllRoutines(); }, false},
                      StopAllCase{"SwitchedOff", [](Host& h) { h.gameObject().SetActive(false); },
                                  false},
                      StopAllCase{"StopAllInStopAll", [](Host& h) { h.StopAllRoutines(); }, true},
                      StopAllCase{"StopAllWhileSwitchedOff",
                                  [](Host& h) { h.gameObject().SetActive(false); }, true}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(Routines, ALocalThatStartsANewRoutine) {
  Host& h = host();
  bool a = false, b = false, d = false;
  h.StartRoutine(Ticks(h, "a", 1, &a, [&] { h.StartRoutine(Ticks(h, "d", 2, &d)); }));
  h.StartRoutine(Ticks(h, "b", 3, &b));
  Step(1);
  // d runs to its first wait at once, inside frame 1's pass, and waits for frame 2.
  EXPECT_EQ(h.notes, (std::vector<std::string>{"a@0", "b@0", "d@1", "b@1"}));
  EXPECT_EQ(world().routines().activeCount(), 2u);
  Step(3);
  // d comes before b in frame 2 because it began to wait for that frame first, while b had yet to
  // be resumed in frame 1.
  EXPECT_EQ(h.notes, (std::vector<std::string>{"a@0", "b@0", "d@1", "b@1", "d@2", "b@2"}));
  EXPECT_TRUE(a && b && d);
  EXPECT_EQ(world().routines().activeCount(), 0u);
}

TEST_F(Routines, ALocalThatStartsANewRoutineWhileAllAreStopped) {
  Host& h = host();
  bool a = false, b = false, d = false;
  h.StartRoutine(Ticks(h, "b", 9, &b));
  // Started last and so stopped first: d starts while b is still waiting to be stopped.
  h.StartRoutine(Ticks(h, "a", 9, &a, [&] { h.StartRoutine(Ticks(h, "d", 2, &d)); }));
  h.StopAllRoutines();
  // Started after the stop began, d is not one of the routines it ends.
  EXPECT_TRUE(a && b);
  EXPECT_FALSE(d);
  EXPECT_EQ(h.runningRoutineCount(), 1u);
  Step(2);
  EXPECT_TRUE(d);
  EXPECT_EQ(world().routines().activeCount(), 0u);
}

TEST_F(Routines, ALocalThatStartsARoutineOnAnObjectBeingSwitchedOffStartsNothing) {
  Host& h = host();
  bool a = false, d = false;
  h.StartRoutine(Ticks(h, "a", 9, &a, [&] { h.StartRoutine(Ticks(h, "d", 2, &d)); }));
  // The owner has to count as inactive before its routines are ended; otherwise d would start on
  // an object that is off and outlive the stop.
  h.gameObject().SetActive(false);
  EXPECT_TRUE(a);
  EXPECT_EQ(world().routines().activeCount(), 0u);
  EXPECT_TRUE(log_.Contains("Routine not started"));
}

// The predicate runs on behalf of a suspended routine and reads checks from that routine's frame.
// Stopping must not free the frame while the predicate still runs, and its answer of true must not
// resume the routine either.
Routine StopsItselfInItsPredicate(Host& h, bool* destroyed) {
  Sentinel sentinel{destroyed};
  int checks = 0;
  co_await WaitUntil([&h, &checks] {
    if (++checks == 1) return false;  // the check on start
    h.StopAllRoutines();              // the check of frame 1, from the wait list
    return true;
  });
  h.Note("never");
}

TEST_F(Routines, APredicateThatStopsItsOwnRoutine) {
  bool destroyed = false;
  host().StartRoutine(StopsItselfInItsPredicate(host(), &destroyed));
  Step(2);
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(host().notes.empty());
  EXPECT_EQ(world().routines().activeCount(), 0u);
}

// ---------------------------------------------------------------------------------------------
// Awaiting another routine

enum class InnerEnds { Empty, AtOnce, NextFrame, EndOfFrame, Seconds };

// Ends in the way asked for: at once, or after one wait of the given kind. Empty does not get
// here, as Outer then awaits a default-made Routine with no body.
Routine Inner(Host& h, InnerEnds ends) {
  h.Note("inner");
  switch (ends) {
    case InnerEnds::Empty:
    case InnerEnds::AtOnce:
      break;
    case InnerEnds::NextFrame:
      co_await NextFrame{};
      break;
    case InnerEnds::EndOfFrame:
      co_await EndOfFrame{};
      break;
    case InnerEnds::Seconds:
      co_await WaitForSeconds(0.05f);
      break;
  }
  h.Note("inner-end");
}

Routine Outer(Host& h, InnerEnds ends) {
  h.Note("outer");
  // Awaiting a Routine that holds no coroutine goes straight on, without a suspension.
  co_await (ends == InnerEnds::Empty ? Routine() : Inner(h, ends));
  h.Note("after");
  co_await EndOfFrame{};
  h.Note("eof");
}

struct AwaitCase {
  const char* name;
  InnerEnds ends;
  std::vector<std::string> notes;
};
void PrintTo(const AwaitCase& c, std::ostream* os) {
  *os << c.name;
}

class AwaitARoutine : public Routines, public ::testing::WithParamInterface<AwaitCase> {};

// The outer routine goes on in the routine point in which the inner one ends, right after it:
// its own end-of-frame wait then tells which pass that was.
TEST_P(AwaitARoutine, TheOuterGoesOnRightAfterTheInnerEnds) {
  host().StartRoutine(Outer(host(), GetParam().ends));
  Step(4);
  EXPECT_EQ(host().notes, GetParam().notes);
  EXPECT_EQ(world().routines().activeCount(), 0u);
}

// A routine that ends in the next-frame pass lets the outer one still catch the end of that frame:
// after@1, eof@1. One that ends in the end-of-frame pass is too late for it, as a wait begun there
// is served a frame later: after@1, eof@2. The 0.05 s are over in frame 3, at 3/60 s, ahead of
// that frame's end.
INSTANTIATE_TEST_SUITE_P(
    Table, AwaitARoutine,
    ::testing::Values(AwaitCase{"EmptyRoutine", InnerEnds::Empty, {"outer@0", "after@0", "eof@1"}},
                      AwaitCase{"InnerWithoutWaits",
                                InnerEnds::AtOnce,
                                {"outer@0", "inner@0", "inner-end@0", "after@0", "eof@1"}},
                      AwaitCase{"InnerEndsInTheNextFramePass",
                                InnerEnds::NextFrame,
                                {"outer@0", "inner@0", "inner-end@1", "after@1", "eof@1"}},
                      AwaitCase{"InnerEndsAtTheEndOfTheFrame",
                                InnerEnds::EndOfFrame,
                                {"outer@0", "inner@0", "inner-end@1", "after@1", "eof@2"}},
                      AwaitCase{"InnerEndsAfterSeconds",
                                InnerEnds::Seconds,
                                {"outer@0", "inner@0", "inner-end@3", "after@3", "eof@3"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Each level awaits the next one down, and only level 0 waits for a frame. One resume there has to
// carry all the levels to their end.
Routine Depth(Host& h, int depth) {
  h.Note("in" + std::to_string(depth));
  if (depth == 0)
    co_await NextFrame{};
  else
    co_await Depth(h, depth - 1);
  h.Note("out" + std::to_string(depth));
}

TEST_F(Routines, NestedAwaitsUnwindInnermostFirstInTheSameFrame) {
  host().StartRoutine(Depth(host(), 2));
  EXPECT_EQ(world().routines().activeCount(), 3u);
  EXPECT_EQ(host().runningRoutineCount(), 1u);  // one started, two awaited
  Step(1);
  EXPECT_EQ(host().notes,
            (std::vector<std::string>{"in2@0", "in1@0", "in0@0", "out0@1", "out1@1", "out2@1"}));
  EXPECT_EQ(world().routines().activeCount(), 0u);
}

// Notes, as its locals are destroyed, which routine ended.
struct Ended {
  std::vector<std::string>* order;
  const char* who;
  ~Ended() { order->push_back(who); }
};

Routine EndlessInner(Host& h, std::vector<std::string>* order) {
  Ended ended{order, "inner"};
  for (;;) {
    h.Note("inner");
    co_await NextFrame{};
  }
}

Routine AwaitsForever(Host& h, std::vector<std::string>* order) {
  Ended ended{order, "outer"};
  co_await EndlessInner(h, order);
  h.Note("never");
}

struct StopOuterCase {
  const char* name;
  void (*stop)(Host& h, engine::RoutineHandle outer);
};
void PrintTo(const StopOuterCase& c, std::ostream* os) {
  *os << c.name;
}

class StopTheOuter : public Routines, public ::testing::WithParamInterface<StopOuterCase> {};

// The inner routine may refer to locals of the outer one, so while both are suspended the inner's
// have to be destroyed first.
TEST_P(StopTheOuter, EndsTheInnerFirst) {
  std::vector<std::string> order;
  Host& h = host();
  auto outer = h.StartRoutine(AwaitsForever(h, &order));
  Step(2);
  GetParam().stop(h, outer);
  // Needed by the case that calls Destroy, which is applied only at the end of a frame.
  Step(2);
  EXPECT_EQ(order, (std::vector<std::string>{"inner", "outer"}));
  EXPECT_EQ(world().routines().activeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StopTheOuter,
    ::testing::Values(
        StopOuterCase{"ByItsHandle",
                      [](Host& h, engine::RoutineHandle outer) { h.StopRoutine(outer); }},
        StopOuterCase{"StopAllRoutines",
                      [](Host& h, engine::RoutineHandle) { h.StopAllRoutines(); }},
        StopOuterCase{"OwnerSwitchedOff",
                      [](Host& h, engine::RoutineHandle) { h.gameObject().SetActive(false); }},
        StopOuterCase{"OwnerDestroyed",
                      [](Host& h, engine::RoutineHandle) { engine::Destroy(h.gameObject()); }},
        StopOuterCase{"OwnerDestroyedImmediately",
                      [](Host& h, engine::RoutineHandle) {
                        h.gameObject().world().DestroyImmediate(h.gameObject());
                      }}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(Routines, AWorldThatEndsEndsAwaitingRoutinesInnerFirst) {
  std::vector<std::string> order;
  host().StartRoutine(AwaitsForever(host(), &order));
  Step(1);
  world_.reset();
  EXPECT_EQ(order, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(Routines, StoppingTheOuterFromItsInnerEndsBothAtTheInnersNextWait) {
  Host& h = host();
  std::vector<std::string> order;
  engine::RoutineHandle outer;
  struct Stopper {
    // The handle is passed by pointer since the outer routine gets one only when StartRoutine
    // returns, and by then both routines have begun.
    static Routine Inner(Host& h, engine::RoutineHandle* outer, std::vector<std::string>* order) {
      Ended ended{order, "inner"};
      co_await NextFrame{};
      // The outer routine is suspended and is destroyed on the spot, while the inner one is
      // running and goes on to its next wait. That turns the usual order round, so an inner
      // routine that stops its outer must not rely on the outer's locals afterwards.
      h.StopRoutine(*outer);
      h.Note("inner-goes-on");
      co_await NextFrame{};
      h.Note("never");
    }
    static Routine Outer(Host& h, engine::RoutineHandle* outer, std::vector<std::string>* order) {
      Ended ended{order, "outer"};
      co_await Inner(h, outer, order);
      h.Note("never");
    }
  };
  outer = h.StartRoutine(Stopper::Outer(h, &outer, &order));
  Step(3);
  EXPECT_EQ(h.notes, (std::vector<std::string>{"inner-goes-on@1"}));
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));
  EXPECT_EQ(world().routines().activeCount(), 0u);
}

TEST_F(Routines, AnInnerWhoseLocalsStopTheOuterDoesNotResumeIt) {
  Host& h = host();
  engine::RoutineHandle outer;
  bool innerDone = false;
  struct Guarding {
    static Routine Outer(Host& h, engine::RoutineHandle* outer, bool* innerDone) {
      // The inner routine returns in frame 1 and is about to hand over to the outer one, when its
      // last local stops that very routine. Whether the outer may go on has to be decided after
      // the locals are gone, or a destroyed coroutine would be resumed.
      co_await Ticks(h, "inner", 1, innerDone, [&h, outer] { h.StopRoutine(*outer); });
      h.Note("never");
    }
  };
  outer = h.StartRoutine(Guarding::Outer(h, &outer, &innerDone));
  Step(2);
  EXPECT_TRUE(innerDone);
  EXPECT_EQ(h.notes, (std::vector<std::string>{"inner@0"}));
  EXPECT_EQ(world().routines().activeCount(), 0u);
}

// Without the wait the exception comes in the first run, while the outer routine is still starting
// the inner; with it, from a later resume by the scheduler.
Routine InnerThrows(Host& h, bool waitFirst) {
  if (waitFirst) co_await NextFrame{};
  h.Note("throws");
  throw std::runtime_error("bad inner");
}

Routine OuterOfAThrower(Host& h, bool waitFirst) {
  co_await InnerThrows(h, waitFirst);
  h.Note("after");
  co_await NextFrame{};
  h.Note("next");
}

class AnInnerThatThrows : public Routines, public ::testing::WithParamInterface<bool> {};

// The exception ends the inner routine only; the outer one goes on as if it had returned.
TEST_P(AnInnerThatThrows, IsLoggedAndTheOuterGoesOn) {
  const bool waitFirst = GetParam();
  host().StartRoutine(OuterOfAThrower(host(), waitFirst));
  Step(3);
  EXPECT_TRUE(log_.Contains("Routine of host failed: bad inner"));
  const std::string at = waitFirst ? "1" : "0";
  const std::string next = waitFirst ? "2" : "1";
  EXPECT_EQ(host().notes,
            (std::vector<std::string>{"throws@" + at, "after@" + at, "next@" + next}));
  EXPECT_EQ(world().routines().activeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, AnInnerThatThrows, ::testing::Values(false, true),
                         [](const auto& param_info) {
                           return std::string(param_info.param ? "AfterAWait" : "AtOnce");
                         });

// The first check, on start, says no and makes the routine wait. The second is made from the wait
// list in frame 1, where the exception comes from the predicate and not from the routine's body.
Routine InnerPredicateThrows(Host& h) {
  int checks = 0;
  co_await WaitUntil([&checks]() -> bool {
    if (++checks > 1) throw std::runtime_error("bad check");
    return false;
  });
  h.Note("never");
}

Routine OuterOfAThrowingCheck(Host& h) {
  co_await InnerPredicateThrows(h);
  h.Note("after");
}

TEST_F(Routines, AnInnerWhoseWaitThrowsEndsAndTheOuterGoesOn) {
  host().StartRoutine(OuterOfAThrowingCheck(host()));
  Step(2);
  EXPECT_TRUE(log_.Contains("Routine wait of host failed: bad check"));
  EXPECT_EQ(host().notes, (std::vector<std::string>{"after@1"}));
  EXPECT_EQ(world().routines().activeCount(), 0u);
}

TEST_F(Routines, AnAwaitedRoutineWaitsOnItsOwnWorld) {
  Host& first = host();
  engine::World second;
  Host& other = engine::GameObject::Create("other").AddComponent<Host>();
  other.StartRoutine(Outer(other, InnerEnds::NextFrame));
  Step(3);  // the first world's frames leave the second world's routines alone
  EXPECT_EQ(other.notes, (std::vector<std::string>{"outer@0", "inner@0"}));
  second.Frame(kFrame);
  EXPECT_EQ(other.notes,
            (std::vector<std::string>{"outer@0", "inner@0", "inner-end@1", "after@1", "eof@1"}));
  EXPECT_TRUE(first.notes.empty());
}

// With no waits it ends in its first run, so the awaiting routine goes on without suspending.
Routine Leaf(int waits) {
  for (int i = 0; i < waits; ++i) co_await WaitForSeconds(0.f);
}

// Mixes awaits that end at once with ones that end in a later frame: for n = 0 the first Leaf does
// not wait, for n = 2 it waits twice. Like Burst, it makes no notes.
Routine Branch(Host& h, int n) {
  co_await Leaf(n % 3);
  co_await Leaf(1);
  co_await EndOfFrame{};
  (void)h;
}

TEST_F(Routines, AwaitingRoutinesDuringPlayDoesNotAllocateOnceWarm) {
  Host& h = host();
  auto play = [&] {
    for (int i = 0; i < 20; ++i) h.StartRoutine(Branch(h, i));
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
