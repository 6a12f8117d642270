// Body parts: one hit's damage, head shots and the record's counters, the death it causes,
// pushes, and dropping loose and going back into the skeleton.

#include <algorithm>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "FighterFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "fighters/BodyPath.h"
#include "fighters/Human.h"
#include "match/GameConfig.h"
#include "match/Group.h"
#include "match/HumanGroup.h"
#include "persistence/GameData.h"
#include "weapons/Equipment.h"
#include "weapons/Weapon.h"

using namespace fighters_test;

namespace {

// Puts fighters built by the fixture through hits, pushes, drops and restores, and checks what
// each does to health, the GameData counters, the lent effects, the played sounds and the scene
// tree. Counted gives a fighter a Group whose onGroupLostScore raises lost_, which is how a test
// tells one death from two. The GameData and effect counts are compared with a reading taken just
// before the hits under test. Tests that drop a part call DestroyBody or land a killing hit, and
// those about going back follow with RestoreBody, running frames wherever physics has to act.
class BodyParts : public FighterWorld {
 protected:
  // A fighter on a team of its own whose lost points are counted.
  Fighter Counted(ControlArea control, glm::vec3 at) {
    // The side follows the sign of x: 5 gives the right team, while -5 or 0 gives the left one.
    Group& team = Team(control, at.x > 0.f);
    Fighter f = MakeFighter(control, at, &team);
    team.onGroupLostScore = [this] { ++lost_; };
    return f;
  }
  int lost_ = 0;
};

struct DamageCase {
  const char* name;
  ControlArea control;
  bool head;  // else the torso (34)
  // The expected return of ApplyDamage for each hit in order, so its length is also the number of
  // hits. The last entry must be the killing hit, since the loop expects dying() to turn true
  // exactly there.
  std::vector<bool> answers;
  // Health after the last hit, which isn't clamped at zero: three torso hits give 100 - 3 * 34 =
  // -2.
  float health;
  // Increases expected during the case, not totals. In this table only the computer's death raises
  // the head shot and kill counters, though the effect shows for the player too.
  int headshots, kills, headShotEffects;
};

TEST_F(BodyParts, DamageHeadShotsAndTheRecord) {
  const DamageCase cases[] = {
      {"torso three times on a computer",
       ControlArea::Computer,
       false,
       {false, false, true},
       -2.f,
       0,
       1,
       0},
      {"head on a computer", ControlArea::Computer, true, {true}, 0.f, 1, 1, 1},
      {"head on the player", ControlArea::Human, true, {true}, 0.f, 0, 0, 1},
      {"torso three times on a two-player side",
       ControlArea::Left,
       false,
       {false, false, true},
       -2.f,
       0,
       0,
       0},
  };
  // Raised by 4 before each use, so the fighters stand at 6, 10, 14 and 18. Those of earlier cases
  // are still in the world and must not overlap the new one.
  float x = 2.f;
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so without this the second case would start from the first
    // one's lost point.
    lost_ = 0;
    Fighter f = Counted(c.control, {x += 4.f, 0.f, 0.f});
    BodyPath& part = c.head ? *f.head : *f.torso;
    // These counts carry over from case to case, so each is read before the hits and only the
    // difference is checked.
    const int headshots = GameData::instance().headshot;
    const int kills = GameData::instance().killed;
    const int effects = Lent("HeadShot");
    const int sounds = Played("hit");
    for (size_t i = 0; i < c.answers.size(); ++i) {
      EXPECT_EQ(part.ApplyDamage(), c.answers[i]) << "hit " << i + 1;
      // For the torso, health runs 66, 32, -2, and dying() may turn true only at the third hit.
      EXPECT_EQ(f.human->dying(), i + 1 == c.answers.size());
    }
    EXPECT_FLOAT_EQ(f.human->health(), c.health);
    EXPECT_EQ(Played("hit") - sounds, static_cast<int>(c.answers.size()));
    EXPECT_EQ(GameData::instance().headshot - headshots, c.headshots);
    EXPECT_EQ(GameData::instance().killed - kills, c.kills);
    EXPECT_EQ(Lent("HeadShot") - effects, c.headShotEffects);
    EXPECT_EQ(lost_, 1);
    EXPECT_FALSE(part.body()->isKinematic());
  }
}

TEST_F(BodyParts, AHitThatDoesNotKillPlaysTheHurtAnimation) {
  Fighter f = MakeFighter(ControlArea::Computer, {0.f, 0.f, 0.f}, nullptr, true);
  // The animator changes state when a frame runs, so each hit needs a step before its state can be
  // checked.
  Step();
  EXPECT_TRUE(f.animator->IsInState("Idle"));
  EXPECT_FALSE(f.torso->ApplyDamage());
  Step();
  EXPECT_TRUE(f.animator->IsInState("Hurt1"));
  EXPECT_FALSE(f.torso->ApplyDamage());
  Step();
  EXPECT_TRUE(f.animator->IsInState("Hurt2"));
  EXPECT_TRUE(f.torso->ApplyDamage());
  EXPECT_FALSE(f.animator->enabled());  // death stops the animation
}

TEST_F(BodyParts, AHitOnADeadFighterAnswersTrueAndDoesNothingElse) {
  Fighter f = Counted(ControlArea::Computer, {5.f, 0.f, 0.f});
  // This hit leaves health at exactly 0. If the torso hit below still counted, health would drop
  // to -34.
  ASSERT_TRUE(f.head->ApplyDamage());
  const int kills = GameData::instance().killed;
  const int headshots = GameData::instance().headshot;
  const int sounds = Played("hit");
  const int effects = Lent("HeadShot");
  EXPECT_TRUE(f.torso->ApplyDamage());
  EXPECT_TRUE(f.head->ApplyDamage());
  EXPECT_FLOAT_EQ(f.human->health(), 0.f);
  EXPECT_EQ(Played("hit"), sounds);
  EXPECT_EQ(GameData::instance().killed, kills);
  EXPECT_EQ(GameData::instance().headshot, headshots);
  EXPECT_EQ(Lent("HeadShot"), effects);
  EXPECT_EQ(lost_, 1);
}

TEST_F(BodyParts, AFighterGivenHealthAfterItsDeathIsNotKilledAgain) {
  config().player.groundDisableDelay = 0.5f;
  config().player.groupDisableDelay = 0.5f;
  Fighter f = Counted(ControlArea::Human, {-5.f, 0.f, 0.f});
  Step(1, 0.25f);
  ASSERT_TRUE(f.head->ApplyDamage());
  // Health is positive again while dying() stays true, so health alone can't tell that the death
  // has already begun.
  f.human->setHealth(Human::defaultHealth);  // the health item, while the body falls
  EXPECT_TRUE(f.human->dying());
  EXPECT_TRUE(f.head->ApplyDamage());
  EXPECT_FLOAT_EQ(f.human->health(), 0.f);
  EXPECT_EQ(lost_, 1);
  EXPECT_EQ(f.platform->runningRoutineCount(), 1u);  // the first rise to heaven goes on
  // 6 * 0.25 = 1.5 s, past both delays of 0.5 s, so the platform has gone back and the death state
  // is cleared.
  Step(6, 0.25f);
  EXPECT_FALSE(f.root->activeSelf());
  EXPECT_FALSE(f.human->dying());
  EXPECT_EQ(lost_, 1);
}

// A fighter's launcher holds nothing between its shot and the reload; a killing hit then
// must kill all the same.
TEST_F(BodyParts, AFighterHoldingNoProjectileStillDies) {
  Fighter f = Counted(ControlArea::Computer, {5.f, 0.f, 0.f});
  ASSERT_NE(f.human->weapon(), nullptr);
  f.human->weapon()->currentEquipments.clear();
  EXPECT_TRUE(f.head->ApplyDamage());
  EXPECT_TRUE(f.human->dying());
  EXPECT_EQ(lost_, 1);
  // A loose head and one running routine show that the death went through to its later steps, not
  // just to the lost point.
  EXPECT_FALSE(f.head->body()->isKinematic());
  EXPECT_EQ(f.platform->runningRoutineCount(), 1u);
}

TEST_F(BodyParts, APushIsDirectionTimesMultipleTimesTheFactorAtThePoint) {
  Fighter f = MakeFighter(ControlArea::Computer, {0.f, 0.f, 0.f});
  // Heavy enough that the push moves it only a little in one step (clear of the floor and
  // of the solver's speed limit).
  f.torso->gameObject().GetComponent<engine::Collider>()->setDensity(1000.f);
  Step();
  // The push needs a dynamic body, as a kinematic one doesn't respond to forces.
  f.torso->DestroyBody();
  engine::Rigidbody& rb = *f.torso->body();
  rb.setGravityScale(0.f);
  Step();  // one step to settle into the dynamic body
  // Clears what the settling step left behind, so that the velocity read later comes from the push
  // alone.
  rb.setVelocity({0.f, 0.f, 0.f});
  rb.setAngularVelocity(0.f);
  ASSERT_FLOAT_EQ(f.torso->applyForce, 1000.f);
  const float mass = rb.mass();
  ASSERT_GT(mass, 0.f);
  const float dt = engine::Time::fixedDeltaTime();
  f.torso->ApplyForce(rb.worldCenterOfMass(), {0.f, -2.f, 0.f}, 3.f);
  Step(1, dt);
  // The force is -2 * 3 * 1000 = -6000, and one step of dt changes the velocity by force / mass *
  // dt. Applied at the centre of mass, it gives no spin.
  EXPECT_NEAR(rb.velocity().y, -6000.f / mass * dt, 1e-2f);
  EXPECT_NEAR(rb.velocity().x, 0.f, 1e-4f);
  EXPECT_NEAR(rb.angularVelocity(), 0.f, 1e-4f);
  // Off the centre, the same push turns the part as well.
  f.torso->ApplyForce(rb.worldCenterOfMass() + glm::vec3(0.05f, 0.f, 0.f), {0.f, -2.f, 0.f}, 3.f);
  Step(1, dt);
  // The arm of 0.05 along x with a force of -6000 along y gives a torque of 0.05 * -6000 = -300,
  // hence a negative spin.
  EXPECT_LT(rb.angularVelocity(), 0.f);
}

// Counts entries only, so staying inside a collider adds nothing and a new touch needs the probe
// to leave first.
class TriggerProbe : public engine::Component {
 public:
  int enters = 0;
  engine::Collider* last = nullptr;

 protected:
  void OnTriggerEnter(engine::Collider& other) override {
    ++enters;
    last = &other;
  }
};

TEST_F(BodyParts, APartKeepsItsColliderLayerAndContactsWhileLooseAndOnceBack) {
  Fighter f = MakeFighter(ControlArea::Computer, {0.f, 0.f, 0.f});
  engine::GameObject& torso = f.torso->gameObject();
  torso.setLayer(5);
  // The collider and body are kept by address, so the checks below show that the same components
  // live through the drop and the return.
  engine::Collider* collider = torso.GetComponent<engine::Collider>();
  engine::Rigidbody* rb = f.torso->body();
  Step();
  const glm::vec3 local = torso.transform().localPosition();

  engine::GameObject& probeObject = Make("probe");
  probeObject.AddComponent<engine::Rigidbody>().setGravityScale(0.f);
  probeObject.AddComponent<engine::CircleCollider>(0.05f).setIsTrigger(true);
  TriggerProbe& probe = probeObject.AddComponent<TriggerProbe>();
  // Moves the probe far off for one step to end the previous contact, then onto the torso for
  // another, so each call should add exactly one entry.
  auto touch = [&] {
    probeObject.transform().setPosition({30.f, 30.f, 0.f});
    Step();
    probeObject.transform().setPosition(torso.transform().position());
    Step();
  };

  touch();
  EXPECT_EQ(probe.enters, 1);
  EXPECT_EQ(probe.last, collider);

  f.torso->DestroyBody();
  // Without gravity the loose torso stays put, so the probe finds it where it was placed.
  rb->setGravityScale(0.f);
  EXPECT_FALSE(rb->isKinematic());
  EXPECT_EQ(torso.transform().parent(), nullptr);
  touch();
  EXPECT_EQ(probe.enters, 2);
  EXPECT_EQ(probe.last, collider);

  torso.transform().setPosition({3.f, 3.f, 0.f});  // wherever the fall took it
  f.torso->RestoreBody();
  rb->setGravityScale(1.f);
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_EQ(torso.transform().parent(), &f.human->transform());
  // The part returns to the offset saved before the drop, not to one worked out from (3, 3).
  EXPECT_TRUE(Near(torso.transform().localPosition(), local, 1e-6f));
  touch();
  EXPECT_EQ(probe.enters, 3);
  EXPECT_EQ(probe.last, collider);

  EXPECT_EQ(torso.layer(), 5);
  EXPECT_EQ(collider->attachedRigidbody(), rb);
  EXPECT_TRUE(collider->simulated());
  EXPECT_FALSE(collider->isTrigger());
}

// Dropped loose, a part leaves the skeleton where it is: at the root of the scene with the
// world pose it had in the figure, not its skeleton offset taken as a world place.
TEST_F(BodyParts, AKillLeavesEveryLoosePartWhereItStood) {
  Fighter f = MakeFighter(ControlArea::Computer, {5.f, 1.f, 0.f});
  // Tilted and away from the origin, the figure has world poses that differ from the skeleton
  // offsets, so mixing up the two would show.
  f.root->transform().setEulerAngles({0.f, 0.f, 30.f});
  Step();
  struct Pose {
    BodyPath* part;
    glm::vec3 at;
    glm::quat turn;
  };
  // Taken before the kill, and no frame runs between it and the checks, so gravity can't account
  // for a difference.
  std::vector<Pose> before;
  for (BodyPath* part : f.human->body)
    before.push_back({part, part->transform().position(), part->transform().rotation()});
  ASSERT_TRUE(f.head->ApplyDamage());
  for (const Pose& p : before) {
    SCOPED_TRACE(p.part->gameObject().name());
    EXPECT_EQ(p.part->transform().parent(), nullptr);
    EXPECT_TRUE(Near(p.part->transform().position(), p.at));
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped; 1 means equal.
    EXPECT_NEAR(std::abs(glm::dot(p.part->transform().rotation(), p.turn)), 1.f, 1e-5f);
  }
}

TEST_F(BodyParts, GoingBackIntoTheSkeletonShedsTheNailedProjectiles) {
  Fighter f = MakeFighter(ControlArea::Computer, {0.f, 0.f, 0.f});
  Step();
  Weapon& a = NailArrow(*f.torso, nullptr);
  Weapon& b = NailArrow(*f.torso, nullptr);
  // NailArrow fills the list but doesn't parent the arrow, so the test does this itself.
  a.transform().SetParent(&f.torso->transform(), true);
  b.transform().SetParent(&f.torso->transform(), true);
  f.torso->DestroyBody();
  f.torso->RestoreBody();
  EXPECT_TRUE(f.torso->nailedWeapons().empty());
  EXPECT_FALSE(a.gameObject().activeSelf());
  EXPECT_FALSE(b.gameObject().activeSelf());
  EXPECT_EQ(a.transform().parent(), &f.torso->transform());  // it keeps the part as parent
}

TEST_F(BodyParts, ALooseOrRestoredPartOfAnInactiveFighterStaysPut) {
  Fighter f = MakeFighter(ControlArea::Computer, {0.f, 0.f, 0.f});
  Step();
  f.root->SetActive(false);
  f.torso->DestroyBody();
  // With the root switched off, DestroyBody leaves the part kinematic and in the skeleton.
  EXPECT_TRUE(f.torso->body()->isKinematic());
  EXPECT_EQ(f.torso->transform().parent(), &f.human->transform());
}

}  // namespace
