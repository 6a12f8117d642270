// The pose hash: it follows every active body's pose to the last bit, and only that; the
// order bodies were switched on in (which pools reshuffle) does not change it.

#include <cmath>

#include <box2d/b2_body.h>

#include "PhysicsFixture.h"

namespace testing_support {
namespace {

class PoseHash : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    a_ = &Body("a", Kind::Dynamic, false, {0.f, 0.f});
    b_ = &Body("b", Kind::Dynamic, false, {3.f, 1.f});
    c_ = &Body("c", Kind::Kinematic, false, {-3.f, 2.f});
    Step();
  }
  std::uint64_t Hash() { return physics().PoseHash(); }

  engine::GameObject *a_ = nullptr, *b_ = nullptr, *c_ = nullptr;
};

TEST_F(PoseHash, FollowsEveryActiveBodysPoseToTheLastBit) {
  const std::uint64_t start = Hash();
  EXPECT_NE(start, engine::PhysicsWorld::kNoBodiesHash);
  EXPECT_EQ(Hash(), start) << "asking changes nothing";

  b2Body* body = Rb(*b_).body();
  const b2Vec2 p = body->GetPosition();
  body->SetTransform({std::nextafter(p.x, 10.f), p.y}, body->GetAngle());
  EXPECT_NE(Hash(), start) << "one bit of one position";
  body->SetTransform(p, std::nextafter(body->GetAngle(), 1.f));
  EXPECT_NE(Hash(), start) << "one bit of one angle";
  body->SetTransform(p, 0.f);
  EXPECT_EQ(Hash(), start);

  // A body switched off is out of play, and out of the hash.
  c_->SetActive(false);
  Step();
  EXPECT_NE(Hash(), start);
}

TEST_F(PoseHash, DoesNotDependOnTheOrderBodiesWereSwitchedOnIn) {
  const std::uint64_t start = Hash();
  // Off and on again: a is now the last body switched on, as a pooled copy would be.
  a_->SetActive(false);
  Step();
  a_->SetActive(true);
  Rb(*a_).body()->SetTransform({0.f, 0.f}, 0.f);
  EXPECT_EQ(Hash(), start);
}

}  // namespace
}  // namespace testing_support
