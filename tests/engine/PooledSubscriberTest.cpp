// Pooled copies that subscribe to an event while lent and unsubscribe when given back: the
// steady play of fighters, surfaces and power-ups listening for a level reload.

#include <fstream>

#include "AllocationCounter.h"
#include "TestWorld.h"
#include "engine/app/Resources.h"
#include "engine/core/Event.h"
#include "engine/scene/Template.h"
#include "services/VoPool.h"
#include "services/VoPoolInitiator.h"

using namespace testing_support;

namespace {

engine::Event<void()> g_reload;

struct Subscriber : engine::Component {
  int heard = 0;
  engine::EventHandle handle;

 protected:
  void OnEnable() override {
    handle = g_reload.Add([this] { ++heard; }, "Subscriber");
  }
  void OnDisable() override { g_reload.Remove(handle); }
};

class PooledSubscribers : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    g_reload.Clear();
    std::filesystem::create_directories(dir_.path() / "resources");
    engine::Resources::SetAssetRoot(dir_.path());
    engine::TemplateRegistry::Register("Subscriber", []() -> engine::GameObject& {
      auto& go = engine::GameObject::Create("subscriber");
      go.AddComponent<Subscriber>();
      return go;
    });
    std::ofstream(dir_.path() / "resources" / "VoPool.json")
        << R"({"initData": [{"key": "S", "poolAmount": 6, "source": "Subscriber"}]})";
    Make("initiator").AddComponent<VoPoolInitiator>();
  }
  void TearDown() override {
    g_reload.Clear();
    TestWorld::TearDown();
  }

  // One frame of play: lend a few copies, raise the event, give them back.
  void Frame(int lent) {
    Subscriber* out[6] = {};
    for (int i = 0; i < lent; ++i) out[i] = VoPool::GetPool<Subscriber>("S");
    Step(1);
    g_reload();
    for (int i = 0; i < lent; ++i) out[i]->gameObject().SetActive(false);
  }

  TempDir dir_;
};

TEST_F(PooledSubscribers, LendingAndReturningEveryFrameAllocatesNothingOnceWarm) {
  for (int f = 0; f < 30; ++f) Frame(1 + f % 6);  // every list length the pool can make
  ASSERT_TRUE(g_reload.empty());
  AllocationCounter counter;
  for (int f = 0; f < 600; ++f) Frame(1 + f % 6);
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_TRUE(g_reload.empty());
  int heard = 0;
  for (const auto& copy : *VoPool::Copies("S")) heard += copy->GetComponent<Subscriber>()->heard;
  // Frames cycle through 1..6 lent copies: 630 frames hear 105 * 21 raises in all.
  EXPECT_EQ(heard, 105 * 21);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
