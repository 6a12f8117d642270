// The order of a component's hooks across creation, switching, frames and destruction.

#include <algorithm>
#include <functional>

#include "Recorder.h"
#include "TestWorld.h"
#include "engine/core/World.h"
#include "engine/scene/Template.h"

using namespace testing_support;

namespace {

// Checks hook order by having recorder components write to a journal and comparing it with an
// expected list. Plain sequences are rows of a table, run one by one through a parameterized test
// on a fresh world. The fixtures after it cover what a row cannot express: log messages, object
// state, nested switching and objects destroyed in the middle of a walk. Many tests clear the
// journal after setup, so that it holds just the hooks of the step under test.
struct Scenario {
  const char* name;
  // Acts on a fresh world; may step frames. Hooks land in the journal.
  std::function<void(engine::World&, Journal&)> act;
  // Compared as a whole, so a missing, extra or misplaced hook fails the scenario.
  Journal expected;
};

// The marker goes in before the frame runs, so entries after it came from that frame or from calls
// made between it and the next marker.
void Frame(engine::World& w, Journal& j) {
  j.push_back("--frame");
  w.Frame(kFrame);
}

const Scenario kScenarios[] = {
    {"AddedToActiveObject",
     [](engine::World& w, Journal& j) {
       AddRecorder(engine::GameObject::Create("a"), j, "a");
       Frame(w, j);
       Frame(w, j);
     },
     {"a.create", "a.enable", "--frame", "a.start", "a.update", "--frame", "a.update"}},
    {"AddedToInactiveObjectWaitsForActivation",
     [](engine::World& w, Journal& j) {
       auto& go = engine::GameObject::Create("a");
       go.SetActive(false);
       AddRecorder(go, j, "a");
       // The object is inactive, so even the create hook waits; it comes with SetActive(true),
       // between the two frame markers.
       Frame(w, j);
       go.SetActive(true);
       Frame(w, j);
     },
     {"--frame", "a.create", "a.enable", "--frame", "a.start", "a.update"}},
    {"AddedDisabledIsCreatedButNotEnabled",
     [](engine::World& w, Journal& j) {
       auto& go = engine::GameObject::Create("a");
       // Switched off first, because a recorder added to an active object gets its create and
       // enable hooks at once and could not be disabled ahead of them.
       go.SetActive(false);
       auto& r = AddRecorder(go, j, "a");
       r.setEnabled(false);
       go.SetActive(true);
       Frame(w, j);
       r.setEnabled(true);
       Frame(w, j);
     },
     {"a.create", "--frame", "a.enable", "--frame", "a.start", "a.update"}},
    {"DisabledBeforeFirstFrameStartsWhenEnabledAgain",
     [](engine::World& w, Journal& j) {
       auto& r = AddRecorder(engine::GameObject::Create("a"), j, "a");
       // Disabled before any frame has run, the component still owes its start hook. The first
       // frame passes it over, and the frame after it is enabled again runs start and then update.
       r.setEnabled(false);
       Frame(w, j);
       r.setEnabled(true);
       Frame(w, j);
       Frame(w, j);
     },
     {"a.create", "a.enable", "a.disable", "--frame", "a.enable", "--frame", "a.start", "a.update",
      "--frame", "a.update"}},
    {"SwitchedOffAndOnByParent",
     [](engine::World& w, Journal& j) {
       auto& parent = engine::GameObject::Create("p");
       auto& child = engine::GameObject::Create("c");
       child.transform().SetParent(&parent.transform());
       AddRecorder(parent, j, "p");
       AddRecorder(child, j, "c");
       Frame(w, j);
       parent.SetActive(false);
       Frame(w, j);
       // Enable runs again after the switch, but start does not: it comes once in a component's
       // life. The parent's hooks run before the child's in both directions.
       parent.SetActive(true);
       Frame(w, j);
     },
     {"p.create", "p.enable", "c.create", "c.enable", "--frame", "p.start", "c.start", "p.update",
      "c.update", "p.disable", "c.disable", "--frame", "p.enable", "c.enable", "--frame",
      "p.update", "c.update"}},
    {"DestroyedAtTheEndOfTheFrame",
     [](engine::World& w, Journal& j) {
       auto& go = engine::GameObject::Create("a");
       auto& r = AddRecorder(go, j, "a");
       // Destroy only marks the object here: "asked" is noted after the call and still precedes
       // a.disable and a.destroy, which run once the updates are over.
       r.onUpdate = [&go](Recorder& self) {
         engine::Destroy(go);
         self.Note("asked");
       };
       Frame(w, j);
       Frame(w, j);
     },
     {"a.create", "a.enable", "--frame", "a.start", "a.update", "a.asked", "a.disable", "a.destroy",
      "--frame"}},
    {"NeverActiveIsNotToldItIsDestroyed",
     [](engine::World& w, Journal& j) {
       auto& go = engine::GameObject::Create("a");
       go.SetActive(false);
       AddRecorder(go, j, "a");
       // The create hook never ran, so there is nothing for a disable or destroy hook to answer,
       // and the journal holds the frame marker alone.
       engine::Destroy(go);
       Frame(w, j);
     },
     {"--frame"}},
    {"RecipeWiresBeforeAnyHookRuns",
     [](engine::World& w, Journal& j) {
       // Between BeginBuild and EndBuild hooks are held back, which is why "built" comes first in
       // the journal. It also leaves time to set onCreate, which would otherwise be assigned after
       // the hook had run.
       w.BeginBuild();
       auto& go = engine::GameObject::Create("a");
       auto& first = AddRecorder(go, j, "first");
       first.onCreate = [](Recorder& self) {
         // The count is 3 because the object carries one component of its own besides the two
         // recorders.
         self.Note(self.gameObject().components().size() == 3 ? "sees-second" : "alone");
       };
       AddRecorder(go, j, "second");
       j.push_back("built");
       w.EndBuild();
     },
     {"built", "first.create", "first.sees-second", "first.enable", "second.create",
      "second.enable"}},
    {"EnabledDuringUpdateStartsNextFrame",
     [](engine::World& w, Journal& j) {
       auto& a = AddRecorder(engine::GameObject::Create("a"), j, "a");
       a.onUpdate = [&j](Recorder& self) {
         // True only until b is added: the count is 2 with a alone and 3 afterwards, so the second
         // frame adds nothing more.
         if (self.gameObject().components().size() == 2) {
           AddRecorder(self.gameObject(), j, "b");
         }
       };
       Frame(w, j);
       Frame(w, j);
     },
     {"a.create", "a.enable", "--frame", "a.start", "a.update", "b.create", "b.enable", "--frame",
      "b.start", "a.update", "b.update"}},
    {"UpdatesRunInCreationOrder",
     [](engine::World& w, Journal& j) {
       auto& late = engine::GameObject::Create("late-parent");
       auto& early = engine::GameObject::Create("early");
       // The recorders are added in an order that differs from that of their objects. The journal
       // follows the components, so late's recorder runs between the two on early.
       AddRecorder(early, j, "1");
       AddRecorder(late, j, "2");
       AddRecorder(early, j, "3");
       j.clear();
       Frame(w, j);
     },
     {"--frame", "1.start", "2.start", "3.start", "1.update", "2.update", "3.update"}},
    // A hook that switches others on or off during the frame's walk: the walk goes on in
    // creation order, visiting what is on when its turn comes.
    {"SwitchedOffAheadOfTheWalkIsSkipped",
     [](engine::World& w, Journal& j) {
       auto& a = AddRecorder(engine::GameObject::Create("a"), j, "a");
       AddRecorder(engine::GameObject::Create("b"), j, "b");
       auto& c = AddRecorder(engine::GameObject::Create("c"), j, "c");
       // This frame gets the start hooks out of the way, leaving just the updates and switches to
       // be recorded.
       w.Frame(kFrame);
       a.onUpdate = [&c](Recorder&) { c.setEnabled(false); };
       j.clear();
       Frame(w, j);
     },
     {"--frame", "a.update", "c.disable", "b.update"}},
    {"SwitchedOnAheadOfTheWalkIsVisited",
     [](engine::World& w, Journal& j) {
       auto& a = AddRecorder(engine::GameObject::Create("a"), j, "a");
       auto& c = AddRecorder(engine::GameObject::Create("c"), j, "c");
       w.Frame(kFrame);
       c.setEnabled(false);
       a.onUpdate = [&c](Recorder&) { c.setEnabled(true); };
       j.clear();
       Frame(w, j);
     },
     {"--frame", "a.update", "c.enable", "c.update"}},
    {"SwitchedOnBehindTheWalkWaitsAFrame",
     [](engine::World& w, Journal& j) {
       auto& a = AddRecorder(engine::GameObject::Create("a"), j, "a");
       auto& c = AddRecorder(engine::GameObject::Create("c"), j, "c");
       w.Frame(kFrame);
       a.setEnabled(false);
       // The walk has already passed a's place when c turns it on, so a gets its enable hook now
       // and its update in the next frame.
       c.onUpdate = [&a](Recorder&) { a.setEnabled(true); };
       j.clear();
       Frame(w, j);
       // Cleared so that the second frame shows the plain order, with a back in front of c.
       c.onUpdate = nullptr;
       Frame(w, j);
     },
     {"--frame", "c.update", "a.enable", "--frame", "a.update", "c.update"}},
    {"SwitchedOffAndOnAgainAheadOfTheWalkIsVisitedOnce",
     [](engine::World& w, Journal& j) {
       auto& a = AddRecorder(engine::GameObject::Create("a"), j, "a");
       auto& b = AddRecorder(engine::GameObject::Create("b"), j, "b");
       AddRecorder(engine::GameObject::Create("c"), j, "c");
       w.Frame(kFrame);
       a.onUpdate = [&b](Recorder&) {
         // Switching off and on again must neither lose b's place in the walk nor give it a second
         // one; b.update appears once, still ahead of c.update.
         b.gameObject().SetActive(false);
         b.gameObject().SetActive(true);
       };
       j.clear();
       Frame(w, j);
     },
     {"--frame", "a.update", "b.disable", "b.enable", "b.update", "c.update"}},
    {"PauseResumeAndQuitReachEnabledComponents",
     [](engine::World& w, Journal& j) {
       AddRecorder(engine::GameObject::Create("a"), j, "a");
       auto& off = engine::GameObject::Create("off");
       AddRecorder(off, j, "off");
       off.SetActive(false);
       j.clear();
       // The posts wait for the next frame: the marker precedes all their hooks, which then run
       // before a.start. The second quit adds no second a.quit, and the recorder on the inactive
       // object hears nothing.
       w.PostApplicationPause(true);
       w.PostApplicationPause(false);
       w.PostApplicationQuit();
       w.PostApplicationQuit();
       Frame(w, j);
     },
     {"--frame", "a.pause", "a.resume", "a.quit", "a.start", "a.update"}},
};

class Lifecycle : public TestWorld, public ::testing::WithParamInterface<Scenario> {};

TEST_P(Lifecycle, HooksRunInOrder) {
  // The world and the journal belong to the fixture, which googletest builds anew for each
  // scenario, so no row sees what another left behind.
  GetParam().act(world(), journal_);
  EXPECT_EQ(journal_, GetParam().expected);
}

// The row's name becomes part of the test name, so it has to be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Scenarios, Lifecycle, ::testing::ValuesIn(kScenarios),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

class LifecycleFailures : public TestWorld {};

class Throwing : public engine::Component {
 protected:
  void OnUpdate() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleFailures, AnExceptionEndsOnlyItsHook) {
  Journal& journal = journal_;
  auto& go = Make("bad");
  // Added before the recorder, so the throwing update runs first and "after.update" proves that
  // the walk went on past it.
  go.AddComponent<Throwing>();
  AddRecorder(go, journal, "after");
  Step(1);
  EXPECT_TRUE(log_.Contains("bad.OnUpdate failed: boom"));
  EXPECT_EQ(journal.back(), "after.update");
}

TEST_F(LifecycleFailures, NestedSetActiveOnAnObjectBeingSwitchedIsIgnored) {
  Journal& journal = journal_;
  auto& go = Make("a");
  auto& r = AddRecorder(go, journal, "a");
  // The hook runs while SetActive(false) is still at work on the same object. The inner call is
  // refused with a log entry, so the outer one decides the final state.
  r.onDisable = [&go](Recorder&) { go.SetActive(true); };
  go.SetActive(false);
  EXPECT_FALSE(go.activeSelf());
  EXPECT_TRUE(log_.Contains("SetActive ignored"));
}

TEST_F(LifecycleFailures, ReparentingUnderAnInactiveParentSwitchesOff) {
  Journal& journal = journal_;
  auto& parent = Make("p");
  parent.SetActive(false);
  auto& child = Make("c");
  AddRecorder(child, journal, "c");
  journal.clear();
  // The child's own flag stays on; only its state in the hierarchy changes, and that is enough to
  // run the disable hook.
  child.transform().SetParent(&parent.transform());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(journal, (Journal{"c.disable"}));
}

}  // namespace

// An enable hook that switches other objects, which switch others in turn, nests the
// engine's bookkeeping several levels deep; the outer switches must still finish their lists.
class LifecycleNesting : public TestWorld {};

TEST_F(LifecycleNesting, EnableHooksThatSwitchOtherObjectsNestSafely) {
  Journal& journal = journal_;
  constexpr int kDepth = 6;
  std::vector<engine::GameObject*> chain;
  for (int i = 0; i < kDepth; ++i) chain.push_back(&Make("n" + std::to_string(i)));
  for (int i = 0; i < kDepth; ++i) {
    // Each object has children, so the outer lists hold more than one entry.
    auto& child = Make("child" + std::to_string(i));
    child.transform().SetParent(&chain[static_cast<size_t>(i)]->transform());
    AddRecorder(child, journal, "child" + std::to_string(i));
    auto& r = AddRecorder(*chain[static_cast<size_t>(i)], journal, "n" + std::to_string(i));
    if (i + 1 < kDepth) {
      engine::GameObject* next = chain[static_cast<size_t>(i) + 1];
      // Set after AddRecorder has already run the first enable hook, so the chain does not fire
      // during setup. Later, switching n0 on switches n1 on from inside its hook, and so on down
      // to n5.
      r.onEnable = [next](Recorder&) { next->SetActive(true); };
    }
  }
  for (auto* go : chain) go->SetActive(false);
  journal.clear();
  chain[0]->SetActive(true);
  // A parent's enable hook runs before its child's, so each nested switch starts while that child
  // is still waiting in the outer list. A list overwritten by an inner level would leave some
  // child without its enable entry.
  for (int i = 0; i < kDepth; ++i) {
    EXPECT_TRUE(chain[static_cast<size_t>(i)]->activeInHierarchy());
    std::string childEnable = "child" + std::to_string(i) + ".enable";
    EXPECT_NE(std::find(journal.begin(), journal.end(), childEnable), journal.end()) << childEnable;
  }
}

// Hooks that destroy objects at once while the engine walks its lists: the walk must never
// touch what they freed (AddressSanitizer watches).
class LifecycleDestruction : public TestWorld {};

TEST_F(LifecycleDestruction, ADisableHookDestroysItsOwnObjectWhileItsParentSwitchesOff) {
  Journal& journal = journal_;
  auto& parent = Make("parent");
  auto& doomed = Make("doomed");
  auto& after = Make("after");
  doomed.transform().SetParent(&parent.transform());
  after.transform().SetParent(&parent.transform());
  auto& grandchild = Make("grandchild");
  grandchild.transform().SetParent(&doomed.transform());
  AddRecorder(grandchild, journal, "grandchild");
  AddRecorder(after, journal, "after");
  // The hook destroys doomed while the parent's switch is under way. The grandchild is disabled
  // and both are destroyed inside that call, with no second disable for doomed, and then the outer
  // walk carries on to after.
  AddRecorder(doomed, journal, "doomed").onDisable = [this, &doomed](Recorder&) {
    world().DestroyImmediate(doomed);
  };
  journal.clear();
  parent.SetActive(false);
  EXPECT_EQ(journal, (Journal{"doomed.disable", "grandchild.disable", "doomed.destroy",
                              "grandchild.destroy", "after.disable"}));
  EXPECT_EQ(parent.transform().childCount(), 1u);
  EXPECT_EQ(CountRootsNamed("doomed"), 0);
  // Switching on again shows that the parent's child list is still usable after the removal.
  parent.SetActive(true);
  EXPECT_EQ(journal.back(), "after.enable");
}

TEST_F(LifecycleDestruction, AnEnableHookDestroysASiblingLaterInTheSameSwitch) {
  Journal& journal = journal_;
  auto& parent = Make("parent");
  auto& first = Make("first");
  auto& second = Make("second");
  first.transform().SetParent(&parent.transform());
  second.transform().SetParent(&parent.transform());
  AddRecorder(second, journal, "second");
  // Switched off before first gets its recorder, so first is created and enabled by the later
  // SetActive(true), with the hook in place by then. second already had its create and enable
  // hooks at setup.
  parent.SetActive(false);
  AddRecorder(first, journal, "first").onEnable = [this, &second](Recorder&) {
    world().DestroyImmediate(second);
  };
  journal.clear();
  parent.SetActive(true);
  // second was switched off with its parent and goes without waking again
  EXPECT_EQ(journal, (Journal{"first.create", "first.enable", "second.destroy"}));
  EXPECT_EQ(parent.transform().childCount(), 1u);
}

TEST_F(LifecycleDestruction, ADestroyHookDestroyingItsOwnSubtreeAgainChangesNothing) {
  Journal& journal = journal_;
  auto& root = Make("root");
  auto& child = Make("child");
  child.transform().SetParent(&root.transform());
  // Runs inside the destruction of root and asks again for both the child and root. The repeated
  // requests must neither recurse without end nor free anything twice; an object count of 0 shows
  // that the outer call still finished.
  AddRecorder(child, journal, "child").onDisable = [this, &root, &child](Recorder&) {
    world().DestroyImmediate(child);
    world().DestroyImmediate(root);
  };
  world().DestroyImmediate(root);
  EXPECT_EQ(CountRootsNamed("root"), 0);
  EXPECT_EQ(world().objectCount(), 0u);
}

TEST_F(LifecycleDestruction, AStartHookDestroysAnObjectWaitingForItsOwnStart) {
  Journal& journal = journal_;
  auto& first = Make("first");
  auto& later = Make("later");
  // Recorders start in the order they were added, so later is still waiting for its start when it
  // is destroyed. It gets disable and destroy at once, and neither start nor update.
  AddRecorder(first, journal, "first").onStart = [this, &later](Recorder&) {
    world().DestroyImmediate(later);
  };
  AddRecorder(later, journal, "later");
  journal.clear();
  Step();
  EXPECT_EQ(journal, (Journal{"first.start", "later.disable", "later.destroy", "first.update"}));
}
