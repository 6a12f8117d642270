// Providers of the headless summary line belong to the world they were added in.

#include <memory>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "engine/app/RunSummary.h"

using namespace testing_support;

namespace {

class Summary : public TestWorld {};

TEST_F(Summary, AProviderEndsWithItsWorld) {
  auto seen = std::make_shared<int>(0);
  engine::RunSummary::AddProvider(
      "probe", [seen](nlohmann::ordered_json& summary) { summary["probe"] = ++*seen; });
  nlohmann::ordered_json first;
  engine::RunSummary::Fill(first);
  EXPECT_EQ(first.value("probe", 0), 1);

  world_.reset();
  world_ = std::make_unique<engine::World>();
  nlohmann::ordered_json next;
  engine::RunSummary::Fill(next);
  EXPECT_FALSE(next.contains("probe")) << next.dump();
  EXPECT_EQ(*seen, 1);
}

}  // namespace
