// The scene manager: additive loading, hand-over to the manager, ordering, show and hide.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/scene/SceneRegistry.h"
#include "services/VoBaseScene.h"
#include "services/VoSceneManager.h"

using namespace testing_support;

namespace {

class Controller : public VoBaseScene<Controller> {
 public:
  // Static, so it adds up over all controllers: the two scenes declared with one give 2.
  inline static int subscriptions = 0;
  void Subscription() override { ++subscriptions; }
};

// How often each scene raised its events, by scene name.
std::map<std::string, int> g_showing, g_hiding;

class ScenesFixture : public TestWorld {
 protected:
  // A scene whose root holds a VoScene, an active helper child (cleared on arrival) and an
  // inactive one (kept), with its own world and UI roots.
  static void Declare(const std::string& name, int order, VoScene::LoadType type,
                      bool withController = false) {
    // The recipe runs when the manager loads the scene, long after Declare has returned, so it
    // captures everything by value; a reference to `name` would dangle.
    engine::SceneRegistry::Register(name, [=] {
      auto& root = engine::GameObject::Create(name);
      auto& scene = root.AddComponent<VoScene>();
      engine::GameObject::Create(name + "-helper").transform().SetParent(&root.transform());
      auto& kept = engine::GameObject::Create(name + "-kept");
      kept.transform().SetParent(&root.transform());
      kept.SetActive(false);
      // The world root and the canvas are made as roots, not under the VoScene's object, so the
      // manager has to move each of them to its own parent.
      auto& worldRoot = engine::GameObject::Create(name + "-world");
      scene.world = &worldRoot.transform();
      scene.canvas = &engine::GameObject::Create(name + "-canvas").transform();
      scene.canvasOrder = order;
      scene.loadType = type;
      scene.onSceneShowing.Add([name] { ++g_showing[name]; });
      scene.onSceneHiding.Add([name] { ++g_hiding[name]; });
      engine::GameObject::Create(name + "-stray");  // not handed over: goes with the scene
      if (withController) {
        auto& c = engine::GameObject::Create(name + "-controller");
        // The controller is the world root's first child, which is where the tests look it up
        // through GetChild(0).
        c.transform().SetParent(&worldRoot.transform());
        c.AddComponent<Controller>().scene = &scene;
      }
    });
  }

  // Builds a manager with its three parents but loads nothing yet. The names and parents are set
  // after AddComponent, which works because the manager reads them only once a frame runs, so
  // tests must call Step before they look at the result.
  VoSceneManager& StartManager(std::vector<std::string> names) {
    auto& root = Make("Manager");
    auto child = [&](const char* n) {
      auto& go = Make(n);
      go.transform().SetParent(&root.transform());
      return &go.transform();
    };
    engine::Transform* worldT = child("World");
    engine::Transform* canvasT = child("Canvas");
    engine::Transform* scenesT = child("Scenes");
    auto& manager = root.AddComponent<VoSceneManager>();
    manager.voScenes = std::move(names);
    manager.world = worldT;
    manager.canvas = canvasT;
    manager.scenes = scenesT;
    return manager;
  }

  // The names come in sibling order, so comparing the lists checks the sorting as well as the
  // membership.
  static std::vector<std::string> ChildNames(const engine::Transform& t) {
    std::vector<std::string> names;
    for (const engine::Transform* c : t.children()) names.push_back(c->gameObject().name());
    return names;
  }
};

using Scene = VoScene::LoadType;

TEST_F(ScenesFixture, ScenesArriveAndTheirUiRootsFollowCanvasOrderStably) {
  // Orders 2, 0, 1, 0 must give B, D, C, A: B and D share order 0 and keep the order in which they
  // were loaded.
  Declare("A", 2, Scene::Hide);
  Declare("B", 0, Scene::Hide);
  Declare("C", 1, Scene::Hide);
  Declare("D", 0, Scene::Hide);
  VoSceneManager& m = StartManager({"A", "B", "C", "D"});
  // Enough frames for all four scenes to arrive and be sorted, as the checks below read the
  // finished state.
  Step(8);
  EXPECT_EQ(ChildNames(*m.canvas),
            (std::vector<std::string>{"B-canvas", "D-canvas", "C-canvas", "A-canvas"}));
  std::vector<std::string> order;
  for (VoScene* s : m.loadedScenes) order.push_back(s->loadedScene);
  EXPECT_EQ(order, (std::vector<std::string>{"B", "D", "C", "A"}));
  // Only the canvases and loadedScenes are sorted; the world roots and scene roots stay in load
  // order.
  EXPECT_EQ(ChildNames(*m.world),
            (std::vector<std::string>{"A-world", "B-world", "C-world", "D-world"}));
  EXPECT_EQ(ChildNames(*m.scenes), (std::vector<std::string>{"A", "B", "C", "D"}));
  // The active helper is gone and the inactive child is still there.
  EXPECT_EQ(ChildNames(*m.scenes->GetChild(0)), std::vector<std::string>{"A-kept"});
  EXPECT_EQ(world().FindScene("A"), nullptr);  // unloaded, with what was not handed over
  for (const auto& scene : world().scenes())
    for (const engine::Transform* r : scene->roots) EXPECT_NE(r->gameObject().name(), "A-stray");

  auto info = log_.texts(engine::LogLevel::Info);
  std::vector<std::string> expected = {"Scene A was loaded.",
                                       "Scene B was loaded.",
                                       "Scene C was loaded.",
                                       "Scene D was loaded.",
                                       "Sorting Scenes...",
                                       "All Scenes Loading Completed!",
                                       "All Scenes Callback Was Triggered"};
  // Other Info lines may stand between the expected ones, so they are filtered out. Order and
  // repeats are kept, so equality still proves that each line came once and in this order.
  std::vector<std::string> seen;
  for (const auto& line : info)
    if (std::find(expected.begin(), expected.end(), line) != expected.end()) seen.push_back(line);
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ScenesFixture, LoadTypeShowsOrHidesOnceAndControllersFollow) {
  Declare("Shown", 0, Scene::Show, true);
  Declare("Hidden", 1, Scene::Hide, true);
  VoSceneManager& m = StartManager({"Shown", "Hidden"});
  Step(8);
  VoScene& shown = m["Shown"];
  VoScene& hidden = m["Hidden"];
  // The counters are global and are not cleared between tests. These two scene names are used by
  // no other test here, so they start at zero; a scene that never raised an event reads as 0,
  // because the map adds missing names with that value.
  EXPECT_EQ(g_showing["Shown"], 1);
  EXPECT_EQ(g_hiding["Shown"], 0);
  EXPECT_EQ(g_showing["Hidden"], 0);
  EXPECT_EQ(g_hiding["Hidden"], 1);
  EXPECT_EQ(m.openingScenes, std::vector<VoScene*>{&shown});
  EXPECT_EQ(Controller::subscriptions, 2);

  // A controller's own active state tells whether it followed its scene.
  auto controllerOf = [](VoScene& s) { return s.world->GetChild(0)->gameObject().activeSelf(); };
  EXPECT_TRUE(controllerOf(shown));
  EXPECT_FALSE(controllerOf(hidden));
  EXPECT_TRUE(log_.Contains("Shown: Controller.Show"));

  // Repeating the present state must not raise the event again, so both counts stay at 1.
  shown.Show();   // already shown
  hidden.Hide();  // already hidden
  EXPECT_EQ(g_showing["Shown"], 1);
  EXPECT_EQ(g_hiding["Hidden"], 1);

  hidden.Show();
  EXPECT_EQ(g_showing["Hidden"], 1);
  EXPECT_TRUE(controllerOf(hidden));
  shown.Hide();
  EXPECT_FALSE(controllerOf(shown));
  // The list follows each change: Hidden was added when shown and Shown was taken out when hidden.
  EXPECT_EQ(m.openingScenes, std::vector<VoScene*>{&hidden});
}

TEST_F(ScenesFixture, AnEmptyListSortsAndRaisesAtOnce) {
  StartManager({});
  // With nothing to wait for, a single frame is enough for the sorting and the callback.
  Step(1);
  auto info = log_.texts(engine::LogLevel::Info);
  EXPECT_EQ(info, (std::vector<std::string>{"Sorting Scenes...", "All Scenes Loading Completed!",
                                            "All Scenes Callback Was Triggered"}));
}

TEST_F(ScenesFixture, LookupsOutsideTheLoadedScenesFail) {
  Declare("A", 0, Scene::Hide);
  Declare("B", 0, Scene::Hide);
  Declare("C", 0, Scene::Hide);
  VoSceneManager& m = StartManager({"A", "B", "C"});
  Step(6);
  ASSERT_EQ(m.loadedScenes.size(), 3u);
  EXPECT_EQ(&m[2], m.loadedScenes[2]);
  // Index 3 is one past the end of three scenes. A bad index throws without logging, as the error
  // count below shows, while an unknown name both logs and throws.
  EXPECT_THROW(m[3], std::out_of_range);
  EXPECT_THROW(m[-1], std::out_of_range);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);

  EXPECT_THROW(m["Nope"], std::out_of_range);
  EXPECT_EQ(log_.texts(engine::LogLevel::Error), std::vector<std::string>{"Scene not found, Nope"});
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  // Load does not throw on an unknown name: it adds the second error and returns. With a known
  // name it opens the scene, which then stands in openingScenes.
  m.Load("Nope");
  m.Load("B");
#pragma GCC diagnostic pop
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 2u);
  EXPECT_EQ(m.openingScenes, std::vector<VoScene*>{&m["B"]});
}

TEST_F(ScenesFixture, AMissingSceneDoesNotShiftTheNamesOfTheOthers) {
  Declare("A", 0, Scene::Hide);
  Declare("C", 0, Scene::Hide);
  // The missing name stands in the middle on purpose: if names were matched to arriving scenes by
  // position, C would be recorded as "Missing".
  VoSceneManager& m = StartManager({"A", "Missing", "C"});
  Step(8);
  ASSERT_EQ(m.loadedScenes.size(), 2u);
  EXPECT_EQ(m.loadedScenes[0]->loadedScene, "A");
  EXPECT_EQ(m.loadedScenes[1]->loadedScene, "C");
  // The failed load must not leave an entry behind either.
  EXPECT_TRUE(m.loadedScenesHandler.empty());
}

}  // namespace
