// A checked handle to an interface that a component implements: empty once the component goes.

#include <functional>
#include <ostream>

#include "TestWorld.h"
#include "engine/core/Object.h"

using namespace testing_support;

namespace {

class IGreeter {
 public:
  virtual ~IGreeter() = default;
  virtual int Greet() const = 0;
};

// The interface comes second, so its pointer differs from the component's.
struct Greeter : engine::Component, IGreeter {
  int Greet() const override { return 42; }
};

// Implements the interface without being an engine object: nothing can tell when it goes.
struct Stranger : IGreeter {
  int Greet() const override { return 7; }
};

struct Making {
  const char* name;
  std::function<engine::Ref<IGreeter>(Greeter&)> make;
};

void PrintTo(const Making& m, std::ostream* out) {
  *out << m.name;
}

const Making kMakings[] = {
    {"FromTheComponent", [](Greeter& g) { return engine::Ref<IGreeter>(&g); }},
    {"FromTheInterface",
     [](Greeter& g) { return engine::Ref<IGreeter>(static_cast<IGreeter*>(&g)); }},
    {"FromAComponentRef",
     [](Greeter& g) { return engine::Ref<IGreeter>(engine::Ref<Greeter>(&g)); }},
    {"Assigned",
     [](Greeter& g) {
       engine::Ref<IGreeter> ref;
       ref = static_cast<IGreeter*>(&g);
       return ref;
     }},
};

class InterfaceRef : public TestWorld, public ::testing::WithParamInterface<Making> {};

TEST_P(InterfaceRef, ReachesTheComponentUntilItIsDestroyed) {
  auto& go = Make("greeter");
  Greeter& greeter = go.AddComponent<Greeter>();
  engine::Ref<IGreeter> ref = GetParam().make(greeter);
  engine::Ref<IGreeter> copy = ref;
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref.get(), static_cast<IGreeter*>(&greeter));
  EXPECT_EQ(ref->Greet(), 42);
  EXPECT_TRUE(ref == copy);

  engine::Destroy(go);
  Step(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_FALSE(copy);
}

INSTANTIATE_TEST_SUITE_P(Ways, InterfaceRef, ::testing::ValuesIn(kMakings),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(InterfaceRefAlone, SomethingThatIsNoEngineObjectGivesAnEmptyHandle) {
  Stranger stranger;
  engine::Ref<IGreeter> ref(&stranger);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.get(), nullptr);
}

}  // namespace
