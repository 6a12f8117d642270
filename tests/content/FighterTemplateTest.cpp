// The authored fighter: every body part can be hit, the launchers carry the slots the bow's
// cap allows, and the arms follow the launcher's aim target.

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "TestWorld.h"
#include "content/Content.h"
#include "content/Layers.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "fighters/BodyPath.h"
#include "fighters/Drawer.h"
#include "fighters/Human.h"
#include "fighters/IKRecovery.h"
#include "fighters/Shield.h"
#include "match/GameConfig.h"
#include "weapons/LauncherKinds.h"
#include "weapons/Weapon.h"

using namespace testing_support;

namespace {

// Checks the authored fighter templates against the game's configuration and against what the
// fighter does when he is hit, killed, revived or told to aim. Each test gets a fresh platform
// built from the template named by its parameter, and reaches everything through the Human found
// inside it. Some tests only read references, such as slots, markers and colliders. The others
// switch the platform's root on and then call the fighter's parts directly, mostly stepping the
// world to see the outcome. The content has to be registered before a template can be built by
// name, so setup does both in that order.
class FighterTemplate : public TestWorld, public ::testing::WithParamInterface<const char*> {
 protected:
  // A fatal assertion here makes the test framework skip the test body, so the tests use human_
  // without checking it again.
  void SetUp() override {
    TestWorld::SetUp();
    content::RegisterAll();
    engine::GameObject* platform = engine::Instantiate(GetParam());
    ASSERT_NE(platform, nullptr);
    human_ = platform->GetComponentInChildren<Human>(true);
    ASSERT_NE(human_, nullptr);
  }
  const GameConfig& config() const { return *GameConfig::instance(); }
  // Entries may be null if the template leaves a launcher unset, so the caller asserts each one
  // before using it.
  std::vector<Equipment*> Launchers() const {
    return {human_->bow, human_->tenisGloves, human_->explosionBottles};
  }
  // Walks up the parents and counts a transform as below itself. A null on either side gives
  // false, so a missing transform fails the expectation instead of passing.
  static bool IsBelow(const engine::Transform* t, const engine::Transform* ancestor) {
    for (; t; t = t->parent())
      if (t == ancestor) return true;
    return false;
  }

  Human* human_ = nullptr;
};

TEST_P(FighterTemplate, EveryBodyPartCanBeHitAndTheHeadKillsAtOnce) {
  std::vector<BodyPath*> found;
  // The components are gathered from the hierarchy independently of the authored list, so a part
  // added to the figure but not to human_->body makes the two sizes differ.
  human_->gameObject().GetComponentsInChildren(found, true);
  ASSERT_EQ(found.size(), human_->body.size()) << "a part missing from the body list";
  ASSERT_GE(found.size(), 10u);  // head, torso, two arms and two legs of two bones each

  int heads = 0;
  std::set<const engine::SpriteRenderer*> shown(human_->renderPaths.begin(),
                                                human_->renderPaths.end());
  for (BodyPath* part : human_->body) {
    const engine::GameObject& go = part->gameObject();
    SCOPED_TRACE(go.name());
    EXPECT_EQ(go.tag(), config().tag.bodyTag);
    auto* collider = go.GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->isTrigger());  // obstacles and balls touch it as a solid
    auto* body = go.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    // Damage must lie above zero and no higher than headDamage. The count below then ties the top
    // value to one part, named Head, so raising a limb to headDamage fails twice: by its name and
    // by the count.
    EXPECT_GT(part->dameTake, 0);
    EXPECT_LE(part->dameTake, BodyPath::headDamage);
    EXPECT_GT(part->hitOffset(), 0.f);
    EXPECT_TRUE(shown.contains(go.GetComponent<engine::SpriteRenderer>()))
        << "its sprite does not take the side's look";
    if (part->dameTake == BodyPath::headDamage) {
      ++heads;
      EXPECT_EQ(go.name(), "Head");
    }
  }
  EXPECT_EQ(heads, 1);
}

TEST_P(FighterTemplate, EveryLauncherHoldsAsManySlotsAsTheBowsCapAndItsOwnMarkers) {
  const size_t cap = static_cast<size_t>(config().bow.maxArrow);
  // With a cap of one, the check for repeated slots below could never fail.
  ASSERT_GT(cap, 1u);
  const engine::Transform* controller = human_->controller();
  ASSERT_NE(controller, nullptr);
  std::set<const engine::Transform*> markers;
  for (Equipment* launcher : Launchers()) {
    ASSERT_NE(launcher, nullptr);
    SCOPED_TRACE(launcher->gameObject().name());
    EXPECT_EQ(launcher->weaponHolder, human_);
    EXPECT_EQ(launcher->equipableSlots.size(), cap);
    // The set drops repeats: with a cap of 3 and one transform listed twice, the list still has 3
    // entries but the set has 2.
    std::set<engine::Transform*> slots(launcher->equipableSlots.begin(),
                                       launcher->equipableSlots.end());
    EXPECT_EQ(slots.size(), cap);
    for (engine::Transform* slot : launcher->equipableSlots)
      EXPECT_TRUE(IsBelow(slot, &launcher->transform()));  // switched with the launcher
    for (const engine::Transform* marker :
         {launcher->ikDirection, launcher->ikPower, launcher->ikMin}) {
      ASSERT_NE(marker, nullptr);
      EXPECT_TRUE(IsBelow(marker, controller));  // turned with the aim pivot by flip
    }
    // Insertion reports false if an earlier launcher already uses the same marker. The set ends
    // with two markers for each of the three launchers, six in all; ikMin is left out, so the
    // recovery list compared at the end must not hold it either.
    EXPECT_TRUE(markers.insert(launcher->ikDirection).second);
    EXPECT_TRUE(markers.insert(launcher->ikPower).second);
    // Switching it on turns off exactly the other launchers' markers.
    std::set<engine::Transform*> chain(launcher->iksChain.begin(), launcher->iksChain.end());
    // Six markers less this launcher's own two leave four. A set is counted, so a repeated entry
    // cannot make up for a missing one.
    EXPECT_EQ(chain.size(), 4u);
    EXPECT_FALSE(chain.contains(launcher->ikDirection));
    EXPECT_FALSE(chain.contains(launcher->ikPower));
  }
  // The strings start at the bow's tips and share the draw target's frame.
  auto* bow = dynamic_cast<Bow*>(human_->bow);
  ASSERT_NE(bow, nullptr);
  ASSERT_NE(bow->up, nullptr);
  ASSERT_NE(bow->down, nullptr);
  EXPECT_EQ(bow->up->transform().parent(), bow->ikPower->parent());
  EXPECT_EQ(bow->down->transform().parent(), bow->ikPower->parent());
  EXPECT_GT(bow->up->transform().position().y, bow->down->transform().position().y);
  // The pose recovery brings every marker back.
  ASSERT_NE(human_->ikRecovery, nullptr);
  std::set<const engine::Transform*> recovered(human_->ikRecovery->iks.begin(),
                                               human_->ikRecovery->iks.end());
  EXPECT_EQ(recovered, markers);
}

TEST_P(FighterTemplate, BarShieldIceAnimationAndPointsAreInPlace) {
  ASSERT_NE(human_->healthBar(), nullptr);
  // The fallback of -1 differs from a full bar's 1, so a material without the fill property fails
  // here instead of reading as full.
  EXPECT_FLOAT_EQ(human_->healthBar()->material().GetFloat(config().player.fillProperties, -1.f),
                  1.f);
  ASSERT_NE(human_->shield, nullptr);
  EXPECT_EQ(human_->shield->human, human_);
  EXPECT_FALSE(human_->shield->gameObject().activeSelf());
  auto* shieldCollider = human_->shield->gameObject().GetComponent<engine::Collider>();
  ASSERT_NE(shieldCollider, nullptr);
  EXPECT_TRUE(shieldCollider->isTrigger());
  EXPECT_NE(human_->shield->gameObject().GetComponent<engine::SpriteRenderer>(), nullptr);
  ASSERT_NE(human_->iceDebuffSprite, nullptr);
  EXPECT_FALSE(human_->iceDebuffSprite->gameObject().activeSelf());

  auto* animator = human_->gameObject().GetComponentInChildren<engine::Animator>(true);
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->controller(), nullptr);
  const auto& c = *animator->controller();
  // The index must be known to be non-negative before the cast to size_t below, where -1 would
  // become a huge index.
  ASSERT_GE(c.FindParameter(Human::dragClip), 0);
  EXPECT_EQ(c.parameters[static_cast<size_t>(c.FindParameter(Human::dragClip))].type,
            engine::AnimatorParameterType::Bool);
  ASSERT_GE(c.FindParameter(Human::hitClip), 0);
  EXPECT_EQ(c.parameters[static_cast<size_t>(c.FindParameter(Human::hitClip))].type,
            engine::AnimatorParameterType::Trigger);

  for (engine::Transform* root : {human_->upper, human_->lower}) {
    ASSERT_NE(root, nullptr);
    EXPECT_GE(root->childCount(), 2u);
  }
  for (engine::Transform* anchor :
       {human_->pickUp, human_->superArrowPosition, human_->physicBody}) {
    ASSERT_NE(anchor, nullptr);
    EXPECT_TRUE(IsBelow(anchor, &human_->transform()));
  }
}

TEST_P(FighterTemplate, AHitFlinchesTheFigureAndItComesBack) {
  auto* animator = human_->gameObject().GetComponentInChildren<engine::Animator>(true);
  ASSERT_NE(animator, nullptr);
  human_->gameObject().transform().root().gameObject().SetActive(true);
  Step();
  // Taken before the trigger is set, as the pose the figure has to return to.
  const glm::quat rest = animator->transform().localRotation();
  animator->SetTrigger(Human::hitClip);
  Step(4);
  EXPECT_EQ(animator->currentState(), "Hurt");
  EXPECT_GT(std::abs(animator->transform().localEulerAngles().z), 1.f);
  Step(60);
  EXPECT_EQ(animator->currentState(), "Idle");
  // The dot product of two unit quaternions is the cosine of half the angle between them, so a
  // tolerance of 1e-5 allows about half a degree.
  EXPECT_NEAR(glm::dot(animator->transform().localRotation(), rest), 1.f, 1e-5f);
}

// At a death every part drops loose: the launcher falls with the forearm that holds it, and a
// killing shot's push knocks a part away at a few units a second, well under the physics' speed
// limit (two units a step, which a part of the wrong weight reaches at once).
TEST_P(FighterTemplate, ADeadFightersPartsFallWithHisLauncherAndAShotKnocksThemAway) {
  engine::Physics::IgnoreLayerCollision(content::kBodyLayer, content::kBodyLayer);  // as a match
  engine::GameObject& platform = human_->transform().root().gameObject();
  platform.SetActive(true);
  Step();
  engine::GameObject* arrow = engine::Instantiate("Arrow");
  ASSERT_NE(arrow, nullptr);
  // The arrow is built only to read the authored force, then switched off so that it takes no part
  // in the steps that follow.
  const float fullShot = arrow->GetComponent<Weapon>()->force;
  arrow->SetActive(false);
  engine::Transform* forearm =
      human_->controller()->Find("Front shoulder/Front elbow/Front forearm");
  ASSERT_NE(forearm, nullptr);
  ASSERT_TRUE(IsBelow(&human_->bow->transform(), forearm));
  const float bowHeight = human_->bow->transform().position().y;

  // All parts are let loose before the first push, so each one is measured on a figure that is
  // already falling apart.
  for (BodyPath* part : human_->body) part->DestroyBody();
  for (BodyPath* part : human_->body) {
    SCOPED_TRACE(part->gameObject().name());
    engine::Rigidbody* body = part->body();
    ASSERT_NE(body, nullptr);
    ASSERT_FALSE(body->isKinematic());
    // Parts go on falling while the earlier ones are tested, one step for each. Clearing the
    // velocity first keeps that fall out of the measured speed.
    body->setVelocity(glm::vec3(0.f));
    // The push of a killing hit (Weapon::ApplyDamage): the arrow's velocity x defaultForce.
    part->ApplyForce(part->transform().position(), {fullShot, 0.f, 0.f},
                     config().game.defaultForce);
    Step();
    const float speed = glm::length(body->velocity());
    EXPECT_GT(speed, 0.5f);
    EXPECT_LT(speed, 15.f);
    body->setVelocity(glm::vec3(0.f));
  }
  Step(30);
  EXPECT_TRUE(IsBelow(&human_->bow->transform(), forearm));
  // The height was read before the parts came loose, and IsBelow has just shown that the launcher
  // is still attached to the forearm, so this drop is the forearm's own fall.
  EXPECT_LT(human_->bow->transform().position().y, bowHeight - 0.3f)
      << "the launcher stays in the air where the hand was";
}

TEST_P(FighterTemplate, TheWholeHealthBarHidesAtDeathAndShowsAgainOnRevive) {
  human_->transform().root().gameObject().SetActive(true);
  Step();
  ASSERT_NE(human_->healthBar(), nullptr);
  // The sprites are collected once, before the death, so the same ones are checked after both
  // calls. No frame runs in between: Death and Revive must switch them within the call itself.
  std::vector<engine::SpriteRenderer*> bar;
  human_->healthBar()->gameObject().GetComponentsInChildren(bar, true);
  ASSERT_GE(bar.size(), 2u);  // the fill and its back
  human_->Death(false);
  for (engine::SpriteRenderer* sprite : bar) EXPECT_FALSE(sprite->enabled()) << sprite->name();
  human_->Revive();
  for (engine::SpriteRenderer* sprite : bar) EXPECT_TRUE(sprite->enabled()) << sprite->name();
}

// Where the arm points: the aim target placed ahead and above, or behind and below, of the
// pivot after a flip; the loaded projectiles leave along their slots.
TEST_P(FighterTemplate, TheAimIndicatorIsFoundHiddenAndShowsADrag) {
  engine::GameObject& platform = human_->transform().root().gameObject();
  platform.SetActive(true);
  auto* drawer = dynamic_cast<Drawer*>(human_->drawer());
  ASSERT_NE(drawer, nullptr) << "the fighter finds no aim indicator among its children";
  ASSERT_NE(drawer->line, nullptr);
  ASSERT_NE(drawer->init, nullptr);
  ASSERT_NE(drawer->current, nullptr);
  EXPECT_EQ(drawer->player, human_);
  // All three pieces must be off: the line through its component, the two end sprites through
  // their objects. One left on counts as visible.
  auto hidden = [&] {
    return !drawer->line->enabled() && !drawer->init->gameObject().activeSelf() &&
           !drawer->current->gameObject().activeSelf();
  };
  EXPECT_TRUE(hidden());
  const engine::Color& valid = drawer->validColor;
  const engine::Color& error = drawer->errorColor;
  // Alpha is not compared, so two colours that differ only in transparency fail.
  EXPECT_TRUE(valid.r != error.r || valid.g != error.g || valid.b != error.b);
  drawer->BeginDrag({1.f, 1.f, 0.f});
  EXPECT_TRUE(drawer->line->enabled());
  EXPECT_TRUE(drawer->init->gameObject().activeInHierarchy());
  EXPECT_TRUE(drawer->current->gameObject().activeInHierarchy());
  EXPECT_GE(
      drawer->init->sortingOrder(),
      human_->body.front()->gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder());
  // Press and release are the same point, so the indicator must hide even after a drag of no
  // length.
  drawer->Release({1.f, 1.f, 0.f}, {1.f, 1.f, 0.f});
  EXPECT_TRUE(hidden());
}

// In the cases below, flip is set exactly when the offset's x is negative, so the fighter always
// faces his target.
struct AimCase {
  const char* name;
  bool flip;
  glm::vec3 offset;  // aim target from the pivot, world units
};

// A suite of its own lets the aim test share the setup yet run on a different list of templates.
class FighterAim : public FighterTemplate {};

TEST_P(FighterAim, TheBowArmAndItsSlotsFollowTheAimTarget) {
  // The cases run in turn on one fighter, so each starts from the pose the last one left,
  // including the turn from right to left.
  for (const AimCase& c :
       {AimCase{"level right", false, {3.f, 0.f, 0.f}}, AimCase{"up right", false, {2.f, 2.f, 0.f}},
        AimCase{"up left", true, {-2.f, 1.5f, 0.f}},
        AimCase{"level left", true, {-3.f, 0.2f, 0.f}}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject& platform = human_->transform().root().gameObject();
    platform.SetActive(true);
    human_->setFlip(c.flip);
    Step();
    Equipment* bow = human_->bow;
    ASSERT_TRUE(bow->ikDirection->gameObject().activeInHierarchy());
    // Read after the flip has had its frame, since flipping turns the pivot. The target is then
    // placed in world space and given another frame for the arm to follow.
    const glm::vec3 pivot = human_->controller()->position();
    bow->ikDirection->setPosition(pivot + c.offset);
    Step();
    const glm::vec2 want = glm::normalize(glm::vec2(c.offset));
    const glm::vec2 hand = glm::vec2(bow->transform().position() - pivot);
    // Only direction is compared: an offset of (2, 2) wants (0.707, 0.707), and a dot product
    // above 0.99 keeps the hand within about 8 degrees of it.
    EXPECT_GT(glm::dot(glm::normalize(hand), want), 0.99f) << "the bow arm does not reach out";
    for (engine::Transform* slot : bow->equipableSlots) {
      // A slot's right axis is its line of flight, so after a flip it must point left in world
      // space.
      const glm::vec2 along = glm::normalize(glm::vec2(slot->right()));
      EXPECT_GT(glm::dot(along, want), std::cos(glm::radians(15.f)));
    }
    // The draw hand holds the string: it reaches the draw target.
    engine::Transform* drawHand = human_->controller()->Find("Back shoulder/Back elbow/Back hand");
    ASSERT_NE(drawHand, nullptr);
    // Depth is dropped on both sides, so the hand may lie in front of or behind the target.
    EXPECT_LT(glm::distance(glm::vec2(drawHand->position()), glm::vec2(bow->ikPower->position())),
              0.01f);
  }
}

// Each value is the template name SetUp builds, so every test of this suite runs once for each
// platform.
INSTANTIATE_TEST_SUITE_P(Platforms, FighterTemplate,
                         ::testing::Values("HumanGroup", "ComputerGroup"));
INSTANTIATE_TEST_SUITE_P(Platforms, FighterAim, ::testing::Values("HumanGroup"));

}  // namespace
