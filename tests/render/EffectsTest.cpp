/*
 * Runs particles, trails and a two-bone arm for a number of steps and checks the counts, pixels
 * and joint positions they end with. Buffers are kept small so that their limits are reached, and
 * settings are made before the first step, when the components start to act.
 */
#include <glm/geometric.hpp>

#include "RenderFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/TwoBoneIK.h"

namespace testing_support {
namespace {

using engine::Color;

TEST_F(RenderTest, ParticlesPlayForTheirDurationFromTheStart) {
  engine::GameObject& go = Make("sparks");
  auto& ps = go.AddComponent<engine::ParticleSystem>(16);
  ps.main.playOnAwake = false;
  ps.main.duration = 0.5f;
  ps.main.startLifetime = 0.25f;
  ps.emission.rateOverTime = 600.f;  // more than the buffer holds
  ps.emission.burst = 4;
  Step();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0);

  // The burst comes out inside Play itself, so four particles exist before any step has run.
  ps.Play();
  EXPECT_EQ(ps.particleCount(), 4);
  Step(10);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 16);  // bounded by the fixed buffer
  EXPECT_EQ(ps.maxParticles(), 16);
  // Emission ends with the duration, but particles born near its end still have life left, so the
  // system is alive while no longer playing.
  Step(21);  // past 0.5 s
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_TRUE(ps.IsAlive());
  Step(20);  // every particle has lived out its 0.25 s
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.IsAlive());

  ps.Play();  // again from the start
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_FLOAT_EQ(ps.time(), 0.f);
  ps.Stop();
  Step();
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(RenderTest, ParticlesAreDrawn) {
  engine::GameObject& go = Make("sparks");
  auto& ps = go.AddComponent<engine::ParticleSystem>(8);
  // Without speed the single particle stays at the origin, which is the centre pixel. Nothing
  // calls Play here: the system starts by itself.
  ps.main.startSpeed = 0.f;
  ps.main.startSize = 1.f;
  ps.main.startColor = Color::Red();
  ps.emission.burst = 1;
  ps.emission.rateOverTime = 0.f;
  EXPECT_EQ(PixelAfterFrame(80, 45), kRed);
}

TEST_F(RenderTest, TrailEmitsOnlyWhileSwitchedOn) {
  engine::GameObject& go = Make("arrow");
  auto& trail = go.AddComponent<engine::TrailRenderer>(8);
  trail.time = 10.f;
  trail.minVertexDistance = 0.5f;
  // Each move of 1 unit exceeds the minimum distance of 0.5, and 10 s outlasts the loop, so only
  // the buffer size limits the count.
  for (int i = 0; i < 20; ++i) {
    go.transform().setPosition({static_cast<float>(i), 0.f, 0.f});
    Step();
  }
  EXPECT_EQ(trail.positionCount(), 8);  // the fixed buffer keeps the newest
  // Emitting goes off before the clear, so the five moves that follow can add no points.
  trail.emitting = false;
  trail.Clear();
  for (int i = 0; i < 5; ++i) {
    go.transform().setPosition({static_cast<float>(-i), 0.f, 0.f});
    Step();
  }
  EXPECT_EQ(trail.positionCount(), 0);
}

TEST_F(RenderTest, TwoBoneIkReachesTheTargetOrPointsAtIt) {
  engine::GameObject& shoulder = Make("shoulder");
  engine::GameObject& elbow = Make("elbow");
  engine::GameObject& hand = Make("hand");
  engine::GameObject& goal = Make("goal");
  elbow.transform().SetParent(&shoulder.transform(), false);
  hand.transform().SetParent(&elbow.transform(), false);
  elbow.transform().setLocalPosition({1.f, 0.f, 0.f});
  hand.transform().setLocalPosition({1.f, 0.f, 0.f});
  auto& ik = shoulder.AddComponent<engine::TwoBoneIK>();
  ik.upper = &shoulder.transform();
  ik.lower = &elbow.transform();
  ik.end = &hand.transform();
  ik.target = &goal.transform();

  // Both bones are 1 long, so the reach is 2; these targets lie about 1.41, 1.5 and 1.3 away.
  const glm::vec3 reachable[] = {{1.f, 1.f, 0.f}, {0.f, 1.5f, 0.f}, {-1.2f, -0.5f, 0.f}};
  for (const glm::vec3& t : reachable) {
    goal.transform().setPosition(t);
    ASSERT_TRUE(ik.Solve());
    EXPECT_LT(glm::distance(hand.transform().position(), t), 1e-3f);
    // The solver may only turn the bones: an elbow no longer 1 from the shoulder would mean it had
    // stretched one.
    EXPECT_NEAR(glm::distance(elbow.transform().position(), shoulder.transform().position()), 1.f,
                1e-4f);
  }
  // The target is 5 away, so the straight arm ends at y 2. Step rather than Solve shows that the
  // component also solves as part of a frame.
  goal.transform().setPosition({0.f, 5.f, 0.f});  // out of reach: straight toward it
  Step();
  EXPECT_LT(glm::distance(hand.transform().position(), glm::vec3(0.f, 2.f, 0.f)), 1e-2f);
  ik.target = nullptr;
  EXPECT_FALSE(ik.Solve());
}

}  // namespace
}  // namespace testing_support
