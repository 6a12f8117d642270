// A fighter's body part through a match: held kinematic in the skeleton on a rising platform,
// dropped loose (dynamic, at the root) when the fighter dies, and put back (kinematic,
// re-parented, at its place) when it revives. Its collider, layer, tag and contact events
// survive every switch.

#include <algorithm>

#include <box2d/b2_body.h>

#include "PhysicsFixture.h"
#include "engine/physics/CircleCollider.h"

namespace testing_support {
namespace {

using engine::Physics;

constexpr int kBodyLayer = 8, kGhostLayer = 9;
constexpr float kRise = 0.5f;  // the platform's speed, metres per second

class LooseBody : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Physics::setGravity({0.f, -9.81f});
    Physics::IgnoreLayerCollision(kBodyLayer, kGhostLayer);
    platform_ = &Body("platform", Kind::Kinematic, false, {0.f, 0.f}, {3.f, 0.3f});
    skeleton_ = &Make("skeleton");
    skeleton_->transform().SetParent(&platform_->transform());
    skeleton_->transform().setLocalPosition({0.f, 1.f, 0.f});
    part_ = &Body("part", Kind::Kinematic, false, {0.f, 0.f}, {0.4f, 0.4f});
    part_->setTag("Body");
    part_->setLayer(kBodyLayer);
    part_->transform().SetParent(&skeleton_->transform());
    part_->transform().setLocalPosition(kPlace);
    Body("ground", Kind::Static, false, {0.f, -6.f}, {30.f, 0.5f});
    // Triggers switched on where the part is: one it sees, one on a layer it ignores.
    probe_ = &Body("probe", Kind::Kinematic, true, {5.f, 5.f}, {0.2f, 0.2f});
    ghost_ = &Body("ghost", Kind::Kinematic, true, {5.f, 5.f}, {0.2f, 0.2f});
    ghost_->setLayer(kGhostLayer);
    probe_->SetActive(false);
    ghost_->SetActive(false);
    collider_ = &Col(*part_);
  }

  // Frames with the platform rising.
  void Rise(int frames) {
    for (int i = 0; i < frames; ++i) {
      platform_->transform().Translate({0.f, kRise * kFrame, 0.f});
      Step();
    }
  }

  // The part's own journal lines since `from`, in order.
  Journal PartHeard(size_t from) const {
    Journal heard;
    for (size_t i = from; i < journal_.size(); ++i)
      if (journal_[i].rfind("part.", 0) == 0) heard.push_back(journal_[i]);
    return heard;
  }

  // Switches both triggers on at the part and lets a step pass: the part hears the probe
  // only.
  void Probe() {
    const glm::vec3 at = part_->transform().position();
    for (engine::GameObject* t : {probe_, ghost_}) {
      t->SetActive(true);
      t->transform().setPosition(at);
    }
    const size_t from = journal_.size();
    Rise(1);
    EXPECT_EQ(PartHeard(from), Journal{"part.trigger:probe"});
    EXPECT_EQ(std::count(journal_.begin() + static_cast<std::ptrdiff_t>(from), journal_.end(),
                         "probe.trigger:part"),
              1);
    probe_->SetActive(false);
    ghost_->SetActive(false);
  }

  void ExpectIntact() {
    EXPECT_EQ(part_->GetComponent<engine::Collider>(), collider_);
    EXPECT_EQ(collider_->attachedRigidbody(), &Rb(*part_));
    EXPECT_TRUE(collider_->simulated());
    EXPECT_EQ(part_->layer(), kBodyLayer);
    EXPECT_TRUE(part_->CompareTag("Body"));
  }

  void Die() {
    part_->transform().SetParent(nullptr);  // keeps its world pose
    Rb(*part_).setIsKinematic(false);
  }

  void Revive() {
    Rb(*part_).setIsKinematic(true);
    part_->transform().SetParent(&skeleton_->transform());
    part_->transform().setLocalPosition(kPlace);
    part_->transform().setLocalRotation({1.f, 0.f, 0.f, 0.f});
  }

  // Falls until it lies on the ground; answers what the part heard meanwhile.
  Journal FallToTheGround() {
    const size_t from = journal_.size();
    Rise(120);
    EXPECT_NEAR(part_->transform().position().y, -5.75f + 0.2f, 0.1f);
    return PartHeard(from);
  }

  const glm::vec3 kPlace{2.f, 0.2f, 0.f};  // beside the platform, so it falls past it
  engine::GameObject* platform_ = nullptr;
  engine::GameObject* skeleton_ = nullptr;
  engine::GameObject* part_ = nullptr;
  engine::GameObject* probe_ = nullptr;
  engine::GameObject* ghost_ = nullptr;
  engine::Collider* collider_ = nullptr;
};

TEST_F(LooseBody, KeepsItsColliderLayersTagsAndEventsThroughDeathAndRevival) {
  Rise(10);
  Probe();
  ExpectIntact();

  for (int life = 0; life < 2; ++life) {
    SCOPED_TRACE(life);
    const glm::vec3 diedAt = part_->transform().position();
    Die();
    // It leaves with the platform's motion and falls on its own; the platform goes on.
    Rise(1);
    EXPECT_NEAR(Rb(*part_).velocity().y, kRise - 9.81f * kFrame, 0.02f);
    EXPECT_NEAR(part_->transform().position().x, diedAt.x, 1e-4f);
    EXPECT_EQ(FallToTheGround(), Journal{"part.collision:ground"});
    ExpectIntact();
    Probe();  // a dynamic body now: Box2D's own contact

    // Revived: back in its place at once, riding the platform again.
    Revive();
    Rise(1);
    const glm::vec3 place = skeleton_->transform().TransformPoint(kPlace);
    EXPECT_NEAR(Rb(*part_).body()->GetPosition().x, place.x, 1e-4f);
    EXPECT_NEAR(Rb(*part_).body()->GetPosition().y, place.y, 1e-4f);
    EXPECT_NEAR(part_->transform().position().y, place.y, 1e-4f);
    Rise(5);
    EXPECT_NEAR(Rb(*part_).velocity().y, kRise, 1e-3f);
    EXPECT_NEAR(part_->transform().position().y, skeleton_->transform().TransformPoint(kPlace).y,
                1e-4f);
    ExpectIntact();
    Probe();

    // A ball dropped on it strikes it as before.
    auto& ball = Make("ball");
    ball.transform().setPosition(part_->transform().position() + glm::vec3(0.f, 1.f, 0.f));
    ball.AddComponent<engine::Rigidbody>();
    ball.AddComponent<engine::CircleCollider>(0.1f);
    const size_t from = journal_.size();
    Rise(30);
    EXPECT_EQ(PartHeard(from), Journal{"part.collision:ball"});
    engine::Destroy(ball);
    Rise(1);
  }
}

}  // namespace
}  // namespace testing_support

namespace testing_support {
namespace {

TEST_F(PhysicsTest, SwitchingKindUnderARestingBallDoesNotEnterAgain) {
  Physics::setGravity({0.f, -9.81f});
  auto& part = Body("part", Kind::Kinematic, false, {0.f, 0.f}, {2.f, 0.4f});
  auto& ball = Make("ball");
  ball.transform().setPosition({0.f, 0.5f, 0.f});
  ball.AddComponent<engine::Rigidbody>();
  ball.AddComponent<engine::CircleCollider>(0.25f);
  Step(30);
  const Journal once = {"part.collision:ball"};
  ASSERT_EQ(journal_, once);

  Rb(part).setIsKinematic(false);  // both fall, still touching
  Step(5);
  EXPECT_EQ(journal_, once);
  Rb(part).setIsKinematic(true);  // and held again, the ball still on it
  Step(30);
  EXPECT_EQ(journal_, once);
  EXPECT_NEAR(ball.transform().position().y - part.transform().position().y, 0.45f, 0.02f);
}

}  // namespace
}  // namespace testing_support
