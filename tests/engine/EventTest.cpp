// The multicast event: order, changes during a raise, and concurrent subscription.

#include <thread>

#include <gtest/gtest.h>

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

}  // namespace
