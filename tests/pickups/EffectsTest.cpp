// Hit effects that end by themselves: after their duration (the hit effects), or when their
// last particle dies (the catch flash, the homing arrow's burst); and the spinning sprite.

#include <functional>

#include "PickupFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "pickups/Blood.h"
#include "pickups/RotateObject.h"
#include "services/VoPool.h"

using namespace fighters_test;
using namespace pickups_test;

namespace {

class Effects : public PickupWorld {};

// Runs after every component made before it, in each frame's updates.
struct Probe : engine::Component {
  std::function<void()> each;
  void OnUpdate() override {
    if (each) each();
  }
};

TEST_F(Effects, AFlashGoesBackWhenItsLastParticleDiesAndIsFreeInThatFrame) {
  engine::Transform* flash = VoPool::GetPool<engine::Transform>("PEffect");
  ASSERT_NE(flash, nullptr);
  flash->setPosition({2.f, 1.f, 0.f});
  auto* particles = flash->gameObject().GetComponent<engine::ParticleSystem>();
  int frame = 0, offAt = -1;
  engine::Transform* again = nullptr;
  Make("probe").AddComponent<Probe>().each = [&] {
    ++frame;
    if (offAt < 0 && !flash->gameObject().activeSelf()) {
      offAt = frame;
      again = VoPool::GetPool<engine::Transform>("PEffect");
    }
  };
  Step();
  EXPECT_EQ(particles->particleCount(), 20);  // played where it was placed
  Step(20);  // 0.35 s: its play is over, every particle still lives
  EXPECT_FALSE(particles->isPlaying());
  EXPECT_TRUE(flash->gameObject().activeSelf());
  Step(15);  // 0.6 s: each particle lived 0.4 to 0.5 s
  ASSERT_GT(offAt, 21);
  EXPECT_EQ(again, flash);  // lent again in the frame it went back
  // Lent again, it played afresh the next frame.
  EXPECT_TRUE(flash->gameObject().activeSelf());
  EXPECT_TRUE(particles->isPlaying() || particles->particleCount() == 20);
}

TEST_F(Effects, AHitEffectGoesBackAfterItsDurationAndIsFreeAgainAtOnce) {
  Blood* blood = VoPool::GetPool<Blood>("Blood");
  ASSERT_NE(blood, nullptr);
  blood->effect()->main.duration = 1.5f;
  blood->effect()->main.startLifetime = 3.f;  // particles outlive the effect
  blood->Active({1.f, 2.f, 0.f});
  EXPECT_TRUE(Near(blood->transform().position(), {1.f, 2.f, 0.f}));
  EXPECT_TRUE(blood->effect()->isPlaying());
  Step(89);  // 1.483 s
  EXPECT_TRUE(blood->gameObject().activeSelf());
  Step(1);  // 1.5 s
  EXPECT_FALSE(blood->gameObject().activeSelf());
  EXPECT_EQ(VoPool::GetPool<Blood>("Blood"), blood);
}

TEST_F(Effects, ASpinTurnsBySquareOfItsSpeedAboutZOnly) {
  engine::GameObject& go = Make("sprite");
  go.transform().setEulerAngles({30.f, 20.f, 10.f});
  auto& spin = go.AddComponent<RotateObject>();
  EXPECT_FLOAT_EQ(spin.speedRotaion(), 10.f);
  spin.setSpeedRotaion(3.f);
  Step(60);
  const glm::vec3 angles = go.transform().eulerAngles();
  EXPECT_NEAR(angles.x, 0.f, 1e-3f);
  EXPECT_NEAR(angles.y, 0.f, 1e-3f);
  EXPECT_NEAR(angles.z, 10.f + 9.f, 1e-2f);
}

}  // namespace
