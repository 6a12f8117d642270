#pragma once
// A plain b2World that holds a copy of every body of the binding's world, to time the bare
// b2World::Step of the very world a frame simulated. Sync() (not timed) brings every copy in
// line with the binding's body after a frame: made, reshaped, removed, moved, with its
// velocities and switches; Step() then steps the copy as the frame's fixed steps did.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorld.h"

namespace bench {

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
  // The binding's layer matrix and groups, as its own contact filter applies them.
  class LayerFilter final : public b2ContactFilter {
   public:
    explicit LayerFilter(const engine::PhysicsWorld& physics) : physics_(physics) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
      const b2Filter& fa = a->GetFilterData();
      const b2Filter& fb = b->GetFilterData();
      if (fa.groupIndex != 0 && fa.groupIndex == fb.groupIndex) return false;
      const int layerA = fa.categoryBits & 31;
      const int layerB = fb.categoryBits & 31;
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

}  // namespace bench
