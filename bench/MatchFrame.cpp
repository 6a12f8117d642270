// Whole frames of a single-player match drawn offscreen, with the computer team at its
// largest, both obstacles in play, power-ups falling and a homing arrow in flight.
//
// The world's phase timing splits each frame into logic (input, starts and updates, routines,
// end of frame, destruction and loads), physics (the fixed steps through the binding) and
// drawing. Each is set against the bare b2World::Step of the same world: a plain Box2D world
// that copies the binding's bodies, fixtures and their state after every frame (not timed)
// and is then stepped once for every fixed step the game took that frame, in the same run.
//
// Heap calls are counted at the malloc level on every thread, so SDL's and Box2D's count; two
// probe subsystems around every other subsystem's Draw tell drawing's share from the rest.
//
// Counters, per frame unless named otherwise:
//   logic_us, physics_us, draw_us, frame_us     the phases and their sum
//   logic_and_physics_us                         what a headless frame costs
//   bare_step_us                                 one bare step; bare_steps: per frame
//   logic_per_bare, physics_per_bare, draw_per_bare, frame_per_bare
//                                                each against the bare steps of that frame
//   allocs_per_frame, draw_allocs, logic_allocs  heap calls: all, in drawing, in the rest
//   budget_share_60hz                            the whole frame against 1/60 s
// The benchmark's own time is the game's frame alone (manual time).

#include <chrono>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "AllocationCounter.h"
#include "DrawProbes.h"
#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/core/FramePhaseTimes.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "match/Group.h"
#include "pickups/PSuperArrow.h"
#include "pickups/PowerUp.h"
#include "services/VoPool.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::DrawEndProbe;
using bench::DrawProbes;
using bench::DrawStartProbe;
using engine::FramePhase;
constexpr float kFrame = 1.f / 60.f;

double Ns(Clock::duration d) {
  return std::chrono::duration<double, std::nano>(d).count();
}

// The binding's layer matrix, as its own contact filter applies it.
class LayerFilter final : public b2ContactFilter {
 public:
  explicit LayerFilter(const engine::PhysicsWorld& physics) : physics_(physics) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const int layerA = a->GetFilterData().categoryBits & 31;
    const int layerB = b->GetFilterData().categoryBits & 31;
    return (physics_.CollisionMask(layerA) & (1u << layerB)) != 0;
  }

 private:
  const engine::PhysicsWorld& physics_;
};

// What makes a fixture the same one: enough to see the binding replace or reshape it.
struct FixtureKey {
  const b2Fixture* fixture;
  b2Shape::Type type;
  bool sensor;
  b2Filter filter;
  float density, friction, restitution;
  b2AABB bounds;  // in the body's frame

  explicit FixtureKey(const b2Fixture& f)
      : fixture(&f),
        type(f.GetType()),
        sensor(f.IsSensor()),
        filter(f.GetFilterData()),
        density(f.GetDensity()),
        friction(f.GetFriction()),
        restitution(f.GetRestitution()) {
    b2Transform identity;
    identity.SetIdentity();
    f.GetShape()->ComputeAABB(&bounds, identity, 0);
  }
  bool operator==(const FixtureKey& o) const {
    return fixture == o.fixture && type == o.type && sensor == o.sensor &&
           filter.categoryBits == o.filter.categoryBits && filter.maskBits == o.filter.maskBits &&
           filter.groupIndex == o.filter.groupIndex && density == o.density &&
           friction == o.friction && restitution == o.restitution &&
           bounds.lowerBound == o.bounds.lowerBound && bounds.upperBound == o.bounds.upperBound;
  }
};

// A bare b2World holding a copy of every body of the binding's world.
class BareWorld {
 public:
  explicit BareWorld(engine::PhysicsWorld& physics)
      : physics_(physics), world_(physics.box2d().GetGravity()), filter_(physics) {
    const b2World& source = physics.box2d();
    world_.SetAllowSleeping(source.GetAllowSleeping());
    world_.SetWarmStarting(source.GetWarmStarting());
    world_.SetContinuousPhysics(source.GetContinuousPhysics());
    world_.SetSubStepping(source.GetSubStepping());
    world_.SetContactFilter(&filter_);
    Sync();
  }

  // Brings every copy in line with the binding's body: made, reshaped, removed, moved.
  void Sync() {
    ++stamp_;
    for (b2Body* b = physics_.box2d().GetBodyList(); b; b = b->GetNext()) {
      auto [it, fresh] = copies_.try_emplace(b);
      Copy& copy = it->second;
      copy.seen = stamp_;
      if (fresh || copy.body->GetType() != b->GetType()) {
        if (copy.body) world_.DestroyBody(copy.body);
        copy.body = MakeBody(*b);
        copy.fixtures.clear();
      }
      keys_.clear();
      for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) keys_.emplace_back(*f);
      if (keys_ != copy.fixtures) {
        while (b2Fixture* f = copy.body->GetFixtureList()) copy.body->DestroyFixture(f);
        // Box2D lists fixtures newest first; made in that list's reverse, they keep its order.
        for (auto k = keys_.rbegin(); k != keys_.rend(); ++k) {
          b2FixtureDef def;
          def.shape = k->fixture->GetShape();
          def.density = k->density;
          def.friction = k->friction;
          def.restitution = k->restitution;
          def.restitutionThreshold = k->fixture->GetRestitutionThreshold();
          def.isSensor = k->sensor;
          def.filter = k->filter;
          copy.body->CreateFixture(&def);
        }
        copy.fixtures = keys_;
      }
      CopyState(*b, *copy.body);
    }
    for (auto it = copies_.begin(); it != copies_.end();) {
      if (it->second.seen == stamp_) {
        ++it;
        continue;
      }
      world_.DestroyBody(it->second.body);
      it = copies_.erase(it);
    }
  }

  void Step(float dt) { world_.Step(dt, physics_.velocityIterations, physics_.positionIterations); }
  int bodyCount() const { return world_.GetBodyCount(); }
  int contactCount() const { return world_.GetContactCount(); }

 private:
  struct Copy {
    b2Body* body = nullptr;
    std::vector<FixtureKey> fixtures;
    std::uint64_t seen = 0;
  };

  b2Body* MakeBody(const b2Body& b) {
    b2BodyDef def;
    def.type = b.GetType();
    def.position = b.GetPosition();
    def.angle = b.GetAngle();
    def.allowSleep = b.IsSleepingAllowed();
    def.enabled = b.IsEnabled();
    return world_.CreateBody(&def);
  }

  static void CopyState(const b2Body& from, b2Body& to) {
    if (to.IsEnabled() != from.IsEnabled()) to.SetEnabled(from.IsEnabled());
    const b2Transform& a = from.GetTransform();
    const b2Transform& b = to.GetTransform();
    if (a.p != b.p || a.q.s != b.q.s || a.q.c != b.q.c) to.SetTransform(a.p, from.GetAngle());
    to.SetLinearVelocity(from.GetLinearVelocity());
    to.SetAngularVelocity(from.GetAngularVelocity());
    to.SetLinearDamping(from.GetLinearDamping());
    to.SetAngularDamping(from.GetAngularDamping());
    to.SetGravityScale(from.GetGravityScale());
    to.SetBullet(from.IsBullet());
    to.SetFixedRotation(from.IsFixedRotation());
    to.SetSleepingAllowed(from.IsSleepingAllowed());
    if (to.IsAwake() != from.IsAwake()) to.SetAwake(from.IsAwake());
  }

  engine::PhysicsWorld& physics_;
  b2World world_;
  LayerFilter filter_;
  std::unordered_map<const b2Body*, Copy> copies_;
  std::vector<FixtureKey> keys_;
  std::uint64_t stamp_ = 0;
};

void BM_SinglePlayerFrame(benchmark::State& state) {
  engine::Application::SetHeadless(true);
  content::RegisterAll();
  engine::World world;
  DrawProbes probes;
  world.Install<DrawStartProbe>(probes);  // first of all subsystems
  world.LoadSceneNow("SinglePlayer");
  world.Frame(kFrame);
  ConCreate& match = *ConCreate::instance.get();
  // The busiest stage: every computer fighter the game allows, both obstacles on.
  const int computers = GameConfig::instance()->game.maxComputer;
  for (int i = 1; i < computers; ++i) match.groupRight->CreateHuman();
  match.obstacleTop->SetActive(true);
  match.obstacleBottom->SetActive(true);
  // Power-ups in waves, one of each kind on its way down at once, and a homing arrow that
  // circles for the whole run: it hunts the player's side, whom it passes through unharmed,
  // so the computer's team stays at its largest.
  GameConfig& config = *GameConfig::instance();
  config.spawner->spawnRate = 2.f;
  config.superArrow.duration = 3600;
  float x = -6.f;
  for (const char* kind :
       {"SmallCoin", "MediumCoin", "LargeCoin", "PArrow", "PShield", "Ice", "Bomb"})
    if (PowerUp* powerUp = VoPool::GetPool<PowerUp>(kind))
      powerUp->transform().setPosition({x += 1.5f, 4.f, 0.f});
  if (PSuperArrow* arrow = VoPool::GetPool<PSuperArrow>("PSuperArrow")) {
    arrow->setTarget(match.groupLeft);
    arrow->transform().setPosition({-5.f, 2.f, 0.f});
  }
  for (int i = 0; i < 120; ++i) world.Frame(kFrame);
  world.Install<DrawEndProbe>(probes);  // last: every subsystem exists by now

  engine::PhysicsWorld& physics = world.Get<engine::PhysicsWorld>();
  BareWorld bare(physics);
  engine::FramePhaseTimes times;
  world.SetPhaseTimes(&times);

  double logicNs = 0.0, physicsNs = 0.0, drawNs = 0.0, bareNs = 0.0;
  std::size_t allocations = 0, drawAllocations = 0, bareSteps = 0;
  for (auto _ : state) {
    {
      testing_support::AllocationCounter counter;
      probes.counter = &counter;
      world.Frame(kFrame);
      allocations += counter.count();
      drawAllocations += probes.drawn();
      probes.counter = nullptr;
    }
    const double p = Ns(times[FramePhase::FixedPhysics]);
    const double d = Ns(times[FramePhase::Draw]);
    double whole = 0.0;
    for (auto t : times.elapsed) whole += Ns(t);
    physicsNs += p;
    drawNs += d;
    logicNs += whole - p - d;
    state.SetIterationTime(whole * 1e-9);

    // The same world stepped bare, once per fixed step the game took.
    bare.Sync();
    for (int i = 0; i < times.fixedSteps; ++i) {
      const auto t0 = Clock::now();
      bare.Step(world.time().fixedDeltaTime);
      bareNs += Ns(Clock::now() - t0);
      ++bareSteps;
    }
  }
  world.SetPhaseTimes(nullptr);

  const double n = static_cast<double>(state.iterations());
  const double bareFrame = bareNs > 0.0 ? bareNs : 1.0;
  const double frameNs = logicNs + physicsNs + drawNs;
  state.counters["logic_us"] = logicNs / n * 1e-3;
  state.counters["physics_us"] = physicsNs / n * 1e-3;
  state.counters["draw_us"] = drawNs / n * 1e-3;
  state.counters["frame_us"] = frameNs / n * 1e-3;
  state.counters["logic_and_physics_us"] = (logicNs + physicsNs) / n * 1e-3;
  state.counters["bare_step_us"] = bareSteps ? bareNs / static_cast<double>(bareSteps) * 1e-3 : 0.0;
  state.counters["bare_steps"] = static_cast<double>(bareSteps) / n;
  state.counters["logic_per_bare"] = logicNs / bareFrame;
  state.counters["physics_per_bare"] = physicsNs / bareFrame;
  state.counters["draw_per_bare"] = drawNs / bareFrame;
  state.counters["frame_per_bare"] = frameNs / bareFrame;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
  state.counters["draw_allocs"] = static_cast<double>(drawAllocations) / n;
  state.counters["logic_allocs"] = static_cast<double>(allocations - drawAllocations) / n;
  state.counters["budget_share_60hz"] = frameNs / n / (1e9 / 60.0);
  state.counters["bodies"] = physics.box2d().GetBodyCount();
  state.counters["bare_bodies"] = bare.bodyCount();
  state.counters["contacts"] = physics.box2d().GetContactCount();
  state.counters["bare_contacts"] = bare.contactCount();
}
BENCHMARK(BM_SinglePlayerFrame)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
