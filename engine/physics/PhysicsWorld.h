#pragma once
// The physics world of a World: a Box2D world stepped at the frame loop's fixed rate.
// Reach it with world.Get<PhysicsWorld>() (made on first request) or through Physics.
//
// One fixed step:
//   1. push poses: kinematic bodies get the velocity that takes them to their transforms'
//      poses in the step (or are placed there, see Rigidbody); static colliders and dynamic
//      bodies moved by code go where the transforms say; layer and shape changes are applied
//   2. b2World::Step
//   3. bodies that moved by themselves (dynamic ones, kinematic ones by the game's velocity)
//      write their poses back to their transforms; what hangs below them is placed along
//   4. the sensor pass: triggers on non-dynamic bodies against other non-dynamic bodies
//      (Box2D makes no contacts for those pairs)
//   5. enter events, in collider id order, to the components of both objects; an event whose
//      colliders went inactive meanwhile is skipped
//
// Two colliders that are both on static bodies (no rigid body above either) report nothing.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/ContactPairs.h"
#include "engine/physics/OverlapCache.h"
#include "engine/physics/SensorSweep.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

class PhysicsWorld final : public Subsystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  SubsystemOrder order() const override { return SubsystemOrder::Physics; }

  void FixedStep(float dt) override;
  void Shutdown() override;

  b2World& box2d() { return *world_; }

  glm::vec2 gravity() const;
  void setGravity(const glm::vec2& gravity);
  int velocityIterations = 8;
  int positionIterations = 3;

  // Continuous collision: Box2D's time-of-impact pass after each step, which keeps a fast
  // dynamic body from passing through a static or kinematic one between two steps. On by
  // default, as in Box2D. Each contact it finds sub-steps the bodies involved and scans every
  // contact again, so bodies jammed against moving kinematic ones make it the dearest part of
  // a step; a world whose solids are slow for their size (or whose fast movers are triggers,
  // which it never sweeps) is better off without it. Rigidbody::setContinuous needs it on.
  bool continuousCollision() const { return world_->GetContinuousPhysics(); }
  void setContinuousCollision(bool on) { world_->SetContinuousPhysics(on); }

  // The layer matrix: which of the 32 layers collide (and overlap) with which. Symmetric;
  // every pair collides by default.
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;
  std::uint32_t CollisionMask(int layer) const;
  void SetCollisionMask(int layer, std::uint32_t mask);

  // Every simulated collider on a layer of `layerMask` that overlaps the circle, triggers
  // included, in collider id order. `results` is cleared first; answers the count.
  int OverlapCircle(const glm::vec2& center, float radius, std::uint32_t layerMask,
                    std::vector<Collider*>& results);

  // A hash of every active rigid body's pose (position and angle, their exact bits) in the
  // bodies' creation order: two runs that simulated the same agree on it, bit for bit.
  std::uint64_t PoseHash() const;
  static constexpr std::uint64_t kNoBodiesHash = 14695981039346656037ull;  // without a body

  std::uint64_t stepCount() const { return stepCount_; }
  size_t pairCount() const { return pairs_.size(); }

 private:
  friend class Collider;
  friend class Rigidbody;
  class Listener;
  class LayerFilter;
  class CircleQuery;
  class OverlapQuery;

  struct Enter {
    Ref<Collider> a, b;
    bool trigger;
  };

  void Register(Collider& c);
  void Unregister(Collider& c);
  void TriggerChanged(Collider& c);
  void Register(Rigidbody& rb);
  void Unregister(Rigidbody& rb);
  void Forget(Collider& c) { pairs_.Forget(c); }
  // dt 0 places every body that moved instead of driving it.
  void PushPoses(float dt);
  // A body back in the simulation: the pairs its colliders already overlap count as reported.
  void TouchQuietly(Rigidbody& rb);
  void SensorPass();
  bool Overlap(const SensorSweep::Entry& a, const SensorSweep::Entry& b) const;
  // Whether a pair that lost its Box2D contact this step (a body changed kind, which drops
  // its contacts until the next step) still overlaps as a pair that can report.
  bool StillOverlaps(const Collider& a, const Collider& b) const;
  void PullPoses();
  void Deliver();
  void DeliverTo(Collider& self, Collider& other, bool trigger);
  void DeliverToObject(GameObject& object, Collider& other, bool trigger);
  std::vector<Collider*>& scratch() { return scratch_; }

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<LayerFilter> filter_;
  std::array<std::uint32_t, 32> masks_;
  bool filtersDirty_ = false;
  bool shutDown_ = false;
  std::uint64_t stepCount_ = 0;
  std::uint32_t stamp_ = 0;

  std::vector<Collider*> colliders_;  // simulated, in the order they were switched on
  std::vector<Collider*> triggers_;   // those of them that are triggers
  std::vector<Rigidbody*> bodies_;    // active
  std::vector<Rigidbody*> pulled_;
  std::vector<Rigidbody*> rejoined_;  // back in the simulation this step
  bool carried_ = false;              // something hangs below a body written back this step
  ContactPairs pairs_;
  std::vector<Enter> enters_;
  std::vector<Collider*> scratch_;
  SensorSweep sweep_;
  OverlapCache overlaps_;
};

}  // namespace engine
