// Static game state belongs to one world: a second world neither sees nor clobbers the first
// one's, each world's goes when it ends, and worlds may end in any order.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"
#include "engine/render/Material.h"

namespace {

engine::WorldLocal<int> g_counter;
engine::WorldLocal<std::string> g_named{[] { return std::string("fresh"); }};
engine::WorldLocalEvent<void()> g_event;

// Counts how many of its values are alive, to see them go with their world.
struct Tracked {
  static inline int alive = 0;
  Tracked() { ++alive; }
  ~Tracked() { --alive; }
};
engine::WorldLocal<Tracked> g_tracked;

TEST(WorldState, ASecondWorldKeepsItsOwnValuesAndLeavesTheFirstOnesAlone) {
  auto first = std::make_unique<engine::World>();
  *g_counter = 7;
  *g_named = "first";
  g_event.Add([] {});
  engine::Material::Shared("Probe").setColor(engine::Color::Red());

  auto second = std::make_unique<engine::World>();
  EXPECT_EQ(&engine::World::Current(), second.get());
  EXPECT_EQ(*g_counter, 0);
  EXPECT_EQ(*g_named, "fresh");
  EXPECT_TRUE(g_event.empty());
  EXPECT_EQ(engine::Material::Shared("Probe").color(), engine::Color::White());
  *g_counter = 8;

  second.reset();
  // The first world is current again once the second has gone, with its state as it was.
  EXPECT_EQ(engine::World::TryCurrent(), first.get());
  EXPECT_EQ(*g_counter, 7);
  EXPECT_EQ(*g_named, "first");
  EXPECT_FALSE(g_event.empty());
  EXPECT_EQ(engine::Material::Shared("Probe").color(), engine::Color::Red());
}

TEST(WorldState, ValuesGoWithTheirWorldInAnyOrderOfEnding) {
  auto first = std::make_unique<engine::World>();
  g_tracked.get();
  auto second = std::make_unique<engine::World>();
  g_tracked.get();
  EXPECT_EQ(Tracked::alive, 2);

  first.reset();  // not the current one, and not the last made
  EXPECT_EQ(Tracked::alive, 1);
  EXPECT_EQ(engine::World::TryCurrent(), second.get());
  second.reset();
  EXPECT_EQ(Tracked::alive, 0);
  EXPECT_EQ(engine::World::TryCurrent(), nullptr);

  // A new world starts from fresh values.
  engine::World third;
  EXPECT_EQ(*g_counter, 0);
}

TEST(WorldState, TeardownHooksReadTheirOwnWorldsState) {
  struct ReadsOnDestroy : engine::Component {
    int* out = nullptr;
    void OnDestroy() override { *out = *g_counter; }
  };
  int seen = -1;
  auto first = std::make_unique<engine::World>();
  *g_counter = 11;
  engine::GameObject::Create("reader").AddComponent<ReadsOnDestroy>().out = &seen;
  auto second = std::make_unique<engine::World>();
  *g_counter = 22;
  first.reset();  // the second world is current, yet the hook reads the first's value
  EXPECT_EQ(seen, 11);
  EXPECT_EQ(*g_counter, 22);
}

TEST(WorldState, AFrameOfOneWorldReadsItsOwnValues) {
  struct Reader : engine::Component {
    int seen = -1;
    void OnUpdate() override { seen = *g_counter; }
  };
  auto first = std::make_unique<engine::World>();
  *g_counter = 5;
  Reader& reader = engine::GameObject::Create("reader").AddComponent<Reader>();
  auto second = std::make_unique<engine::World>();
  *g_counter = 9;
  first->Frame(1.f / 60.f);
  EXPECT_EQ(reader.seen, 5);
  EXPECT_EQ(engine::World::TryCurrent(), second.get());  // the frame restores the current world
  EXPECT_EQ(*g_counter, 9);
}

}  // namespace
