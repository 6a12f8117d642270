// Subscriptions a component makes with Listen: held while it is active and enabled, taken back
// when it is switched off or destroyed, made again on switch-on when it asked for that.

#include <functional>
#include <memory>
#include <ostream>
#include <tuple>
#include <vector>

#include "AllocationCounter.h"
#include "TestWorld.h"
#include "engine/core/Event.h"
#include "engine/core/WorldLocal.h"

using namespace testing_support;

namespace {

// Runs component subscriptions against an event shared by the whole level and counts what each
// listener hears. The same tests run for both ways of staying subscribed: one Listen in OnCreate
// that is renewed by itself, or a new Listen in every OnEnable. Switching, destruction, handlers
// that end their own component and steady pooling are each tried on both, and the event's own
// count shows whether subscriptions leak or double. The last fixture calls Listen from outside on
// a bare component.
struct Level {
  inline static engine::WorldLocalEvent<void()> onReload;
};

// Listens to the level's reload: once in OnCreate asking to be subscribed again, or afresh in
// every OnEnable.
struct Listener : engine::Component {
  explicit Listener(engine::Resubscribe kind) : again(kind) {}
  // Picks the hook that subscribes; just one of the two acts, so a listener holds at most one
  // subscription.
  engine::Resubscribe again;
  int heard = 0;
  std::function<void(Listener&)> onHear;

 protected:
  void OnCreate() override {
    if (again == engine::Resubscribe::OnEnable)
      Listen(
          Level::onReload, [this] { Hear(); }, engine::Resubscribe::OnEnable);
  }
  // A plain Listen is dropped at switch-off, so it is made anew here on each enable. Asking for
  // renewal in this hook as well would add one more subscription per switch.
  void OnEnable() override {
    if (again == engine::Resubscribe::Never) Listen(Level::onReload, [this] { Hear(); });
  }

 private:
  void Hear() {
    ++heard;
    if (!onHear) return;
    auto act = onHear;  // it may destroy this component, and with it onHear
    act(*this);
  }
};

constexpr engine::Resubscribe kKinds[] = {engine::Resubscribe::Never,
                                          engine::Resubscribe::OnEnable};
const char* KindName(engine::Resubscribe kind) {
  return kind == engine::Resubscribe::Never ? "EachEnable" : "Resubscribed";
}

struct Switch {
  const char* name;
  std::function<void(Listener&, bool on)> flip;
};

// googletest finds this overload by the argument's type and uses it to print the parameter by
// name.
void PrintTo(const Switch& s, std::ostream* out) {
  *out << s.name;
}

const Switch kSwitches[] = {
    {"ComponentDisabled", [](Listener& l, bool on) { l.setEnabled(on); }},
    {"ObjectSwitchedOff", [](Listener& l, bool on) { l.gameObject().SetActive(on); }},
    {"ParentSwitchedOff",
     [](Listener& l, bool on) { l.transform().parent()->gameObject().SetActive(on); }},
};

class ListenSwitch : public TestWorld,
                     public ::testing::WithParamInterface<std::tuple<engine::Resubscribe, Switch>> {
 protected:
  Listener& MakeListener() {
    auto& parent = Make("parent");
    auto& child = Make("listener");
    child.transform().SetParent(&parent.transform());
    return child.AddComponent<Listener>(std::get<0>(GetParam()));
  }
  void Flip(Listener& l, bool on) { std::get<1>(GetParam()).flip(l, on); }
};

TEST_P(ListenSwitch, SwitchedOffHearsNothingAndSwitchedOnHearsEachRaiseOnce) {
  Listener& l = MakeListener();
  Level::onReload();
  EXPECT_EQ(l.heard, 1);

  Flip(l, false);
  EXPECT_TRUE(Level::onReload.empty());
  Level::onReload();
  EXPECT_EQ(l.heard, 1);

  Flip(l, true);
  // The extra round trip would expose a subscription that piles up: the count must still be 1, and
  // the raise below takes heard from 1 to 2, not 3.
  Flip(l, false);
  Flip(l, true);
  EXPECT_EQ(Level::onReload.count(), 1u);
  Level::onReload();
  EXPECT_EQ(l.heard, 2);
  EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ListenSwitch,
                         ::testing::Combine(::testing::ValuesIn(kKinds),
                                            ::testing::ValuesIn(kSwitches)),
                         [](const auto& param) {
                           return std::string(KindName(std::get<0>(param.param))) + "_" +
                                  std::get<1>(param.param).name;
                         });

class Listen : public TestWorld, public ::testing::WithParamInterface<engine::Resubscribe> {};

TEST_P(Listen, DestructionTakesTheSubscriptionBack) {
  auto& go = Make("listener");
  go.AddComponent<Listener>(GetParam());
  engine::Destroy(go);
  // Destroy takes effect during a frame, so the step has to come before the event is checked.
  Step(1);
  EXPECT_TRUE(Level::onReload.empty());
  Level::onReload();  // would reach freed memory if still subscribed
}

// A handler that ends its own component during the raise: the raise goes on to the others,
// and no later raise reaches it.
struct Ending {
  const char* name;
  std::function<void(Listener&)> end;
  bool gone;  // the object is destroyed, so nothing can switch it on again
};

const Ending kEndings[] = {
    {"DisablesItself", [](Listener& l) { l.setEnabled(false); }, false},
    {"SwitchesItsObjectOff", [](Listener& l) { l.gameObject().SetActive(false); }, false},
    {"DestroysItsObject", [](Listener& l) { engine::Destroy(l.gameObject()); }, true},
    {"DestroysItsObjectAtOnce",
     [](Listener& l) { l.gameObject().world().DestroyImmediate(l.gameObject()); }, true},
};

TEST_P(Listen, AHandlerMayEndItsOwnComponentDuringTheRaise) {
  // The endings share one world and one event, so each pass destroys its listeners and leaves the
  // event empty for the next.
  for (const Ending& ending : kEndings) {
    SCOPED_TRACE(ending.name);
    Listener& first = Make("first").AddComponent<Listener>(GetParam());
    Listener& ender = Make("ender").AddComponent<Listener>(GetParam());
    Listener& last = Make("last").AddComponent<Listener>(GetParam());
    // Reads as null once the component is gone, so the test can ask about ender without touching a
    // destroyed object.
    engine::Ref<Listener> enderRef(&ender);
    ender.onHear = ending.end;

    // ender subscribed between the other two, so the raise has to get past its removal to reach
    // last.
    Level::onReload();
    EXPECT_EQ(first.heard, 1);
    EXPECT_EQ(last.heard, 1);
    Step(1);
    EXPECT_EQ(Level::onReload.count(), 2u);
    Level::onReload();
    EXPECT_EQ(first.heard, 2);
    EXPECT_EQ(last.heard, 2);
    EXPECT_EQ(enderRef.get() == nullptr, ending.gone);
    if (Listener* still = enderRef.get()) {
      EXPECT_EQ(still->heard, 1);
      // Without this the handler would end the component again on the raise below.
      still->onHear = nullptr;
      // One of these two calls undoes the ending and the other changes nothing, so both surviving
      // cases share the code.
      still->setEnabled(true);
      still->gameObject().SetActive(true);
      Level::onReload();
      EXPECT_EQ(still->heard, 2);
      engine::Destroy(still->gameObject());
    }
    engine::Destroy(first.gameObject());
    engine::Destroy(last.gameObject());
    Step(1);
    EXPECT_TRUE(Level::onReload.empty());
  }
}

TEST_P(Listen, SteadySwitchingAllocatesNothingOnceWarm) {
  std::vector<Listener*> pool;
  for (int i = 0; i < 6; ++i) {
    auto& go = Make("pooled");
    pool.push_back(&go.AddComponent<Listener>(GetParam()));
    go.SetActive(false);
  }
  // Lends 1 to 6 copies, raises, gives them back: every list length the pool can make.
  auto frame = [&](int f) {
    // Cycles through 1 to 6: f = 0 lends 1, f = 5 lends 6 and f = 6 starts over at 1.
    const int lent = 1 + f % 6;
    for (int i = 0; i < lent; ++i) pool[static_cast<size_t>(i)]->gameObject().SetActive(true);
    Step(1);
    Level::onReload();
    for (int i = 0; i < lent; ++i) pool[static_cast<size_t>(i)]->gameObject().SetActive(false);
  };
  // Five full cycles let the lists grow to their largest size before the counter starts.
  for (int f = 0; f < 30; ++f) frame(f);
  AllocationCounter counter;
  for (int f = 0; f < 600; ++f) frame(f);
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_TRUE(Level::onReload.empty());
  int heard = 0;
  for (Listener* l : pool) heard += l->heard;
  // 30 + 600 frames make 105 cycles of 6, and each cycle is heard 1 + 2 + 3 + 4 + 5 + 6 = 21
  // times, 2205 in all.
  EXPECT_EQ(heard, 105 * 21);  // 630 frames of 1..6 listeners
}

INSTANTIATE_TEST_SUITE_P(Kinds, Listen, ::testing::ValuesIn(kKinds),
                         [](const auto& param) { return std::string(KindName(param.param)); });

// A bare component; the tests below give it their handlers.
struct Plain : engine::Component {};

class ListenOnce : public TestWorld {};

TEST_F(ListenOnce, OnlyAResubscribingListenWaitsForASwitchedOffComponent) {
  Plain& c = Make("off").AddComponent<Plain>();
  c.setEnabled(false);
  int once = 0, again = 0;
  // Refused with a warning and an empty handle, so once stays 0 even after the component is
  // enabled. The renewing Listen below is accepted and takes hold at setEnabled(true).
  EXPECT_FALSE(c.Listen(Level::onReload, [&once] { ++once; }));
  EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(c.Listen(
      Level::onReload, [&again] { ++again; }, engine::Resubscribe::OnEnable));
  Level::onReload();
  c.setEnabled(true);
  Level::onReload();
  EXPECT_EQ(once, 0);
  EXPECT_EQ(again, 1);
}

TEST_F(ListenOnce, StopListeningDropsOneSubscriptionForGood) {
  Plain& c = Make("listener").AddComponent<Plain>();
  int kept = 0, stopped = 0;
  c.Listen(
      Level::onReload, [&kept] { ++kept; }, engine::Resubscribe::OnEnable);
  engine::ListenHandle handle = c.Listen(
      Level::onReload, [&stopped] { ++stopped; }, engine::Resubscribe::OnEnable);
  c.StopListening(handle);
  c.StopListening(handle);  // already gone
  // The switch off and on would bring back a renewing subscription; the stopped one must stay away
  // while the kept one returns.
  c.setEnabled(false);
  c.setEnabled(true);
  Level::onReload();
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(stopped, 0);
  EXPECT_EQ(Level::onReload.count(), 1u);
}

TEST_F(ListenOnce, AnEventThatGoesFirstIsLeftAlone) {
  // On the heap, so that the event can be destroyed while the component still holds subscriptions
  // to it.
  auto event = std::make_unique<engine::Event<void(int)>>();
  Plain& c = Make("listener").AddComponent<Plain>();
  int sum = 0;
  c.Listen(
      *event, [&sum](int n) { sum += n; }, engine::Resubscribe::OnEnable);
  c.Listen(*event, [&sum](int n) { sum += 10 * n; });
  (*event)(1);
  // One raise with 1 reaches both handlers: 1 + 10 * 1 = 11.
  EXPECT_EQ(sum, 11);
  event.reset();
  // Neither taking back nor making again may reach the event now.
  c.setEnabled(false);
  c.setEnabled(true);
  engine::Destroy(c.gameObject());
  Step(1);
}

}  // namespace
