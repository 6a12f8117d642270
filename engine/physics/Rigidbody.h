#pragma once
// A rigid body: one Box2D body for a scene object and the colliders at or below it that have
// no nearer rigid body. Dynamic bodies move under physics and write their pose back to the
// transform after each step; kinematic bodies follow their transform (and so a moving parent).
// A transform moved by code puts any body where the transform says before the next step.
//
// Vectors are glm::vec3 for the game's convenience; z is ignored (the body moves in x and y and
// turns about z). Angular velocity is in radians per second.

#include <cstdint>
#include <vector>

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
  // Before a step: put the body where its transform is, when the transform moved.
  void PushPose();
  // After a step: write a dynamic body's pose to the transform. Answers whether it wrote.
  bool PullPose();
  void WritePose();

  bool kinematic_ = false;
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
  b2Transform synced_{};  // the pose body and transform last agreed on
};

}  // namespace engine
