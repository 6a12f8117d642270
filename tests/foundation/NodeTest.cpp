/*
 * Subscribes callbacks to string keys on a bus that is static per type, raises the keys, and reads
 * the outcome from counters and lists the callbacks capture by reference. The tests reuse key "k"
 * with callbacks that point at their own locals, so no subscription may survive from one test into
 * the next.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "foundation/Node.h"

namespace {

class Bus : public Node<Bus> {};
class OtherBus : public Node<OtherBus> {};

class NodeTest : public testing_support::TestWorld {};

TEST_F(NodeTest, SameCallbackTwiceRunsTwice) {
  int n = 0;
  auto cb = [&] { ++n; };
  Bus::On("k", cb);
  Bus::On("k", cb);
  Bus::Emit("k");
  EXPECT_EQ(n, 2);
}

TEST_F(NodeTest, ListFormsSubscribeEachKey) {
  int n = 0;
  Bus::On([&] { ++n; }, "a", "b");
  Bus::On(std::vector<std::string>{"c", "d"}, [&] { n += 10; });
  Bus::Emit("b");
  EXPECT_EQ(n, 1);
  Bus::Emit("c");
  EXPECT_EQ(n, 11);
}

TEST_F(NodeTest, RaisingAnUnknownKeyDoesNothing) {
  Bus::Emit("nobody");
  int n = 0;
  Bus::On("x", [&] { ++n; });
  Bus::Emit("nobody");
  EXPECT_EQ(n, 0);
}

// The raise has to cope with its own key's list and the table of keys both growing while a
// callback runs. The late callback runs after the one that added it, in the same raise.
TEST_F(NodeTest, ACallbackAddedDuringTheRaiseRunsInIt) {
  std::vector<std::string> calls;
  Bus::On("k", [&] {
    calls.push_back("first");
    Bus::On("k", [&] { calls.push_back("added"); });
    Bus::On("other", [] {});  // a new key grows the table under the raise
  });
  Bus::Emit("k");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(NodeTest, UnsetCallbacksAreSkippedAndBusesAreSeparate) {
  int n = 0;
  // An empty callback may be subscribed; raising it is skipped instead of throwing
  // std::bad_function_call.
  Bus::On("k", Bus::Callback());
  Bus::On("k", [&] { ++n; });
  OtherBus::On("k", [&] { n += 100; });
  Bus::Emit("k");
  EXPECT_EQ(n, 1);
}

TEST_F(NodeTest, AFailingCallbackEndsTheRaise) {
  int n = 0;
  Bus::On("k", [] { throw std::runtime_error("x"); });
  Bus::On("k", [&] { ++n; });
  EXPECT_THROW(Bus::Emit("k"), std::runtime_error);
  EXPECT_EQ(n, 0);
}

TEST_F(NodeTest, TheBusIsAlsoASceneSingleton) {
  auto& bus = Make("bus").AddComponent<Bus>();
  EXPECT_EQ(Bus::instance.get(), &bus);
}

}  // namespace
