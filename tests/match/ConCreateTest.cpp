// The match controller: stages, what each stage changes, speeds and launcher kinds.

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "Button.h"
#include "TestWorld.h"
#include "engine/app/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/Template.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "services/VoPool.h"
#include "services/VoPoolInitiator.h"

using namespace testing_support;

namespace {

// Drives a ConCreate component frame by frame in a test world and reads back its stage, counts,
// speed, launcher kind, obstacles and leave events. Tests write thresholds into the shared
// GameConfig, build the component with Match, then either advance time with Step or set
// currentStage directly. SetUp fixes a stage at 10 s, so Step(1, 10.f) moves the match on by one
// stage, and the loops depend on that. The Leaving tests add scenes and a pool, and leave from
// inside a frame to check what survives the scene change.
class Controller : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    config().modeDuration = 10.f;
  }
  GameConfig::Game& config() { return GameConfig::instance()->game; }
  // Must be called before top_ or bottom_ is used, as both are null until then. The component's
  // fields are filled in after AddComponent but before the test's first Step, so the first frame
  // already sees them.
  ConCreate& Match(bool singlePlayer = true) {
    auto& go = Make("match");
    top_ = &Make("obstacle top");
    bottom_ = &Make("obstacle bottom");
    ConCreate& c = go.AddComponent<ConCreate>();
    c.singePlayer = singlePlayer;
    c.obstacleTop = top_;
    c.obstacleBottom = bottom_;
    return c;
  }
  engine::GameObject* top_ = nullptr;
  engine::GameObject* bottom_ = nullptr;
};

TEST_F(Controller, StagesCountTenSecondsEachAndDropTheOvershoot) {
  ConCreate& c = Match();
  // 9.99 s and then 0.01 s add up to exactly modeDuration: reaching the threshold is enough to
  // start the next stage.
  Step(1, 9.99f);
  EXPECT_EQ(c.currentStage, 0);
  Step(1, 0.01f);
  EXPECT_EQ(c.currentStage, 1);
  EXPECT_FLOAT_EQ(c.currentTime(), 0.f);
  // One frame that crosses the threshold by 3 s starts the stage at 0 s, and a frame never
  // advances more than one stage.
  Step(1, 13.f);
  EXPECT_EQ(c.currentStage, 2);
  EXPECT_FLOAT_EQ(c.currentTime(), 0.f);
  // 25 s is two and a half stages, yet the match only moves from 2 to 3.
  Step(1, 25.f);
  EXPECT_EQ(c.currentStage, 3);
}

struct StageCase {
  const char* name;
  bool singlePlayer;
  // Copied into the config settings of the same names. A value such as 100 lies beyond the stages
  // a row runs, which keeps that rule out of the case.
  int increaseWeaponStage, computerMaxWeapon, increaseComputerStage, maxComputer, maxArrow;
  // The length of this list sets how many stages the test runs, so computers must have the same
  // length.
  std::vector<int> weapons;    // numberOfWeapons after stages 1, 2, 3, ...
  std::vector<int> computers;  // numberOfComputers after stages 1, 2, 3, ...
};

class Stages : public Controller, public ::testing::WithParamInterface<StageCase> {};

TEST_P(Stages, EachStageRaisesTheCountsUpToTheirCaps) {
  const StageCase& s = GetParam();
  config().increaseWeaponStage = s.increaseWeaponStage;
  config().computerMaxWeapon = s.computerMaxWeapon;
  config().increaseComputerStage = s.increaseComputerStage;
  config().maxComputer = s.maxComputer;
  config().maxArrow = s.maxArrow;
  ConCreate& c = Match(s.singlePlayer);
  std::vector<int> weapons, computers;
  // Counting starts at 1 because the first entry is read after the first 10 s step, not at the
  // start of the match.
  for (size_t stage = 1; stage <= s.weapons.size(); ++stage) {
    Step(1, 10.f);
    weapons.push_back(c.numberOfWeapons);
    computers.push_back(c.numberOfComputers);
  }
  EXPECT_EQ(weapons, s.weapons);
  EXPECT_EQ(computers, s.computers);
}

// SingleLoads traced: loads first grow at stage 3 (1 to 2), then reach 3 and 4 at stages 4 and 5,
// and the cap of 4 holds at stage 6. In SingleComputers, stage 3 gives the second computer, and
// stage 6, also a multiple of 3, adds none because maxComputer is 2.
INSTANTIATE_TEST_SUITE_P(
    Table, Stages,
    ::testing::Values(
        // Loads grow from increaseWeaponStage until they equal the cap.
        StageCase{"SingleLoads", true, 3, 4, 100, 5, 9, {1, 1, 2, 3, 4, 4}, {1, 1, 1, 1, 1, 1}},
        // Every multiple of increaseComputerStage adds a computer, up to maxComputer.
        StageCase{"SingleComputers", true, 100, 4, 3, 2, 9, {1, 1, 1, 1, 1, 1}, {1, 1, 2, 2, 2, 2}},
        // Stage 1 changes nothing even when it is a multiple.
        StageCase{"StageOneIsQuiet", true, 1, 9, 1, 9, 9, {1, 2, 3}, {1, 2, 3}},
        // Two players: one more projectile per stage from stage 2 up to maxArrow; computers stay.
        StageCase{"TwoPlayer", false, 100, 1, 1, 9, 4, {1, 2, 3, 4, 4, 4}, {1, 1, 1, 1, 1, 1}}),
    [](const auto& param) { return std::string(param.param.name); });

struct ObstacleCase {
  int topAt, bottomAt;
  bool spawnTop, spawnBottom;
  int stages;
  bool topOn, bottomOn;
};

class Obstacles : public Controller, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(Obstacles, SwitchOnAtTheirStageWhenTheSceneUsesThem) {
  const ObstacleCase& o = GetParam();
  config().obstacleTopSpawnAt = o.topAt;
  config().obstacleBottomSpawnAt = o.bottomAt;
  ConCreate& c = Match();
  c.spawnObstacleTop = o.spawnTop;
  c.spawnObstacleBottom = o.spawnBottom;
  Step();  // first frame: both off
  EXPECT_FALSE(top_->activeSelf());
  EXPECT_FALSE(bottom_->activeSelf());
  // Time already counted by the first frame does not shift the stages: the first 10 s step
  // overshoots by that much and the excess is dropped.
  for (int i = 0; i < o.stages; ++i) Step(1, 10.f);
  EXPECT_EQ(top_->activeSelf(), o.topOn);
  EXPECT_EQ(bottom_->activeSelf(), o.bottomOn);
}

// The first two rows differ only in length: after two stages only the top obstacle is on, after
// three both are, so the top one stays on past its stage. In the third row the top is still off at
// stage 5 because its spawn flag is false.
INSTANTIATE_TEST_SUITE_P(Table, Obstacles,
                         ::testing::Values(ObstacleCase{2, 3, true, true, 2, true, false},
                                           ObstacleCase{2, 3, true, true, 3, true, true},
                                           ObstacleCase{2, 3, false, true, 5, false, true},
                                           // Stage 1 is below 2: never switched on.
                                           ObstacleCase{1, 1, true, true, 4, false, false}));

TEST_F(Controller, SpeedMatchesOnlyItsOwnStagesBelowTheFastOne) {
  config().slowSpeedStage = 1;
  config().mediumSpeedStage = 3;
  config().fastSpeedStage = 5;
  config().groundSlowSpeed = 0.5f;
  config().groundNormalSpeed = 1.f;
  config().groundFastSpeed = 2.f;
  ConCreate& c = Match();
  // Indexed by stage. Stages 2 and 4 lie between the thresholds and give 0, not the speed of the
  // stage before, while from stage 5 on the fast speed holds.
  const std::vector<float> expected{0.f, 0.5f, 0.f, 1.f, 0.f, 2.f, 2.f, 2.f};
  for (int stage = 0; stage < static_cast<int>(expected.size()); ++stage) {
    c.currentStage = stage;
    EXPECT_FLOAT_EQ(c.modeSpeed(), expected[static_cast<size_t>(stage)]) << "stage " << stage;
  }
}

TEST_F(Controller, LauncherKindsFollowTheirStages) {
  ConCreate& c = Match();
  config().computerTenisStage = 4;
  config().computerGeneradeStage = 2;
  c.currentStage = 1;
  EXPECT_EQ(c.weaponAvaiable(), WeaponSelect::Bow);
  c.currentStage = 2;
  EXPECT_EQ(c.weaponAvaiable(), WeaponSelect::ExplosionBottles);
  // Changing the thresholds on a live controller works because the kind is worked out from the
  // config at the time of the call. Here stage 6 is past the tenis threshold of 3 as well, and the
  // generade kind wins.
  config().computerTenisStage = 3;
  config().computerGeneradeStage = 6;
  c.currentStage = 3;
  EXPECT_EQ(c.weaponAvaiable(), WeaponSelect::TenisGloves);
  c.currentStage = 6;
  EXPECT_EQ(c.weaponAvaiable(), WeaponSelect::ExplosionBottles);
}

TEST_F(Controller, GameOverAnswersFalseUntilAScreenReplacesIt) {
  EXPECT_FALSE(ConCreate::isGameOver());
}

TEST_F(Controller, ReloadRaisesTheEventWhileTheOldSceneStillStands) {
  ConCreate& c = Match();
  engine::Ref<engine::GameObject> marker = &Make("still here");
  bool sawMarker = false;
  auto handle = ConCreate::onLevelReload.Add([&] { sawMarker = static_cast<bool>(marker); });
  c.Home();
  EXPECT_TRUE(sawMarker);
  // The event is static and the handler captures locals by reference, so it must be removed before
  // they go out of scope.
  ConCreate::onLevelReload.Remove(handle);
}

// Leaving a match from a button press, as a player does: the call comes from a hook inside a
// frame, so the load waits for the frame's end while the event goes out at once.
struct LeaveCase {
  const char* name;
  const char* target;  // the scene the call loads
  std::function<void(ConCreate&)> leave;
};

class Leaving : public Controller, public ::testing::WithParamInterface<LeaveCase> {
 protected:
  // The order matters. The base SetUp reads GameConfig before the asset root moves to a scratch
  // folder that holds only VoPool.json. The initiator comes last, once the pool file, the "Ball"
  // template and an active scene exist.
  void SetUp() override {
    Controller::SetUp();
    std::filesystem::create_directories(dir_.path() / "resources");
    std::ofstream(dir_.path() / "resources" / "VoPool.json")
        << R"({"initData": [{"key": "Tenis", "poolAmount": 3, "source": "Ball"}]})";
    engine::Resources::SetAssetRoot(dir_.path());
    engine::TemplateRegistry::Register(
        "Ball", []() -> engine::GameObject& { return engine::GameObject::Create("ball"); });
    // Each scene creates one root bearing its own name, which lets a test count how often the
    // scene was loaded.
    for (const char* scene : {"Match", "Menu"})
      engine::SceneRegistry::Register(scene, [scene] { engine::GameObject::Create(scene); });
    ASSERT_TRUE(world().LoadSceneNow("Match"));
    Make("initiator").AddComponent<VoPoolInitiator>();
  }
  // Counts a copy as lent while it is active. The "Tenis" pool must exist, since the result of
  // Copies is dereferenced unchecked.
  int BallsLent() {
    int lent = 0;
    for (const auto& copy : *VoPool::Copies("Tenis")) lent += copy->activeSelf() ? 1 : 0;
    return lent;
  }
  TempDir dir_;
};

TEST_P(Leaving, TheEventSeesTheOldSceneAndTheNewOneFollowsAtTheFramesEnd) {
  ConCreate& c = Match();
  engine::Ref<engine::GameObject> old = &Make("old scene object");
  ASSERT_EQ(old->scene()->name, "Match");
  // Gives the initiator and the controller a frame to start before copies are taken from the pool.
  Step();
  for (int i = 0; i < 2; ++i) VoPool::GetPool<engine::Transform>("Tenis");
  ASSERT_EQ(BallsLent(), 2);

  *ConCreate::isGameOver = [] { return true; };  // as the match's screen installs it
  bool sawOld = false;
  auto handle = ConCreate::onLevelReload.Add([&] { sawOld = static_cast<bool>(old); });
  // The lambda runs during the Step below, so the leave call happens inside a frame.
  Make("button").AddComponent<Button>().act = [&c] { GetParam().leave(c); };
  Step();
  ConCreate::onLevelReload.Remove(handle);

  EXPECT_TRUE(sawOld);
  EXPECT_FALSE(old);  // the old scene is gone once the frame ends
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, GetParam().target);
  // For Reload the old and new scenes share a name, so the name alone proves little: a count of
  // one shows that the old root went and the new one was made once.
  EXPECT_EQ(CountRootsNamed(GetParam().target), 1);
  EXPECT_FALSE(ConCreate::isGameOver());  // the match controller left with its scene
  if (std::string(GetParam().name) == "Reload") {
    EXPECT_EQ(BallsLent(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Controller, Leaving,
    ::testing::Values(LeaveCase{"Home", "Menu", [](ConCreate& c) { c.Home(); }},
                      LeaveCase{"Reload", "Match", [](ConCreate& c) { c.Reload("Match"); }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Controller, ShareOnDesktopLogsTheDummyLine) {
  Match().Share();
  EXPECT_TRUE(log_.Contains("Dummy share called."));
}

}  // namespace
