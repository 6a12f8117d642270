#pragma once
// A rigid body: one Box2D body for a scene object and the colliders at or below it that have
// no nearer rigid body. Dynamic bodies move under physics and write their pose back to the
// transform after each step; a transform moved by code puts them there before the next step.
//
// Kinematic bodies follow their transform (and so a moving parent): before each step they get
// the velocity that takes them to the transform's pose within the step, so what rests on them
// is carried and what they strike is pushed; a transform that stands still stops them. A body
// is placed at once instead, never swept across, in the first step after it is switched on,
// made kinematic or re-parented, after Teleport(), and when its transform jumped further than
// kPlaceDistance or turned further than kPlaceAngle since the last step. A kinematic body
// whose velocity the game sets moves by that velocity and writes its pose back like a dynamic
// one; a move of its transform by code puts it there and leaves the velocity alone.
//
// Vectors are glm::vec3 for the game's convenience; z is ignored (the body moves in x and y and
// turns about z). Angular velocity is in radians per second.

#include <cstdint>
#include <vector>

#include <box2d/b2_common.h>
#include <box2d/b2_math.h>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class b2Body;

namespace engine {

class Collider;
class PhysicsWorld;

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // A kinematic body whose transform moves further than this in one step is placed there.
  static constexpr float kPlaceDistance = 1.f;         // metres
  static constexpr float kPlaceAngle = 0.25f * b2_pi;  // radians

  bool isKinematic() const { return kinematic_; }
  void setIsKinematic(bool kinematic);
  bool useGravity() const { return gravityScale_ != 0.f; }
  void setUseGravity(bool useGravity) { setGravityScale(useGravity ? 1.f : 0.f); }
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  // Continuous collision against every body (Box2D's bullet flag), for fast projectiles.
  bool continuous() const { return continuous_; }
  void setContinuous(bool continuous);
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool freeze);
  float linearDamping() const { return linearDamping_; }
  void setLinearDamping(float damping);
  float angularDamping() const { return angularDamping_; }
  void setAngularDamping(float damping);

  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& velocity);
  float angularVelocity() const;
  void setAngularVelocity(float radiansPerSecond);

  // An ordinary force acting over the next step (not an impulse); ignored by kinematic bodies.
  void AddForce(const glm::vec3& force);
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& position);
  void AddTorque(float torque);

  // From the colliders' densities, also while kinematic.
  float mass() const;
  // The centre of mass in world space.
  glm::vec3 worldCenterOfMass() const;
  bool IsSleeping() const;
  void WakeUp();

  // Place rather than move: the next step puts a kinematic body at its transform's pose at
  // once instead of driving it there.
  void Teleport() { place_ = true; }

  // Whether the body takes part in the simulation (on by default). Out of it (a projectile
  // held in a hand) it is out of Box2D's contact search: it has no contacts, reports nothing,
  // no query finds its colliders, and it only follows its transform again once it is back.
  // Back in, it is put where its transform says at the next step, and what its colliders
  // overlap there counts as touched already: it reports only what it meets from then on, as
  // if it had been in the simulation all along.
  bool simulated() const { return simulated_; }
  void setSimulated(bool simulated);

  // The Box2D body, for joints and what the binding does not cover. Made on first request.
  b2Body* body();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Collider;
  friend class PhysicsWorld;

  PhysicsWorld& physics();
  void EnsureBody();
  void ReleaseColliders();
  // Before a step of `dt` seconds: drive a kinematic body toward its transform's pose, or put
  // the body there when it is to be placed; dt 0 always places (what hangs below a body that
  // was just written back).
  void PushPose(float dt);
  void Drive(const b2Vec2& p, const b2Rot& rot, float dt);
  void Place(const b2Vec2& p, const b2Rot& rot);
  void StopDriving();
  // In the step after setSimulated(true): into Box2D at the transform's pose.
  void Rejoin();
  // After a step: write the pose of a body that moved by itself to the transform. Answers
  // whether it wrote.
  bool PullPose();
  void WritePose();

  bool kinematic_ = false;
  bool simulated_ = true;
  bool rejoin_ = false;  // back in the simulation from the next step on
  float gravityScale_ = 1.f;
  bool continuous_ = false;
  bool freezeRotation_ = false;
  float linearDamping_ = 0.f;
  float angularDamping_ = 0.f;

  PhysicsWorld* physics_ = nullptr;
  b2Body* body_ = nullptr;
  bool registered_ = false;
  bool releasing_ = false;
  std::vector<Collider*> colliders_;
  std::uint64_t syncedVersion_ = 0;
  b2Transform synced_{};             // the pose body and transform last agreed on
  bool driven_ = false;              // the body's velocity is the one set to reach its transform
  bool place_ = false;               // the next step places the body rather than driving it
  std::uint64_t parentVersion_ = 0;  // the transform's parent when the body last followed it
};

}  // namespace engine
