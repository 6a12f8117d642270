// One fixed physics step of a busy match: six fighters of ten kinematic body parts on moving
// platforms, 60 arrows in flight and 58 nailed into body parts, two obstacles bouncing between
// walls, twelve power-ups falling by their transforms; about 200 bodies.
//
// The same world is stepped through the binding (PhysicsWorld::FixedStep: pose sync, Box2D,
// the sensor pass, event delivery) and as a bare b2World of identical bodies driven by hand,
// side by side in one loop. Counters: microseconds per step of each, the binding's overhead
// over the bare b2World::Step, and heap allocations per binding step.

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

std::atomic<std::size_t> g_allocations{0};

}  // namespace

// Counts every allocation of the program; the step loop reads it around the binding's step.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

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

// A bare Box2D world made of the same bodies and fixtures as the binding's.
struct Bare {
  b2World world{b2Vec2(0.f, -9.81f)};
  std::vector<std::pair<b2Body*, b2Body*>> moved;  // (binding body, bare body), non-dynamic
  std::vector<std::pair<b2Body*, b2Body*>> arrows;

  explicit Bare(b2World& source) {
    for (b2Body* b = source.GetBodyList(); b; b = b->GetNext()) {
      if (!b->GetFixtureList()) continue;
      b2BodyDef def;
      def.type = b->GetType();
      def.position = b->GetPosition();
      def.angle = b->GetAngle();
      def.linearVelocity = b->GetLinearVelocity();
      def.gravityScale = b->GetGravityScale();
      def.bullet = b->IsBullet();
      b2Body* copy = world.CreateBody(&def);
      bool sensor = false;
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        b2FixtureDef fd;
        fd.shape = f->GetShape();
        fd.density = f->GetDensity();
        fd.friction = f->GetFriction();
        fd.restitution = f->GetRestitution();
        fd.isSensor = f->IsSensor();
        sensor = sensor || f->IsSensor();
        copy->CreateFixture(&fd);
      }
      if (b->GetType() != b2_dynamicBody)
        moved.emplace_back(b, copy);
      else if (sensor)
        arrows.emplace_back(b, copy);
    }
  }

  // Hand-written sync: kinematic and static bodies go where the game put them; arrows are
  // relaunched and turned along their flight as the game does.
  void Drive() {
    for (auto& [from, to] : moved) {
      const b2Transform& a = from->GetTransform();
      const b2Transform& b = to->GetTransform();
      if (a.p.x != b.p.x || a.p.y != b.p.y || a.q.s != b.q.s) {
        to->SetTransform(a.p, from->GetAngle());
        to->SetAwake(true);  // or what it moved into would not notice
      }
    }
    for (size_t i = 0; i < arrows.size(); ++i) {
      b2Body* to = arrows[i].second;
      b2Vec2 p = to->GetPosition();
      if (p.y < -10.f || std::abs(p.x) > 20.f) {
        glm::vec3 at = LaunchPoint(static_cast<int>(i)), v = LaunchVelocity(static_cast<int>(i));
        to->SetTransform({at.x, at.y}, to->GetAngle());
        to->SetLinearVelocity({v.x, v.y});
      }
      b2Vec2 v = to->GetLinearVelocity();
      to->SetTransform(to->GetPosition(), std::atan2(v.y, v.x));
    }
  }
};

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

void BM_PhysicsStepSideBySide(benchmark::State& state) {
  Match match;
  for (int i = 0; i < 120; ++i) {  // warm up: pairs, contacts and allocator blocks settle
    match.Play();
    match.physics->FixedStep(kDt);
  }
  Bare bare(match.physics->box2d());
  for (int i = 0; i < 120; ++i) {
    bare.Drive();
    bare.world.Step(kDt, 8, 3);
  }
  double binding = 0.0, bareStep = 0.0, bareDrive = 0.0;
  double profA[5] = {}, profB[5] = {};
  std::size_t allocations = 0;
  int bodies = 0;
  for (b2Body* b = match.physics->box2d().GetBodyList(); b; b = b->GetNext())
    bodies += b->GetFixtureList() != nullptr;

  for (auto _ : state) {
    match.Play();
    std::size_t before = g_allocations.load(std::memory_order_relaxed);
    auto t0 = Clock::now();
    match.physics->FixedStep(kDt);
    auto t1 = Clock::now();
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
    bare.Drive();
    auto t2 = Clock::now();
    bare.world.Step(kDt, 8, 3);
    auto t3 = Clock::now();
    binding += Seconds(t1 - t0);
    const b2Profile& pa = match.physics->box2d().GetProfile();
    const b2Profile& pb = bare.world.GetProfile();
    profA[0] += pa.step;
    profA[1] += pa.collide;
    profA[2] += pa.solve;
    profA[3] += pa.broadphase;
    profA[4] += pa.solveTOI;
    profB[0] += pb.step;
    profB[1] += pb.collide;
    profB[2] += pb.solve;
    profB[3] += pb.broadphase;
    profB[4] += pb.solveTOI;
    bareDrive += Seconds(t2 - t1);
    bareStep += Seconds(t3 - t2);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bodies"] = bodies;
  state.counters["contacts"] = match.physics->box2d().GetContactCount();
  state.counters["pairs"] = static_cast<double>(match.physics->pairCount());
  state.counters["binding_us"] = binding / n * 1e6;
  state.counters["bare_step_us"] = bareStep / n * 1e6;
  state.counters["bare_drive_us"] = bareDrive / n * 1e6;
  state.counters["overhead_pct"] = (binding - bareStep) / bareStep * 100.0;
  state.counters["overhead_vs_driven_pct"] =
      (binding - bareStep - bareDrive) / (bareStep + bareDrive) * 100.0;
  const char* names[5] = {"step", "collide", "solve", "broad", "toi"};
  for (int k = 0; k < 5; ++k) {
    state.counters[std::string("A_") + names[k]] = profA[k] / n * 1e3;
    state.counters[std::string("B_") + names[k]] = profB[k] / n * 1e3;
  }
  state.counters["A_treeq"] = match.physics->box2d().GetTreeQuality();
  state.counters["B_treeq"] = bare.world.GetTreeQuality();
  state.counters["A_proxies"] = match.physics->box2d().GetProxyCount();
  state.counters["B_proxies"] = bare.world.GetProxyCount();
  state.counters["B_contacts"] = bare.world.GetContactCount();
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / n;
}
BENCHMARK(BM_PhysicsStepSideBySide)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
