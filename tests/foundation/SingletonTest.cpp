// The four singleton bases.

#include <fstream>

#include "TestWorld.h"
#include "engine/app/Resources.h"
#include "foundation/EditorSingleton.h"
#include "foundation/VoManagerSingleton.h"
#include "foundation/VoMonoSingleton.h"
#include "foundation/VoSingleton.h"

using namespace testing_support;

namespace {

class SceneThing : public VoSingleton<SceneThing> {};
class Manager : public VoManagerSingleton<Manager> {};
class LazyHub : public VoMonoSingleton<LazyHub> {};

class Settings : public EditorSingleton<Settings> {
 public:
  int value = 0;
  // Static, so it can be read when no instance exists, and so it must be reset before each test.
  inline static int initialized = 0;
  void OnInitialized() override {
    EditorSingleton<Settings>::OnInitialized();
    ++initialized;
  }
};
// The JSON library finds this by argument-dependent lookup, so it has to stay in the namespace of
// Settings. A missing "value" makes at() throw.
void from_json(const nlohmann::json& j, Settings& s) {
  s.value = j.at("value").get<int>();
}

class Singletons : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    std::filesystem::create_directories(dir_.path() / "resources");
    engine::Resources::SetAssetRoot(dir_.path());
    Settings::initialized = 0;
  }
  // Each call replaces the file's earlier content. The temporary stream closes at the end of the
  // statement, so the text is written out before the next read.
  void WriteSettings(const std::string& text) {
    std::ofstream(dir_.path() / "resources" / "Settings.json") << text;
  }
  TempDir dir_;
};

TEST_F(Singletons, TheLastSceneSingletonCreatedWins) {
  auto& first = Make("a").AddComponent<SceneThing>();
  auto& second = Make("b").AddComponent<SceneThing>();
  EXPECT_EQ(SceneThing::instance.get(), &second);
  Step(1);
  EXPECT_TRUE(first.gameObject().activeInHierarchy());  // neither is destroyed
  engine::Destroy(second.gameObject());
  Step(1);
  // The first component is still alive, yet the instance does not fall back to it.
  EXPECT_FALSE(SceneThing::instance);  // the destroyed one now counts as empty
}

TEST_F(Singletons, ASecondManagerIsDestroyedWithItsWholeObject) {
  auto& first = Make("m1").AddComponent<Manager>();
  auto& second = Make("m2");
  auto& child = Make("m2-child");
  // The child is attached before the second manager is added, so the duplicate already has a
  // hierarchy under it when it is found.
  child.transform().SetParent(&second.transform());
  second.AddComponent<Manager>();
  Step(1);
  EXPECT_EQ(Manager::instance.get(), &first);
  EXPECT_EQ(CountRootsNamed("m2"), 0);
  // The surviving manager has been moved to the persistent scene.
  EXPECT_EQ(first.gameObject().scene(), &world().persistentScene());
}

TEST_F(Singletons, AManagerMadeAfterTheFirstWasDestroyedTakesOver) {
  Make("m1").AddComponent<Manager>();
  engine::Destroy(Manager::instance->gameObject());
  Step(1);
  auto& next = Make("m2").AddComponent<Manager>();
  EXPECT_EQ(Manager::instance.get(), &next);
}

// The second call finds the object already there, so it neither creates another nor logs again.
TEST_F(Singletons, InitializeCreatesOneObjectAndLogsOnce) {
  LazyHub::Initialize();
  LazyHub::Initialize();
  EXPECT_EQ(CountRootsNamed("LazyHub"), 1);
  EXPECT_EQ(log_.texts(engine::LogLevel::Info),
            (std::vector<std::string>{"<color=#ff0000ff>LazyHub Initialized!</color>"}));
}

TEST_F(Singletons, ReadingTheInstanceFirstCreatesItSilently) {
  LazyHub& hub = LazyHub::instance();
  // The message belongs to creation through Initialize. The object exists by now, so this call
  // stays silent.
  LazyHub::Initialize();
  EXPECT_EQ(&LazyHub::instance(), &hub);
  EXPECT_EQ(log_.Count(engine::LogLevel::Info), 0u);
  EXPECT_EQ(hub.gameObject().scene(), &world().persistentScene());
}

TEST_F(Singletons, AnAssetLoadsOnceAndInitialisesOnce) {
  WriteSettings(R"({"value": 7})");
  Settings* a = Settings::instance();
  ASSERT_NE(a, nullptr);
  // The changed value tells a cached instance from a fresh read: 7 means cached, 8 would mean the
  // file was read again.
  WriteSettings(R"({"value": 8})");
  EXPECT_EQ(Settings::instance(), a);  // cached: the file is not read again
  EXPECT_EQ(a->value, 7);
  EXPECT_EQ(Settings::initialized, 0);  // reading never initialises
  Settings::Init();
  Settings::Init();
  EXPECT_EQ(Settings::initialized, 1);
  EXPECT_TRUE(*Settings::IsInitialized);
  EXPECT_TRUE(log_.Contains("<color=#0000ffff>Settings Initialized</color>"));
  EXPECT_EQ(Settings::resourceName(), "Settings");
}

// Start-up reads an asset once and hands it over: the file is not read again, even when it has
// gone or changed since.
TEST_F(Singletons, AnAdoptedAssetIsTheInstanceAndTheFileIsNotRead) {
  auto read = std::make_unique<Settings>();
  read->value = 9;
  // Ownership moves into the singleton and the returned pointer only observes it. The file written
  // next holds 7, so a value of 9 proves it was not consulted.
  Settings* adopted = Settings::Adopt(std::move(read));
  WriteSettings(R"({"value": 7})");
  EXPECT_EQ(Settings::instance(), adopted);
  EXPECT_EQ(adopted->value, 9);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);
}

TEST_F(Singletons, AMissingAssetIsNotCachedAndInitIsNotRetried) {
  EXPECT_EQ(Settings::instance(), nullptr);
  // With no asset to initialise, Init still marks itself as done. The later Init therefore does
  // nothing although the asset can be loaded by then, and the count stays 0.
  Settings::Init();
  EXPECT_TRUE(*Settings::IsInitialized);
  WriteSettings(R"({"value": 1})");
  ASSERT_NE(Settings::instance(), nullptr);  // a later read tries again
  Settings::Init();
  EXPECT_EQ(Settings::initialized, 0);
}

TEST_F(Singletons, AMissingAssetIsLoggedOnceHoweverOftenItIsRead) {
  // A failed read is tried again each time, but the same problem is logged once: five reads give
  // one error. The broken file then adds a second, and reading it twice adds no third.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Settings::instance(), nullptr);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log_.Contains("Settings.json"));
  WriteSettings("{");  // a different problem is worth its own line
  EXPECT_EQ(Settings::instance(), nullptr);
  EXPECT_EQ(Settings::instance(), nullptr);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 2u);
}

}  // namespace
