// The match's fields in a headless run's summary line, and that they go with the match.

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/app/RunSummary.h"
#include "match/GameConfig.h"

using namespace testing_support;

namespace {

class MatchSummary : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The match reads the player's record: a fresh one, not whatever the machine holds.
    engine::Application::SetPersistentDataPath(dir_.path());
    content::RegisterAll();
  }
  nlohmann::ordered_json Summary() {
    nlohmann::ordered_json summary;
    engine::RunSummary::Fill(summary);
    return summary;
  }

  TempDir dir_;
};

struct SceneCase {
  const char* scene;
  const char* expected;  // the fields the match and its screen add after a few frames
};

void PrintTo(const SceneCase& c, std::ostream* os) {
  *os << c.scene;
}

class EachMatchScene : public MatchSummary, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(EachMatchScene, ReportsTheStageCountsAndLentPlatforms) {
  ASSERT_TRUE(world().LoadSceneNow(GetParam().scene));
  Step(5);
  EXPECT_EQ(Summary().dump(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, EachMatchScene,
    ::testing::Values(SceneCase{"SinglePlayer",
                                R"({"stage":0,"numberOfComputers":1,"numberOfWeapons":1,)"
                                R"("pools":{"HumanGroup":1,"ComputerGroup":1},)"
                                R"("powerups":{"dropped":0,"caught":0,"kinds":{"SmallCoin":0,)"
                                R"("MediumCoin":0,"LargeCoin":0,"PArrow":0,"PShield":0,"Ice":0,)"
                                R"("Bomb":0}},)"
                                R"("playerShots":0,"playerHits":0,"computerShots":0,)"
                                R"("computerHits":0,"firstDeath":null,)"
                                R"("stage0":{"playerShots":0,"playerHits":0,"computerShots":0,)"
                                R"("computerHits":0},)"
                                R"("score":0,"kills":0,"headshots":0,"money":0,"bestscore":0,)"
                                R"("over":false})"},
                      SceneCase{"TwoPlayer",
                                R"({"stage":0,"numberOfComputers":1,"numberOfWeapons":1,)"
                                R"("pools":{"HumanGroup":1,"ComputerGroup":1},)"
                                R"("powerups":{"dropped":0,"caught":0,"kinds":{"SmallCoin":0,)"
                                R"("MediumCoin":0,"LargeCoin":0,"PArrow":0,"PShield":0,"Ice":0,)"
                                R"("Bomb":0}},)"
                                R"("leftShots":0,"leftHits":0,"rightShots":0,"rightHits":0,)"
                                R"("leftScore":0,"rightScore":0,"kills":0,"headshots":0,)"
                                R"("money":0,"bestscore":0,"over":false,"clock":"1:29"})"}),
    [](const ::testing::TestParamInfo<SceneCase>& p) { return std::string(p.param.scene); });

TEST_F(MatchSummary, FollowsTheStagesAndAddsNothingOnceTheMatchIsLeft) {
  ASSERT_TRUE(world().LoadSceneNow("SinglePlayer"));
  Step(2);
  Step(1,
       GameConfig::instance()->game.modeDuration + 1.f);  // past one stage of the authored length
  EXPECT_EQ(Summary().value("stage", -1), 1);
  // The menu replaces the match: the controller is gone, the provider must not reach it.
  ASSERT_TRUE(world().LoadSceneNow("Menu"));
  Step(2);
  EXPECT_EQ(Summary().dump(), "null");
}

}  // namespace
