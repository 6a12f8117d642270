// One fixed physics step of a busy match: six fighters of ten kinematic body parts on moving
// platforms, 60 arrows in flight and 58 nailed into body parts, two obstacles bouncing between
// walls, twelve power-ups falling by their transforms; about 200 bodies.
//
// The same world is stepped through the binding (PhysicsWorld::FixedStep: pose sync, Box2D,
// the sensor pass, event delivery) and as a bare b2World of identical bodies, built from the
// binding's after its first step and stepped in lockstep with it, so both simulate the same
// match. The bare world's hand-written pose sync is timed apart from its step: kinematic bodies
// driven by the velocity that takes them to their new pose in the step (placed with
// SetTransform when they jump, as the binding does), static ones and relaunched arrows moved
// with SetTransform.
//
// Counters: microseconds per step of the binding, the bare step and the bare sync; the
// binding's overhead over the bare b2World::Step alone and over the bare step plus its sync;
// heap allocations per binding step; drift_m, how far the two worlds' bodies drifted apart.

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <glm/gtc/quaternion.hpp>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::GameObject;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 1.f / 60.f;
constexpr int kFighters = 6, kParts = 10, kFlying = 60, kNailed = 58, kPowerUps = 12;

class HitCounter final : public engine::Component {
 public:
  int hits = 0;

 protected:
  void OnTriggerEnter(engine::Collider&) override { ++hits; }
  void OnCollisionEnter(engine::Collider&) override { ++hits; }
};

// Volleys from both sides, spread in height and speed as real shots are.
glm::vec3 LaunchPoint(int i) {
  return {i % 2 ? 9.f : -9.f, -3.f + 0.17f * static_cast<float>(i % 37), 0.f};
}
glm::vec3 LaunchVelocity(int i) {
  return {(i % 2 ? -1.f : 1.f) * (9.f + 0.23f * static_cast<float>(i % 29)),
          3.f + 0.19f * static_cast<float>(i % 23), 0.f};
}

struct Match {
  engine::World world;
  engine::PhysicsWorld* physics = nullptr;
  std::vector<GameObject*> platforms, fighters, arrows, powerUps;
  int step = 0;

  Match() {
    physics = &world.Get<engine::PhysicsWorld>();
    for (float y : {-8.f, 8.f}) {  // the obstacles bounce between these
      auto& wall = GameObject::Create("wall");
      wall.transform().setPosition({0.f, y, 0.f});
      wall.AddComponent<engine::BoxCollider>(glm::vec2(40.f, 0.5f));
    }
    int nailed = 0;
    for (int f = 0; f < kFighters; ++f) {
      auto& platform = GameObject::Create("platform");
      platform.AddComponent<engine::BoxCollider>(glm::vec2(2.f, 0.3f));
      auto& fighter = GameObject::Create("fighter");
      fighter.transform().SetParent(&platform.transform());
      fighter.transform().setLocalPosition({0.f, 0.2f, 0.f});
      for (int p = 0; p < kParts; ++p) {
        auto& part = GameObject::Create("part");
        part.transform().SetParent(&fighter.transform());
        part.transform().setLocalPosition({0.3f * static_cast<float>(p % 2) - 0.15f,
                                           0.3f + 0.25f * static_cast<float>(p / 2), 0.f});
        part.AddComponent<engine::Rigidbody>().setIsKinematic(true);
        part.AddComponent<engine::CapsuleCollider>(glm::vec2(0.2f, 0.3f));
        part.AddComponent<HitCounter>();
        if (nailed < kNailed) {
          auto& arrow = GameObject::Create("nailed");
          arrow.transform().SetParent(&part.transform());
          arrow.transform().setLocalPosition({0.2f, 0.f, 0.f});
          arrow.AddComponent<engine::Rigidbody>().setIsKinematic(true);
          arrow
              .AddComponent<engine::CapsuleCollider>(glm::vec2(0.8f, 0.06f),
                                                     engine::CapsuleDirection::Horizontal)
              .setIsTrigger(true);
          ++nailed;
        }
      }
      platforms.push_back(&platform);
      fighters.push_back(&fighter);
    }
    for (int i = 0; i < kFlying; ++i) {
      auto& arrow = GameObject::Create("arrow");
      // Each arrow at its own point of the flight, so they do not travel as one wave.
      arrow.transform().setPosition(LaunchPoint(i) +
                                    LaunchVelocity(i) * (0.025f * static_cast<float>(i)));
      auto& rb = arrow.AddComponent<engine::Rigidbody>();
      arrow
          .AddComponent<engine::CapsuleCollider>(glm::vec2(0.8f, 0.06f),
                                                 engine::CapsuleDirection::Horizontal)
          .setIsTrigger(true);
      arrow.AddComponent<HitCounter>();
      rb.setVelocity(LaunchVelocity(i));
      arrows.push_back(&arrow);
    }
    for (int i = 0; i < 2; ++i) {
      auto& obstacle = GameObject::Create("obstacle");
      obstacle.transform().setPosition({i ? 2.f : -2.f, 0.f, 0.f});
      auto& rb = obstacle.AddComponent<engine::Rigidbody>();
      rb.setUseGravity(false);
      auto& box = obstacle.AddComponent<engine::BoxCollider>(glm::vec2(1.f, 1.f));
      box.setBounciness(1.f);
      box.setFriction(0.f);
      rb.setVelocity({0.f, i ? 3.f : -3.f, 0.f});
    }
    for (int i = 0; i < kPowerUps; ++i) {
      auto& powerUp = GameObject::Create("powerUp");
      powerUp.transform().setPosition(
          {-5.5f + static_cast<float>(i), 7.f - 1.2f * static_cast<float>(i), 0.f});
      powerUp.AddComponent<engine::Rigidbody>().setIsKinematic(true);
      powerUp.AddComponent<engine::CircleCollider>(0.3f).setIsTrigger(true);
      powerUp.AddComponent<HitCounter>();
      powerUps.push_back(&powerUp);
    }
  }

  // What the game's components do between steps, through transforms and rigid bodies.
  void Play() {
    ++step;
    const float t = static_cast<float>(step) * kDt;
    for (int f = 0; f < kFighters; ++f) {
      float x = (f % 2 ? 6.f : -6.f) + (f % 2 ? 1.f : -1.f) * static_cast<float>(f / 2);
      platforms[static_cast<size_t>(f)]->transform().setPosition(
          {x, -2.f + 2.f * std::sin(t + static_cast<float>(f)), 0.f});
      fighters[static_cast<size_t>(f)]->transform().setLocalEulerAngles(
          {0.f, 0.f, 10.f * std::sin(3.f * t)});
    }
    for (size_t i = 0; i < arrows.size(); ++i) {
      engine::Transform& tr = arrows[i]->transform();
      auto* rb = arrows[i]->GetComponent<engine::Rigidbody>();
      glm::vec3 p = tr.position();
      if (p.y < -10.f || std::abs(p.x) > 20.f) {
        tr.setPosition(LaunchPoint(static_cast<int>(i)));
        rb->setVelocity(LaunchVelocity(static_cast<int>(i)));
      }
      glm::vec3 v = rb->velocity();
      tr.setRotation(glm::angleAxis(std::atan2(v.y, v.x), glm::vec3(0.f, 0.f, 1.f)));
    }
    for (GameObject* p : powerUps) {
      engine::Transform& tr = p->transform();
      tr.Translate({0.f, -1.f * kDt, 0.f}, engine::Space::World);
      if (tr.position().y < -7.f) tr.Translate({0.f, 14.f, 0.f}, engine::Space::World);
    }
  }
};

// A bare Box2D world made of the same bodies and fixtures as the binding's, in the same order,
// stepped in lockstep with it: the same simulation, driven by hand.
struct Bare {
  struct Target {
    b2Body* body;
    b2Vec2 p;
    float angle;
    bool drive;  // kinematic: by velocity over the step
  };

  b2World world{b2Vec2(0.f, -9.81f)};
  std::vector<std::pair<b2Body*, b2Body*>> bodies;  // (binding body, bare body)
  std::vector<std::pair<b2Body*, b2Body*>> moved;   // non-dynamic
  std::vector<b2Body*> arrows;                      // in the order of Match::arrows
  std::vector<Target> targets;

  explicit Bare(b2World& source) {
    // Box2D lists bodies and fixtures newest first; copy them in creation order.
    std::vector<b2Body*> list;
    for (b2Body* b = source.GetBodyList(); b; b = b->GetNext())
      if (b->GetFixtureList()) list.push_back(b);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      b2Body* b = *it;
      b2BodyDef def;
      def.type = b->GetType();
      def.position = b->GetPosition();
      def.angle = b->GetAngle();
      def.linearVelocity = b->GetLinearVelocity();
      def.angularVelocity = b->GetAngularVelocity();
      def.linearDamping = b->GetLinearDamping();
      def.angularDamping = b->GetAngularDamping();
      def.allowSleep = b->IsSleepingAllowed();
      def.awake = b->IsAwake();
      def.fixedRotation = b->IsFixedRotation();
      def.bullet = b->IsBullet();
      def.enabled = b->IsEnabled();
      def.gravityScale = b->GetGravityScale();
      b2Body* copy = world.CreateBody(&def);
      std::vector<b2Fixture*> fixtures;
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
      bool sensor = false;
      for (auto f = fixtures.rbegin(); f != fixtures.rend(); ++f) {
        b2FixtureDef fd;
        fd.shape = (*f)->GetShape();
        fd.density = (*f)->GetDensity();
        fd.friction = (*f)->GetFriction();
        fd.restitution = (*f)->GetRestitution();
        fd.restitutionThreshold = (*f)->GetRestitutionThreshold();
        fd.isSensor = (*f)->IsSensor();
        // The filter stays Box2D's default: every layer of this match collides with every other.
        sensor = sensor || fd.isSensor;
        copy->CreateFixture(&fd);
      }
      bodies.emplace_back(b, copy);
      if (b->GetType() != b2_dynamicBody)
        moved.emplace_back(b, copy);
      else if (sensor)
        arrows.push_back(copy);
    }
    targets.reserve(bodies.size());
  }

  // What the game decides before a step, as Match::Play does for the binding (not timed):
  // the non-dynamic bodies go where the binding just put them (a kinematic one that stands
  // still is stopped); arrows are relaunched and turned along their flight.
  void Plan() {
    targets.clear();
    for (auto& [from, to] : moved) {
      const b2Transform& a = from->GetTransform();
      const b2Transform& b = to->GetTransform();
      const bool drive = to->GetType() == b2_kinematicBody;
      if (a.p.x != b.p.x || a.p.y != b.p.y || a.q.s != b.q.s || a.q.c != b.q.c ||
          (drive && (to->GetLinearVelocity() != b2Vec2_zero || to->GetAngularVelocity() != 0.f)))
        targets.push_back({to, a.p, from->GetAngle(), drive});
    }
    for (size_t i = 0; i < arrows.size(); ++i) {
      b2Body* arrow = arrows[i];
      b2Vec2 p = arrow->GetPosition();
      if (p.y < -10.f || std::abs(p.x) > 20.f) {
        glm::vec3 at = LaunchPoint(static_cast<int>(i)), v = LaunchVelocity(static_cast<int>(i));
        p.Set(at.x, at.y);
        arrow->SetLinearVelocity({v.x, v.y});
      }
      b2Vec2 v = arrow->GetLinearVelocity();
      targets.push_back({arrow, p, std::atan2(v.y, v.x), false});
    }
  }

  // The hand-written pose sync (timed): a kinematic body gets the velocity that brings it
  // there in the step, the shorter way round, or jumps when that is further than the binding
  // drives; anything else goes there and wakes, so what it moved into notices.
  void Push() {
    constexpr float kTwoPi = 2.f * b2_pi;
    for (const Target& t : targets) {
      if (t.drive) {
        const b2Vec2 move = t.p - t.body->GetPosition();
        const float turn = std::remainder(t.angle - t.body->GetAngle(), kTwoPi);
        if (move.LengthSquared() <=
                engine::Rigidbody::kPlaceDistance * engine::Rigidbody::kPlaceDistance &&
            std::abs(turn) <= engine::Rigidbody::kPlaceAngle) {
          t.body->SetLinearVelocity((1.f / kDt) * move);
          t.body->SetAngularVelocity(turn / kDt);
          t.body->SetAwake(true);
          continue;
        }
        t.body->SetLinearVelocity(b2Vec2_zero);
        t.body->SetAngularVelocity(0.f);
      }
      t.body->SetTransform(t.p, t.angle);
      t.body->SetAwake(true);
    }
  }

  // The largest distance between a body of the binding and its copy: both run the same
  // simulation, so this stays small.
  float Drift() const {
    float most = 0.f;
    for (auto& [from, to] : bodies)
      most = std::max(most, (from->GetPosition() - to->GetPosition()).Length());
    return most;
  }
};

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

void BM_PhysicsStepSideBySide(benchmark::State& state) {
  Match match;
  match.Play();
  match.physics->FixedStep(kDt);
  Bare bare(match.physics->box2d());
  auto stepBoth = [&] {
    match.Play();
    testing_support::AllocationCounter counter;
    auto t0 = Clock::now();
    match.physics->FixedStep(kDt);
    auto t1 = Clock::now();
    std::size_t allocations = counter.count();
    bare.Plan();
    auto t2 = Clock::now();
    bare.Push();
    auto t3 = Clock::now();
    bare.world.Step(kDt, 8, 3);
    auto t4 = Clock::now();
    return std::array<double, 4>{Seconds(t1 - t0), Seconds(t3 - t2), Seconds(t4 - t3),
                                 static_cast<double>(allocations)};
  };
  for (int i = 0; i < 120; ++i) stepBoth();  // warm up: pairs, contacts and allocator blocks settle

  double binding = 0.0, bareSync = 0.0, bareStep = 0.0, allocations = 0.0;
  double stepA = 0.0, stepB = 0.0, broadA = 0.0, broadB = 0.0;
  for (auto _ : state) {
    auto [b, sync, step, allocs] = stepBoth();
    binding += b;
    bareSync += sync;
    bareStep += step;
    allocations += allocs;
    const b2Profile& pa = match.physics->box2d().GetProfile();
    const b2Profile& pb = bare.world.GetProfile();
    stepA += pa.step;
    stepB += pb.step;
    broadA += pa.broadphase;
    broadB += pb.broadphase;
  }
  int bodies = 0;
  for (b2Body* b = match.physics->box2d().GetBodyList(); b; b = b->GetNext())
    bodies += b->GetFixtureList() != nullptr;
  const double n = static_cast<double>(state.iterations());
  state.counters["bodies"] = bodies;
  state.counters["contacts"] = match.physics->box2d().GetContactCount();
  state.counters["bare_contacts"] = bare.world.GetContactCount();
  state.counters["pairs"] = static_cast<double>(match.physics->pairCount());
  state.counters["drift_m"] = bare.Drift();
  state.counters["binding_us"] = binding / n * 1e6;
  state.counters["bare_step_us"] = bareStep / n * 1e6;
  state.counters["bare_sync_us"] = bareSync / n * 1e6;
  // The binding against the bare b2World::Step alone, and against bare Box2D moving the same
  // bodies by hand (SetTransform) before its step.
  state.counters["overhead_pct"] = (binding - bareStep) / bareStep * 100.0;
  state.counters["overhead_vs_synced_pct"] =
      (binding - bareStep - bareSync) / (bareStep + bareSync) * 100.0;
  // Box2D's own profile of b2World::Step in either world (ms in Box2D, shown here in µs).
  state.counters["box2d_step_us"] = stepA / n * 1e3;
  state.counters["bare_box2d_step_us"] = stepB / n * 1e3;
  state.counters["box2d_broadphase_us"] = broadA / n * 1e3;
  state.counters["bare_box2d_broadphase_us"] = broadB / n * 1e3;
  state.counters["allocs_per_step"] = allocations / n;
}
BENCHMARK(BM_PhysicsStepSideBySide)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
