// Teams: placing fighters on pooled platforms, wiring them by who steers, the computer's
// refill rule, and platform motion between the marks.

#include <algorithm>
#include <map>

#include "TestWorld.h"
#include "content/Content.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "fighters/BodyPath.h"
#include "fighters/Human.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "match/Group.h"
#include "match/HumanGroup.h"
#include "services/VoAudioInitiator.h"
#include "services/VoPoolInitiator.h"
#include "weapons/Equipment.h"

using namespace testing_support;

namespace {

class Teams : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    content::RegisterAll();
    Make("pools").AddComponent<VoPoolInitiator>();
    Make("audio").AddComponent<VoAudioInitiator>();
    match_ = &Make("match").AddComponent<ConCreate>();
  }
  GameConfig::Game& config() { return GameConfig::instance()->game; }

  // A team whose area runs from `min` to `max`; made switched off so a test can set it up
  // before its first frame.
  Group& Team(ControlArea control, glm::vec3 min, glm::vec3 max, bool right = false) {
    auto& go = Make(right ? "right" : "left");
    Group& g = go.AddComponent<Group>();
    g.min = &Make("min").transform();
    g.min->setPosition(min);
    g.max = &Make("max").transform();
    g.max->setPosition(max);
    g.controlArea = control;
    (right ? match_->groupRight : match_->groupLeft) = &g;
    return g;
  }
  static Human& FighterOf(Group& g) { return *g.currentGroup->human(); }

  ConCreate* match_ = nullptr;
};

TEST_F(Teams, APlatformTurnsAtTheTopMarkAndIsClampedOntoIt) {
  config().slowSpeedStage = 0;
  config().groundSlowSpeed = 1.f;
  Group& g = Team(ControlArea::Computer, {0.f, 0.f, 0.f}, {0.f, 2.f, 0.f});
  Step();
  engine::Transform& platform = g.currentGroup->transform();
  platform.setPosition({0.f, 1.95f, platform.position().z});
  g.currentState = GroupState::Upside;
  Step(1, 0.1f);
  EXPECT_NEAR(platform.position().y, 2.05f, 1e-5f);  // overshoots by one frame's step
  EXPECT_EQ(g.currentState, GroupState::Upside);
  Step(1, 0.1f);
  EXPECT_EQ(g.currentState, GroupState::DownSide);
  EXPECT_FLOAT_EQ(platform.position().y, 2.f);  // clamped, not moved down yet
  Step(1, 0.1f);
  EXPECT_NEAR(platform.position().y, 1.9f, 1e-5f);
}

TEST_F(Teams, StandingStillAtSpeedZeroAndWhileTheGameIsOver) {
  config().slowSpeedStage = 5;  // stage 0 matches no speed: 0
  config().mediumSpeedStage = 6;
  config().fastSpeedStage = 7;
  Group& g = Team(ControlArea::Computer, {0.f, 0.f, 0.f}, {0.f, 2.f, 0.f});
  g.state = GroupState::Upside;
  Step();
  engine::Transform& platform = g.currentGroup->transform();
  platform.setPosition({0.f, 1.f, platform.position().z});
  Step(5, 0.1f);
  EXPECT_FLOAT_EQ(platform.position().y, 1.f);
  config().slowSpeedStage = 0;
  config().groundSlowSpeed = 1.f;
  ConCreate::isGameOver = [] { return true; };
  Step(5, 0.1f);
  EXPECT_FLOAT_EQ(platform.position().y, 1.f);
  ConCreate::isGameOver = [] { return false; };
  Step(1, 0.1f);
  EXPECT_NEAR(platform.position().y, 1.1f, 1e-5f);
}

TEST_F(Teams, PlacementRoundsUpToTheGridStepOnlyWhereOneIsSet) {
  Group& g = Team(ControlArea::Computer, {1.2f, 0.f, 0.f}, {1.2f, 2.f, 0.f});
  g.round = {0.5f, 0.f};
  g.CreateHuman();  // read before a frame's clamp pulls it back into the area
  glm::vec3 at = g.currentGroup->transform().position();
  EXPECT_FLOAT_EQ(at.x, 1.5f);
  EXPECT_GE(at.y, 0.f);
  EXPECT_LE(at.y, 2.f);
  EXPECT_NE(at.y, std::round(at.y * 2.f) / 2.f);  // drawn, not snapped
}

TEST_F(Teams, TwoPlayerSidesComeFromTheirPoolsAndFaceEachOther) {
  match_->singePlayer = false;
  Group& left = Team(ControlArea::Left, {-6.f, 0.f, 0.f}, {-5.f, 1.f, 0.f});
  Group& right = Team(ControlArea::Right, {5.f, 0.f, 0.f}, {6.f, 1.f, 0.f}, true);
  Step();
  EXPECT_EQ(left.currentGroup->gameObject().name(), "HumanGroup");
  EXPECT_EQ(right.currentGroup->gameObject().name(), "ComputerGroup");
  EXPECT_FALSE(FighterOf(left).flip());
  EXPECT_TRUE(FighterOf(right).flip());
  EXPECT_EQ(FighterOf(right).controlArea, ControlArea::Right);
  EXPECT_EQ(right.currentGroup->group(), &right);
  EXPECT_EQ(left.oppsite(), &right);
  EXPECT_EQ(right.oppsite(), &left);
  // The right side's aim pivot is turned to face left.
  EXPECT_NEAR(std::abs(FighterOf(right).controller()->eulerAngles().y), 180.f, 1e-3f);
}

TEST_F(Teams, ThePlayersFirstLoadIsOneProjectileWhateverTheStage) {
  match_->numberOfWeapons = 4;
  Group& player = Team(ControlArea::Human, {-6.f, 0.f, 0.f}, {-5.f, 1.f, 0.f});
  Group& computer = Team(ControlArea::Computer, {5.f, 0.f, 0.f}, {6.f, 1.f, 0.f}, true);
  Step();
  ASSERT_NE(FighterOf(player).weapon(), nullptr);
  EXPECT_EQ(FighterOf(player).weaponSelect, WeaponSelect::Bow);
  EXPECT_EQ(FighterOf(player).weapon()->loadedCount(), 1);
  ASSERT_NE(FighterOf(computer).weapon(), nullptr);
  EXPECT_EQ(FighterOf(computer).weapon()->loadedCount(), 4);
}

TEST_F(Teams, TheComputerTeamRefillsOnlyWhenAllItsFightersAreGone) {
  match_->numberOfComputers = 2;
  Group& g = Team(ControlArea::Computer, {5.f, 0.f, 0.f}, {6.f, 1.f, 0.f}, true);
  Step();
  ASSERT_EQ(g.enemies().size(), 1u);
  // The only computer fighter's floor goes: two come in its place.
  HumanGroup* first = g.enemies()[0];
  first->human()->onGroundDisable();
  ASSERT_EQ(g.enemies().size(), 2u);
  HumanGroup* a = g.enemies()[0];
  HumanGroup* b = g.enemies()[1];
  EXPECT_NE(a, b);
  EXPECT_EQ(g.currentGroup, b);  // only the last one made moves
  a->human()->onGroundDisable();
  EXPECT_EQ(g.enemies().size(), 1u);  // one left standing: nobody new
  match_->numberOfComputers = 3;
  b->human()->onGroundDisable();
  EXPECT_EQ(g.enemies().size(), 3u);
}

TEST_F(Teams, PlayerAndTwoPlayerCallbacksReachTheirScreens) {
  Group& player = Team(ControlArea::Human, {-6.f, 0.f, 0.f}, {-5.f, 1.f, 0.f});
  int playerDeaths = 0;
  player.onPlayerDeath = [&] { ++playerDeaths; };
  Step();
  HumanGroup* platform = player.currentGroup;
  platform->human()->onGroundDisable();
  EXPECT_EQ(playerDeaths, 1);
  EXPECT_EQ(player.currentGroup, platform);  // the screen's revive brings the next one
  platform->human()->onHumanDeath();         // the death sound; no screen callback needed
  std::vector<std::string> played =
      world().Get<engine::AudioSystem>().silentBackend()->historyNames();
  EXPECT_NE(std::find(played.begin(), played.end(), "death"), played.end());
}

TEST_F(Teams, ComputerLaunchersAreDrawnUpToTheStagesKind) {
  config().computerTenisStage = 0;
  config().computerGeneradeStage = 99;
  Group& g = Team(ControlArea::Computer, {5.f, 0.f, 0.f}, {6.f, 1.f, 0.f}, true);
  Step();
  std::map<WeaponSelect, int> seen;
  for (int i = 0; i < 200; ++i) {
    g.currentGroup->gameObject().SetActive(false);  // back to the pool
    g.CreateHuman();
    seen[FighterOf(g).weaponSelect]++;
  }
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_GT(seen[WeaponSelect::Bow], 70);
  EXPECT_GT(seen[WeaponSelect::TenisGloves], 70);
  EXPECT_EQ(FighterOf(g).weapon()->gameObject().activeSelf(), true);
}

// A fighter's body shows its side: the single player's and the left side's in the human
// material, the right side's of two players in its own, the computer's in the shared computer
// material, coloured anew each time with one of the listed colours.
TEST_F(Teams, AFightersBodyShowsItsSide) {
  const engine::Color red{1.f, 0.f, 0.f, 1.f}, blue{0.f, 0.f, 1.f, 1.f};
  config().computerColors = {red, blue};
  engine::Material& computerLook = engine::Material::Shared(config().computerMaterial);
  engine::Material& humanLook = engine::Material::Shared(config().humanMaterial);
  engine::Material& rightLook = engine::Material::Shared(config().rightMaterial);
  ASSERT_NE(&rightLook, &humanLook);
  struct Case {
    ControlArea control;
    bool right;
    const engine::Material* look;
  };
  for (Case c :
       {Case{ControlArea::Human, false, &humanLook}, Case{ControlArea::Left, false, &humanLook},
        Case{ControlArea::Right, true, &rightLook},
        Case{ControlArea::Computer, true, &computerLook}}) {
    SCOPED_TRACE(static_cast<int>(c.control));
    computerLook.setColor(engine::Color::White());
    Group& g = Team(c.control, {0.f, 0.f, 0.f}, {0.f, 2.f, 0.f}, c.right);
    g.CreateHuman();
    const Human& f = FighterOf(g);
    ASSERT_FALSE(f.renderPaths.empty());
    for (const engine::SpriteRenderer* sprite : f.renderPaths)
      EXPECT_EQ(sprite->sharedMaterial(), c.look);
    if (c.look == &computerLook)
      EXPECT_TRUE(computerLook.color() == red || computerLook.color() == blue);
    else
      EXPECT_TRUE(computerLook.color() == engine::Color::White()) << "a person's fighter leaves it";
    g.currentGroup->gameObject().SetActive(false);  // back to its pool
    world().DestroyImmediate(g.gameObject());
    (c.right ? match_->groupRight : match_->groupLeft) = nullptr;
  }
  // Each computer fighter draws its colour: both come up.
  Group& g = Team(ControlArea::Computer, {0.f, 0.f, 0.f}, {0.f, 2.f, 0.f}, true);
  bool seen[2] = {false, false};
  for (int i = 0; i < 40; ++i) {
    g.CreateHuman();
    seen[computerLook.color() == red ? 0 : 1] = true;
    g.currentGroup->gameObject().SetActive(false);
  }
  EXPECT_TRUE(seen[0] && seen[1]);
}

// A team's fighters pass its own projectiles by through a collision group of its own, which
// no other team shares, whoever steers either.
TEST_F(Teams, EachTeamsFightersShareACollisionGroupNoOtherTeamHas) {
  Group& one = Team(ControlArea::Computer, {-6.f, 0.f, 0.f}, {-5.f, 1.f, 0.f});
  Group& other = Team(ControlArea::Computer, {5.f, 0.f, 0.f}, {6.f, 1.f, 0.f}, true);
  one.CreateHuman();
  other.CreateHuman();
  EXPECT_NE(one.collisionGroup, 0);
  EXPECT_NE(one.collisionGroup, other.collisionGroup);
  for (Group* team : {&one, &other}) {
    const Human& f = FighterOf(*team);
    ASSERT_FALSE(f.body.empty());
    for (BodyPath* part : f.body) {
      if (const engine::Collider* c = part ? part->GetComponent<engine::Collider>() : nullptr) {
        EXPECT_EQ(c->group(), team->collisionGroup);
      }
    }
  }
}

TEST_F(Teams, AnEmptyPoolSkipsTheFighterWithAWarning) {
  Group& g = Team(ControlArea::Computer, {5.f, 0.f, 0.f}, {6.f, 1.f, 0.f}, true);
  Step();
  for (int i = 0; i < 12; ++i) g.CreateHuman();  // the pool holds fewer copies than this
  EXPECT_TRUE(log_.Contains("No free platform in the pool \"ComputerGroup\""));
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);
}

}  // namespace

namespace {

// The platforms are pooled and outlive the team's scene: their fighters' callbacks must not
// reach a team that is gone.
TEST_F(Teams, APooledFightersCallbacksDoNothingOnceItsTeamIsDestroyed) {
  for (ControlArea control : {ControlArea::Computer, ControlArea::Human, ControlArea::Left}) {
    Group& g = Team(control, {0.f, 0.f, 0.f}, {0.f, 2.f, 0.f});
    Step();
    ASSERT_NE(g.currentGroup, nullptr);
    HumanGroup& platform = *g.currentGroup;
    Human& fighter = FighterOf(g);
    EXPECT_EQ(platform.group(), &g);
    int calls = 0;
    g.onComputerDeath = g.onPlayerDeath = [&calls] { ++calls; };
    world().DestroyImmediate(g.gameObject());
    EXPECT_EQ(platform.group(), nullptr);
    if (fighter.onHumanDeath) fighter.onHumanDeath();
    if (fighter.onGroundDisable) fighter.onGroundDisable();
    EXPECT_EQ(calls, 0);
    platform.gameObject().SetActive(false);  // back to its pool for the next case
  }
}

}  // namespace
