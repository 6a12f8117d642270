// Falling power-ups: how they fall and leave, who catches them, what each kind does for the
// catcher in single and two players, and what ice and the bomb do to a body they fall onto.

#include <functional>
#include <ostream>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "AllocationCounter.h"
#include "PickupFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "fighters/BodyPath.h"
#include "fighters/Human.h"
#include "fighters/Shield.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "match/Group.h"
#include "persistence/GameData.h"
#include "pickups/Bomb.h"
#include "pickups/PSuperArrow.h"
#include "pickups/PowerUpKinds.h"
#include "screens/UISinglePlayer.h"
#include "services/VoPool.h"
#include "weapons/Equipment.h"
#include "weapons/Weapon.h"

using namespace fighters_test;
using namespace pickups_test;

namespace {

class PowerUps : public PickupWorld {};

TEST_F(PowerUps, FallAlongTheirOwnDownAxisAtTheirSpeed) {
  PowerUp& upright = Lend("SmallCoin", {2.f, 0.f, 0.f});
  PowerUp& turned = Lend("SmallCoin", {-2.f, 0.f, 0.f});
  turned.fallSpeed = 2.f;
  // A quarter turn about z: its down axis points along +x.
  turned.transform().setRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 0.f, 1.f)));
  Step(30);
  EXPECT_TRUE(Near(upright.transform().position(), {2.f, -0.5f, 0.f}, 1e-3f));
  EXPECT_TRUE(Near(turned.transform().position(), {-1.f, 0.f, 0.f}, 1e-3f));
}

TEST_F(PowerUps, LeaveAtTheLineAndNotAbove) {
  struct Case {
    float y;
    bool stays;
  };
  for (Case c : {Case{-7.f, false}, Case{-7.5f, false}, Case{-6.99f, true}}) {
    PowerUp& p = Lend("MediumCoin", {0.f, c.y, 0.f});
    p.fallSpeed = 0.f;
    Step();
    EXPECT_EQ(p.gameObject().activeSelf(), c.stays) << "at y " << c.y;
    p.gameObject().SetActive(false);
  }
}

TEST_F(PowerUps, HangStillAndStayWhileTheMatchStandsStill) {
  PowerUp& high = Lend("SmallCoin", {0.f, 1.f, 0.f});
  PowerUp& low = Lend("SmallCoin", {3.f, -7.5f, 0.f});
  ConCreate::isGameOver = [] { return true; };
  Step(30);
  EXPECT_TRUE(Near(high.transform().position(), {0.f, 1.f, 0.f}));
  EXPECT_TRUE(low.gameObject().activeSelf());
  ConCreate::isGameOver = [] { return false; };
  Step();
  EXPECT_FALSE(low.gameObject().activeSelf());
  EXPECT_LT(high.transform().position().y, 1.f);
}

TEST_F(PowerUps, AReloadSendsThemBackAndAPooledOneHearsNoMore) {
  PowerUp& p = Lend("Ice", {0.f, 2.f, 0.f});
  ConCreate::onLevelReload.Invoke();
  EXPECT_FALSE(p.gameObject().activeSelf());
  EXPECT_TRUE(ConCreate::onLevelReload.empty());
}

// Who catches: a projectile of either team on its way; never one in a hand, stuck in
// something, or already spent on a fighter; a weapon-tagged thing that is no projectile is
// ignored.
TEST_F(PowerUps, AreCaughtOnlyByAProjectileOnItsWay) {
  Group& left = Team(ControlArea::Human, false);
  Group& right = Team(ControlArea::Computer, true);
  Fighter player = MakeFighter(ControlArea::Human, {-20.f, 0.f, 0.f}, &left);
  Fighter computer = MakeFighter(ControlArea::Computer, {20.f, 0.f, 0.f}, &right);
  struct Case {
    const char* name;
    bool playersShot;
    std::function<void(Weapon&)> state;
    bool caught;
  };
  const Case cases[] = {
      {"the player's arrow in flight", true, [](Weapon&) {}, true},
      {"the computer's arrow in flight", false, [](Weapon&) {}, true},
      {"an arrow in a hand", true, [](Weapon& w) { w.released = false; }, false},
      {"a nailed arrow", true, [](Weapon& w) { w.nailed = true; }, false},
      {"an arrow that has hit a fighter", false, [](Weapon& w) { w.hit = true; }, false},
  };
  float x = -6.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    x += 2.f;
    PowerUp& coin = Lend("SmallCoin", {x, 0.f, 0.f});
    coin.fallSpeed = 0.f;
    Human* owner = c.playersShot ? player.human : computer.human;
    Weapon& arrow = MakeArrow(owner, {x - 0.3f, 0.f, 0.f}, {3.f, 0.f, 0.f});
    c.state(arrow);
    const int picked = GameData::instance().powerupPicked;
    const int chimes = Played("powerup");
    const int flashes = Lent("PickUp");
    Step();
    EXPECT_EQ(!coin.gameObject().activeSelf(), c.caught);
    EXPECT_EQ(GameData::instance().powerupPicked - picked, c.caught ? 1 : 0);
    EXPECT_EQ(Played("powerup") - chimes, c.caught ? 1 : 0);
    // The catcher's own flash, at the catcher.
    EXPECT_EQ(Lent("PickUp") - flashes, c.caught ? 1 : 0);
    if (c.caught) {
      std::vector<engine::GameObject*> flash = LentCopies("PEffect");
      ASSERT_EQ(flash.size(), 1u);
      EXPECT_TRUE(Near(flash[0]->transform().position(), {x, 0.f, 0.f}));
      flash[0]->SetActive(false);
    }
    // The projectile flies on as it was.
    EXPECT_TRUE(arrow.gameObject().activeSelf());
    EXPECT_TRUE(Near(arrow.body()->velocity(), {3.f, 0.f, 0.f}));
    arrow.gameObject().SetActive(false);
    coin.gameObject().SetActive(false);
  }

  engine::GameObject& stick = Make("stick");
  stick.setTag(config().tag.weaponTag);
  stick.transform().setPosition({10.f, 0.f, 0.f});
  stick.AddComponent<engine::Rigidbody>().setGravityScale(0.f);
  stick.AddComponent<engine::BoxCollider>(glm::vec2(0.4f, 0.4f));
  PowerUp& coin = Lend("SmallCoin", {10.f, 0.f, 0.f});
  Step();
  EXPECT_TRUE(coin.gameObject().activeSelf());
}

// What a catch does, by kind and by who caught it, with its condition.
struct Observed {
  double money = 0;
  int arrowStock = 0, shieldStock = 0, iceStock = 0;
  int leftLoad = 0, rightLoad = 0;
  bool leftShield = false, rightShield = false;
  bool leftFrozen = false, rightFrozen = false;
  bool operator==(const Observed&) const = default;
};

void PrintTo(const Observed& o, std::ostream* os) {
  *os << "{money " << o.money << ", stocks " << o.arrowStock << "/" << o.shieldStock << "/"
      << o.iceStock << ", loads " << o.leftLoad << "/" << o.rightLoad << ", shields "
      << o.leftShield << "/" << o.rightShield << ", frozen " << o.leftFrozen << "/" << o.rightFrozen
      << "}";
}

enum class Mode { SinglePlayer, TwoPlayers };

struct EffectCase {
  const char* name;
  Mode mode;
  const char* kind;
  bool leftCatches;  // the player (or the left side), else the computer (or the right side)
  int loads;         // arrows in each launcher before the catch
  bool shieldsUp;    // both shields up before the catch
  std::function<void(Observed&)> change;
};

void PrintTo(const EffectCase& c, std::ostream* os) {
  *os << c.name;
}

class CatchEffects : public PickupWorld, public ::testing::WithParamInterface<EffectCase> {
 protected:
  Observed Observe(const Fighter& left, const Fighter& right) {
    const GameData& data = GameData::instance();
    auto shieldUp = [](const Fighter& f) { return f.shield->gameObject().activeSelf(); };
    return {data.money,
            data.arrowStock,
            data.shieldStock,
            data.iceStock,
            left.human->bow->loadedCount(),
            right.human->bow->loadedCount(),
            shieldUp(left),
            shieldUp(right),
            left.human->isFreezen,
            right.human->isFreezen};
  }
};

TEST_P(CatchEffects, FollowTheTable) {
  const EffectCase& c = GetParam();
  const bool two = c.mode == Mode::TwoPlayers;
  Group& leftTeam = Team(two ? ControlArea::Left : ControlArea::Human, false);
  Group& rightTeam = Team(two ? ControlArea::Right : ControlArea::Computer, true);
  if (!two) Make("screen").AddComponent<UISinglePlayer>();
  Fighter left = Armed(leftTeam.controlArea, {-20.f, 0.f, 0.f}, &leftTeam, c.loads);
  Fighter right = Armed(rightTeam.controlArea, {20.f, 0.f, 0.f}, &rightTeam, c.loads);
  Step();
  if (c.shieldsUp) {
    left.human->EnableShield(0);
    right.human->EnableShield(0);
  }
  Observed expected = Observe(left, right);
  c.change(expected);

  PowerUp& p = Lend(c.kind, {0.f, 3.f, 0.f});
  p.ActiveEffect({0.f, 3.f, 0.f}, (c.leftCatches ? left : right).human);
  EXPECT_EQ(Observe(left, right), expected);
}

const GameConfig::Game& Game() {
  return GameConfig::instance()->game;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CatchEffects,
    ::testing::Values(EffectCase{"SmallCoinPaysThePlayer", Mode::SinglePlayer, "SmallCoin", true, 1,
                                 false, [](Observed& o) { o.money += Game().smallCoinBonus; }},
                      EffectCase{"MediumCoinPaysThePlayer", Mode::SinglePlayer, "MediumCoin", true,
                                 1, false, [](Observed& o) { o.money += Game().normalCoinBonus; }},
                      EffectCase{"LargeCoinPaysThePlayer", Mode::SinglePlayer, "LargeCoin", true, 1,
                                 false, [](Observed& o) { o.money += Game().largeCoinBonus; }},
                      EffectCase{"CoinPaysNotTheComputer", Mode::SinglePlayer, "LargeCoin", false,
                                 1, false, [](Observed&) {}},
                      EffectCase{"CoinPaysNobodyInTwoPlayers", Mode::TwoPlayers, "MediumCoin", true,
                                 1, false, [](Observed&) {}},
                      EffectCase{"ArrowLoadsOneMore", Mode::SinglePlayer, "PArrow", true, 2, false,
                                 [](Observed& o) { o.leftLoad += 1; }},
                      EffectCase{"ArrowLoadsTheComputerToo", Mode::SinglePlayer, "PArrow", false, 2,
                                 false, [](Observed& o) { o.rightLoad += 1; }},
                      EffectCase{"ArrowOnAFullLoadIsStocked", Mode::SinglePlayer, "PArrow", true, 5,
                                 false, [](Observed& o) { o.arrowStock += 1; }},
                      EffectCase{"ArrowOnAFullLoadIsLostToTheComputer", Mode::SinglePlayer,
                                 "PArrow", false, 5, false, [](Observed&) {}},
                      EffectCase{"ArrowOnAFullLoadIsLostInTwoPlayers", Mode::TwoPlayers, "PArrow",
                                 true, 5, false, [](Observed&) {}},
                      EffectCase{"ShieldGoesUp", Mode::SinglePlayer, "PShield", true, 1, false,
                                 [](Observed& o) { o.leftShield = true; }},
                      EffectCase{"ShieldGoesUpForTheRightSide", Mode::TwoPlayers, "PShield", false,
                                 1, false, [](Observed& o) { o.rightShield = true; }},
                      EffectCase{"ShieldOverAShieldIsStocked", Mode::SinglePlayer, "PShield", true,
                                 1, true, [](Observed& o) { o.shieldStock += 1; }},
                      EffectCase{"ShieldOverAShieldIsLostToTheComputer", Mode::SinglePlayer,
                                 "PShield", false, 1, true, [](Observed&) {}},
                      EffectCase{"IceIsStockedByThePlayer", Mode::SinglePlayer, "Ice", true, 1,
                                 false, [](Observed& o) { o.iceStock += 1; }},
                      EffectCase{"IceOfTheComputerFreezesThePlayer", Mode::SinglePlayer, "Ice",
                                 false, 1, false, [](Observed& o) { o.leftFrozen = true; }},
                      EffectCase{"IceOfTheLeftFreezesTheRight", Mode::TwoPlayers, "Ice", true, 1,
                                 false, [](Observed& o) { o.rightFrozen = true; }},
                      EffectCase{"IceOfTheRightFreezesTheLeft", Mode::TwoPlayers, "Ice", false, 1,
                                 false, [](Observed& o) { o.leftFrozen = true; }}),
    [](const ::testing::TestParamInfo<EffectCase>& p) { return std::string(p.param.name); });

// Falling onto a body: ice freezes the player and the bomb blasts at its own position;
// the computer's body lets both fall through.
class BodyTouches : public PickupWorld {
 protected:
  void SetUp() override {
    PickupWorld::SetUp();
    Group& left = Team(ControlArea::Human, false);
    Group& right = Team(ControlArea::Computer, true);
    player = MakeFighter(ControlArea::Human, {-5.f, 0.f, 0.f}, &left);
    computer = MakeFighter(ControlArea::Computer, {5.f, 0.f, 0.f}, &right);
    Step();
  }
  // Drops a power-up of `kind` just above the fighter's head and lets it fall a while.
  PowerUp& DropOn(const Fighter& f, const char* kind) {
    PowerUp& p = Lend(kind, f.head->transform().position() + glm::vec3(0.f, 0.5f, 0.f));
    Step(20);
    return p;
  }
  Fighter player, computer;
};

TEST_F(BodyTouches, IceFreezesThePlayerAndGoes) {
  PowerUp& ice = DropOn(player, "Ice");
  EXPECT_TRUE(player.human->isFreezen);
  EXPECT_FALSE(ice.gameObject().activeSelf());
  EXPECT_EQ(GameData::instance().iceStock, 0);  // a touch is no catch
  EXPECT_EQ(GameData::instance().powerupPicked, 0);
}

TEST_F(BodyTouches, ABombBlastsThePlayerWhereItIs) {
  Bomb& bomb = dynamic_cast<Bomb&>(DropOn(player, "Bomb"));
  EXPECT_FALSE(bomb.gameObject().activeSelf());
  // The head and the arm lie within its radius of 1, the torso's hit kills.
  EXPECT_LE(player.human->health(), 0.f);
  std::vector<engine::GameObject*> blasts = LentCopies("Explosion");
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_NEAR(blasts[0]->transform().position().x, -5.f, 1e-3f);
  EXPECT_EQ(GameData::instance().powerupPicked, 0);
}

TEST_F(BodyTouches, TheComputersBodyLetsBothFallThrough) {
  PowerUp& ice = DropOn(computer, "Ice");
  PowerUp& bomb = DropOn(computer, "Bomb");
  EXPECT_TRUE(ice.gameObject().activeSelf());
  EXPECT_TRUE(bomb.gameObject().activeSelf());
  EXPECT_FALSE(computer.human->isFreezen);
  EXPECT_FLOAT_EQ(computer.human->health(), 100.f);
  EXPECT_EQ(Lent("Explosion"), 0);
}

// The blast: every body part within reach takes its damage, whoever's it is; each pushable
// thing is pushed against its own motion, in proportion to its speed.
TEST_F(PowerUps, TheBlastHurtsEveryPartInReachAndPushesAgainstMotion) {
  Fighter f = MakeFighter(ControlArea::Computer, {0.f, 0.f, 0.f});
  Step();
  // Parts at (0, 1.6) head, (0, 1.1) torso, (0.3, 1.3) arm; a blast at the torso with a
  // radius of 0.3 reaches the torso and the arm, not the head, and the two arrows between.
  Bomb& bomb = dynamic_cast<Bomb&>(Lend("Bomb", {0.f, 1.1f, 0.f}));
  bomb.radius = 0.3f;
  bomb.fallSpeed = 0.f;
  // Only the blast asked for here: the arrow in flight would catch the bomb and set it off.
  bomb.GetComponent<engine::Collider>()->setEnabled(false);
  Weapon& moving = MakeArrow(nullptr, {0.f, 0.8f, 0.f}, {4.f, 0.f, 0.f});
  Weapon& still = MakeArrow(nullptr, {0.f, 1.4f, 0.f}, {0.f, 0.f, 0.f});
  Step();
  const glm::vec3 before = moving.body()->velocity();
  bomb.ActiveEffect({0.f, 1.1f, 0.f}, nullptr);
  Step();
  EXPECT_FLOAT_EQ(f.human->health(), 100.f - 34.f - 20.f);
  EXPECT_EQ(Lent("Explosion"), 1);
  const glm::vec3 after = moving.body()->velocity();
  EXPECT_LT(after.x, before.x - 0.5f);  // slowed: pushed back against its flight
  EXPECT_NEAR(after.y, 0.f, 1e-3f);
  EXPECT_TRUE(Near(still.body()->velocity(), {0.f, 0.f, 0.f}));
}

TEST_F(PowerUps, ACaughtBombBlastsAtItsOwnPlace) {
  Group& left = Team(ControlArea::Human, false);
  Group& right = Team(ControlArea::Computer, true);
  Fighter player = MakeFighter(ControlArea::Human, {-20.f, 0.f, 0.f}, &left);
  Fighter computer = MakeFighter(ControlArea::Computer, {0.f, 0.f, 0.f}, &right);
  Step();
  Bomb& bomb = dynamic_cast<Bomb&>(Lend("Bomb", {0.3f, 2.f, 0.f}));
  bomb.fallSpeed = 0.f;
  MakeArrow(player.human, {0.f, 2.f, 0.f}, {2.f, 0.f, 0.f});
  Step();
  EXPECT_FALSE(bomb.gameObject().activeSelf());
  EXPECT_EQ(GameData::instance().powerupPicked, 1);
  // The head, 0.5 below and 0.3 aside, is within the radius of 1: a kill.
  EXPECT_LE(computer.human->health(), 0.f);
  EXPECT_EQ(Lent("Explosion"), 1);
}

}  // namespace

namespace {

// Steady play: power-ups lent, falling and caught by either side with their effects (a flash,
// money, a load, a shield, a freeze), and a homing arrow hunting, all of it again and again.
TEST_F(PowerUps, FallingCatchingAndHomingAllocateNothingOnceWarm) {
  Group& left = Team(ControlArea::Human, false);
  Group& right = Team(ControlArea::Computer, true);
  Make("screen").AddComponent<UISinglePlayer>();
  Fighter player = Armed(ControlArea::Human, {-8.f, 0.f, 0.f}, &left, 1);
  Fighter computer = Armed(ControlArea::Computer, {8.f, 0.f, 0.f}, &right, 1);
  Step();
  std::vector<Weapon*> shots;
  for (int i = 0; i < 4; ++i)
    shots.push_back(&MakeArrow(i % 2 ? computer.human : player.human, {0.f, 20.f, 0.f}, {}));
  PSuperArrow* homing = VoPool::GetPool<PSuperArrow>("PSuperArrow");
  ASSERT_NE(homing, nullptr);
  homing->setTarget(&right);
  homing->transform().setPosition({-3.f, 4.f, 0.f});
  const char* const kinds[] = {"SmallCoin", "PArrow", "PShield", "Ice"};
  auto play = [&] {
    for (size_t i = 0; i < shots.size(); ++i) {
      const float x = -3.f + 2.f * static_cast<float>(i);
      PowerUp& p = Lend(kinds[i], {x, 2.f, 0.f});
      p.fallSpeed = 0.f;
      Weapon& shot = *shots[i];
      shot.transform().setPosition({x - 0.3f, 2.f, 0.f});
      shot.body()->setVelocity({2.f, 0.f, 0.f});
    }
    Step(3);
    for (const char* kind : kinds) EXPECT_EQ(Lent(kind), 0) << kind;
    for (Weapon* shot : shots) shot->transform().setPosition({0.f, 20.f, 0.f});
    Step(60);  // the flashes end themselves
    player.human->bow->DropWeapon();
    computer.human->bow->DropWeapon();
    player.human->bow->AddWeapon(1);
    computer.human->bow->AddWeapon(1);
  };
  play();
  play();
  testing_support::AllocationCounter counter;
  play();
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_TRUE(homing->gameObject().activeSelf());
}

}  // namespace
