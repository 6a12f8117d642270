// Scene recipes, load timing and modes, surviving objects, and object templates.

#include <stdexcept>
#include <vector>

#include "TestWorld.h"
#include "engine/routine/Wait.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/Template.h"

using namespace testing_support;

namespace {

class Scenes : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // Each recipe makes one root with a name of its own, so a root's name is enough for Has to
    // tell which scenes are loaded.
    engine::SceneRegistry::Register("One", [] { engine::GameObject::Create("one-root"); });
    engine::SceneRegistry::Register("Two", [] { engine::GameObject::Create("two-root"); });
  }
  // Looks at the roots of every loaded scene, the persistent one included, so an object that
  // survived a load is found as well. Children are not searched: a parented object reads as absent
  // even while it exists.
  bool Has(const std::string& name) {
    for (const auto& scene : world().scenes())
      for (engine::Transform* root : scene->roots)
        if (root->gameObject().name() == name) return true;
    return false;
  }
};

TEST_F(Scenes, LoadNowBuildsTheRecipeIntoANewActiveScene) {
  ASSERT_TRUE(world().LoadSceneNow("One"));
  EXPECT_EQ(world().activeScene().name, "One");
  EXPECT_TRUE(Has("one-root"));
}

// On its first update it asks for "Two" and starts a routine that notes which scene is active when
// that same frame ends. The asked flag keeps it to one request, since the component outlives the
// load and would otherwise ask again on later updates.
class Loader : public engine::Component {
 public:
  std::vector<std::string> seen;
  bool asked = false;

 protected:
  void OnUpdate() override {
    if (!asked) {
      asked = true;
      engine::SceneManager::LoadScene("Two");
      StartRoutine(LookAtTheEnd());
    }
  }
  engine::Routine LookAtTheEnd() {
    // Resumes after the frame's updates but before the requested load is carried out, so the name
    // noted is still that of the old scene.
    co_await engine::EndOfFrame{};
    seen.push_back(engine::SceneManager::GetActiveScene().name);
  }
};

TEST_F(Scenes, ALoadAskedForDuringAFrameTakesEffectAfterIt) {
  world().LoadSceneNow("One");
  auto& keeper = Make("keeper");
  // Without this the single load would destroy the keeper along with "One", and the loader
  // reference read after the step would dangle.
  engine::DontDestroyOnLoad(keeper);
  auto& loader = keeper.AddComponent<Loader>();
  Step(1);
  EXPECT_EQ(loader.seen, (std::vector<std::string>{"One"}));  // still there at the frame's end
  EXPECT_EQ(world().activeScene().name, "Two");
  EXPECT_FALSE(Has("one-root"));
  EXPECT_TRUE(Has("two-root"));
  EXPECT_TRUE(Has("keeper"));  // survived the load
}

TEST_F(Scenes, AdditiveLoadKeepsTheOthersAndUnloadRemovesOne) {
  world().LoadSceneNow("One");
  auto op = engine::SceneManager::LoadScene("Two", engine::LoadSceneMode::Additive);
  // The operation comes back at once and stays unfinished until a frame has run.
  EXPECT_FALSE(op->isDone);
  Step(1);
  EXPECT_TRUE(op->isDone && op->succeeded);
  EXPECT_TRUE(Has("one-root") && Has("two-root"));
  // An additive load does not change which scene is active; "Two" takes over only below, once
  // "One" is unloaded.
  EXPECT_EQ(world().activeScene().name, "One");
  engine::SceneManager::UnloadScene("One");
  Step(1);
  EXPECT_FALSE(Has("one-root"));
  EXPECT_TRUE(Has("two-root"));
  EXPECT_EQ(world().activeScene().name, "Two");
}

TEST_F(Scenes, AnUnknownSceneIsReportedAndNothingChanges) {
  world().LoadSceneNow("One");
  auto op = engine::SceneManager::LoadScene("Nowhere");
  Step(1);
  // A failed load still finishes: isDone says the request was dealt with, and succeeded says
  // whether a scene came of it.
  EXPECT_TRUE(op->isDone);
  EXPECT_FALSE(op->succeeded);
  EXPECT_TRUE(log_.Contains("Scene \"Nowhere\" cannot be loaded"));
  EXPECT_TRUE(Has("one-root"));
}

TEST_F(Scenes, ReparentingUnderASurvivorMovesTheObjectOutOfItsScene) {
  world().LoadSceneNow("One");
  auto& keeper = Make("keeper");
  engine::DontDestroyOnLoad(keeper);
  auto& moved = Make("moved");
  moved.transform().SetParent(&keeper.transform());
  // With no mode given this replaces "One", so the moved object lives on only because it joined
  // its new parent's persistent scene.
  world().LoadSceneNow("Two");
  EXPECT_TRUE(Has("keeper"));
  EXPECT_EQ(keeper.transform().childCount(), 1u);
  EXPECT_EQ(moved.scene(), &world().persistentScene());
}

TEST_F(Scenes, TemplatesBuildOneCopyEachTime) {
  int built = 0;
  // The factory runs afresh for each Instantiate and hands back the root; the part comes along as
  // its child. Two calls therefore leave built at 2 and give two distinct roots.
  engine::TemplateRegistry::Register("Thing", [&]() -> engine::GameObject& {
    ++built;
    auto& root = engine::GameObject::Create("thing");
    auto& child = engine::GameObject::Create("part");
    child.transform().SetParent(&root.transform());
    return root;
  });
  engine::GameObject* a = engine::Instantiate("Thing");
  engine::GameObject* b = engine::Instantiate(engine::ObjectTemplate{"Thing"});
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(built, 2);
  EXPECT_EQ(a->transform().childCount(), 1u);
  EXPECT_EQ(engine::Instantiate("Missing"), nullptr);
  EXPECT_TRUE(log_.Contains("No object template named \"Missing\""));
}

// Counts the hooks of the objects a failing recipe makes, which must never wake.
struct Awake : engine::Component {
  // Static, so the count outlasts the objects and can be read when none of them is left.
  static inline int created = 0;
  void OnCreate() override { ++created; }
};

TEST_F(Scenes, ARecipeThatThrowsFailsTheLoadAndLeavesThePreviousSceneRunning) {
  // Throws only after making a root, a child and an object already moved to the persistent scene,
  // so the clean-up has to reach beyond the failed scene itself.
  engine::SceneRegistry::Register("Broken", [] {
    auto& root = engine::GameObject::Create("broken-root");
    root.AddComponent<Awake>();
    auto& child = engine::GameObject::Create("broken-child");
    child.transform().SetParent(&root.transform());
    auto& survivor = engine::GameObject::Create("broken-survivor");
    engine::DontDestroyOnLoad(survivor);
    throw std::runtime_error("the platform template is missing");
  });
  world().LoadSceneNow("One");
  // Taken with "One" loaded, so its root is part of the count. Comparing totals also catches a
  // leftover child, which Has cannot see.
  const size_t objectsBefore = world().objectCount();
  Awake::created = 0;
  // Both modes run in the same world, so the second pass also depends on the first having left
  // nothing behind.
  for (auto mode : {engine::LoadSceneMode::Single, engine::LoadSceneMode::Additive}) {
    auto op = engine::SceneManager::LoadScene("Broken", mode);
    Step(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->succeeded);
    EXPECT_EQ(world().activeScene().name, "One");
    EXPECT_TRUE(Has("one-root"));
    EXPECT_FALSE(Has("broken-root") || Has("broken-child") || Has("broken-survivor"));
    EXPECT_EQ(world().objectCount(), objectsBefore);
    EXPECT_EQ(world().scenes().size(), 2u);  // "One" and the persistent scene
  }
  EXPECT_EQ(Awake::created, 0);
  // One error for each of the two modes, counted before the direct load below, which fails as
  // well.
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 2u);
  EXPECT_TRUE(log_.Contains("Scene \"Broken\" failed to load: the platform template is missing"));
  EXPECT_FALSE(world().LoadSceneNow("Broken"));
}

// The old scene goes before the new one wakes: its last hooks and the new scene's first
// ones do not overlap.
TEST_F(Scenes, ASingleLoadDestroysTheOldSceneBeforeTheNewOneWakes) {
  static std::vector<std::string> order;
  struct Says : engine::Component {
    std::string name;
    void OnCreate() override { order.push_back(name + " created"); }
    void OnDestroy() override { order.push_back(name + " destroyed"); }
  };
  // The name is set after AddComponent returns, yet the log reads "old created". OnCreate must
  // therefore wait until the recipe is done; run inside AddComponent, it would log an empty name.
  engine::SceneRegistry::Register(
      "Old", [] { engine::GameObject::Create("old").AddComponent<Says>().name = "old"; });
  engine::SceneRegistry::Register(
      "New", [] { engine::GameObject::Create("new").AddComponent<Says>().name = "new"; });
  world().LoadSceneNow("Old");
  world().LoadSceneNow("New");
  EXPECT_EQ(order, (std::vector<std::string>{"old created", "old destroyed", "new created"}));
}

}  // namespace
