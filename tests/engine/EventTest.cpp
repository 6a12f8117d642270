// The multicast event: order, changes during a raise, and concurrent subscription.

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "engine/core/Event.h"

namespace {

TEST(Event, HandlersRunInSubscriptionOrderOverTheListOfTheRaise) {
  engine::Event<void(int)> event;
  std::vector<std::string> calls;
  engine::EventHandle second;
  event.Add([&](int v) {
    calls.push_back("first" + std::to_string(v));
    event.Remove(second);                               // still runs in this raise
    event.Add([&](int) { calls.push_back("added"); });  // runs from the next raise
  });
  second = event.Add([&](int v) { calls.push_back("second" + std::to_string(v)); });
  event(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1"}));
  calls.clear();
  event(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first2", "added"}));
}

TEST(Event, RemoveTakesOneSubscriptionAndReportsMisses) {
  engine::Event<void()> event;
  int n = 0;
  auto h = event.Add([&] { ++n; });
  event.Add([&] { ++n; });
  EXPECT_TRUE(event.Remove(h));
  EXPECT_FALSE(event.Remove(h));
  event();
  EXPECT_EQ(n, 1);
  EXPECT_EQ(event.count(), 1u);
}

TEST(Event, ConcurrentAddAndRemoveLoseNothing) {
  engine::Event<void()> event;
  constexpr int kThreads = 8, kEach = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      std::vector<engine::EventHandle> mine;
      for (int i = 0; i < kEach; ++i) mine.push_back(event.Add([] {}));
      for (int i = 0; i < kEach; i += 2) EXPECT_TRUE(event.Remove(mine[static_cast<size_t>(i)]));
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(event.count(), static_cast<size_t>(kThreads * kEach / 2));
}

int g_calls = 0;
void CountCall() {
  ++g_calls;
}

struct Owner {
  int n = 0;
  engine::Event<void()>::Handler Handler() {
    return [this] { ++n; };
  }
};

// Subscribing and unsubscribing reuses the event's lists and handler slots once they exist,
// for the handler shapes the game subscribes with, named shortly or at length.
TEST(Event, AddAndRemoveAllocateNothingOnceWarm) {
  Owner owner;
  int hits = 0;
  struct Case {
    const char* what;
    engine::Event<void()>::Handler handler;
    const char* name;
  };
  const Case cases[] = {
      {"[this]", owner.Handler(), "Fighter"},
      {"a pointer and an int", [p = &hits, k = 3] { *p += k; }, ""},
      {"a function", &CountCall, "CountCall"},
      {"a long name", owner.Handler(), "VoAdMob.HandleBannerBottomLoaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Event<void()> event;
    event.Add([] {}, "standing");  // a list of more than one entry
    auto churn = [&] {
      for (int i = 0; i < 1000; ++i) {
        engine::EventHandle h = event.Add(c.handler, c.name);
        ASSERT_TRUE(event.Remove(h));
      }
    };
    churn();  // warms the event's lists
    testing_support::AllocationCounter counter;
    churn();
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_EQ(event.count(), 1u);
  }
}

// Many standing handlers and a raise between changes: the lists grow once, then are reused.
TEST(Event, AGrownListIsReusedWithoutAllocating) {
  engine::Event<void(int)> event;
  int sum = 0;
  std::vector<engine::EventHandle> standing;
  for (int i = 0; i < 40; ++i) standing.push_back(event.Add([&sum](int v) { sum += v; }, "s"));
  auto play = [&] {
    for (int round = 0; round < 50; ++round) {
      engine::EventHandle extra = event.Add([&sum](int v) { sum -= v; }, "extra");
      event(1);
      EXPECT_TRUE(event.Remove(standing[static_cast<size_t>(round % 40)]));
      standing[static_cast<size_t>(round % 40)] = event.Add([&sum](int v) { sum += v; }, "s");
      EXPECT_TRUE(event.Remove(extra));
    }
  };
  play();
  testing_support::AllocationCounter counter;
  play();
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_EQ(sum, 2 * 50 * 39);
}

// A raise runs over the list it began with, whatever its handlers (or anyone) change meanwhile:
// a handler may remove itself or one later in the list, and add others, while the list the
// raise holds is replaced many times over.
TEST(Event, ARaiseKeepsItsListWhileHandlersChangeTheEvent) {
  engine::Event<void()> event;
  std::vector<std::string> calls;
  engine::EventHandle first, self, later;
  // Big enough that the handler lives on the heap, so running a destroyed one shows up.
  std::array<char, 64> tag{};
  tag[0] = 'B';
  first = event.Add([&] { calls.push_back("A"); }, "A");
  self = event.Add(
      [&, tag] {
        EXPECT_TRUE(event.Remove(self));
        EXPECT_TRUE(event.Remove(later));
        EXPECT_TRUE(event.Remove(first));
        for (int i = 0; i < 100; ++i) event.Remove(event.Add([] {}, "churn"));
        event.Add([&] { calls.push_back("E"); }, "E");
        calls.push_back(std::string(1, tag[0]));  // reads its own capture after removing itself
      },
      "B");
  later = event.Add([&] { calls.push_back("C"); }, "C");
  event.Add([&] { calls.push_back("D"); }, "D");
  auto held = event.Snapshot();
  event();
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "C", "D"}));
  calls.clear();
  event();
  EXPECT_EQ(calls, (std::vector<std::string>{"D", "E"}));
  // A snapshot taken before keeps every entry it had, names and handlers alike.
  ASSERT_EQ(held->size(), 4u);
  std::vector<std::string> names;
  for (const auto& entry : *held) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ((*held)[2].handle, later);
  calls.clear();
  (*held)[2].handler();
  EXPECT_EQ(calls, (std::vector<std::string>{"C"}));
}

// A handler that destroys the event it is raised from: the raise finishes over its own list.
TEST(Event, AHandlerMayDestroyItsEvent) {
  auto event = std::make_unique<engine::Event<void()>>();
  int after = 0;
  std::string big(100, 'x');  // a capture that owns heap memory
  event->Add([&] { event.reset(); });
  event->Add([&after, big] { after += static_cast<int>(big.size()); });
  (*event)();
  EXPECT_EQ(event, nullptr);
  EXPECT_EQ(after, 100);
}

// Raises on some threads while others subscribe and unsubscribe: every raise sees a whole list
// (the standing handlers once each, in order), never one being rebuilt for someone else.
TEST(Event, RaisesOnOtherThreadsKeepTheirListsWhileItChanges) {
  engine::Event<void(std::vector<int>&)> event;
  constexpr int kStanding = 4, kRaisers = 3, kWriters = 3, kRounds = 2000;
  for (int i = 0; i < kStanding; ++i)
    event.Add([i](std::vector<int>& seen) { seen.push_back(i); }, "standing");
  std::atomic<int> writersLeft{kWriters};
  std::atomic<bool> torn{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kWriters; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        std::array<engine::EventHandle, 3> mine;
        for (auto& h : mine) h = event.Add([](std::vector<int>& seen) { seen.push_back(-1); }, "x");
        for (auto& h : mine) EXPECT_TRUE(event.Remove(h));
      }
      --writersLeft;
    });
  for (int t = 0; t < kRaisers; ++t)
    threads.emplace_back([&] {
      std::vector<int> seen;
      seen.reserve(64);
      do {
        seen.clear();
        event(seen);
        std::vector<int> standing;
        for (int v : seen)
          if (v >= 0) standing.push_back(v);
        if (standing != std::vector<int>{0, 1, 2, 3}) torn = true;
      } while (writersLeft > 0);
    });
  for (auto& t : threads) t.join();
  EXPECT_FALSE(torn);
  EXPECT_EQ(event.count(), static_cast<size_t>(kStanding));
}

}  // namespace
