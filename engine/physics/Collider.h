#pragma once
// A collider: one shape of a scene object in the physics world. It rides the nearest rigid
// body at or above its object; without one it rides a static body of its own that follows its
// transform. A trigger (a Box2D sensor) reports overlaps but pushes nothing.
//
// Contacts reach the components of both objects after the physics step: OnTriggerEnter when
// either side is a trigger, OnCollisionEnter when two solid colliders touch and at least one
// of them is on a dynamic body. Each gets the other collider.

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderShape.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool trigger);
  float friction() const { return friction_; }
  void setFriction(float friction);
  // Restitution: 0 stops dead, 1 bounces back at full speed.
  float bounciness() const { return bounciness_; }
  void setBounciness(float bounciness);
  // Mass per square metre; a dynamic body's mass is the sum over its colliders.
  float density() const { return density_; }
  void setDensity(float density);
  // The shape's centre in the object's local frame (authored units).
  const glm::vec2& offset() const { return offset_; }
  void setOffset(const glm::vec2& offset);

  // Colliders that share a group other than 0 never meet: no contact, no event (a side's
  // projectiles and its own fighters, say). 0, the default, is no group.
  int group() const { return group_; }
  void setGroup(int group);

  // The rigid body this collider rides, or nullptr when it rides its own static body.
  Rigidbody* attachedRigidbody() const { return rigidbody_; }
  // True while the collider takes part in the simulation.
  bool simulated() const { return fixtureCount_ > 0; }

  // The world-space box around the shape where its transform is.
  Bounds bounds() const;
  // The point of bounds() nearest to `position`.
  glm::vec3 ClosestPoint(const glm::vec3& position) const;

  // Creation order among colliders; events and queries are ordered by it.
  std::uint64_t id() const { return id_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // Subclasses describe their shape in their object's frame, placed by `pose`.
  virtual int BuildShapes(const ShapePose& pose, ColliderShape* out) const = 0;
  // Subclasses call this when their size changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  friend class SensorSweep;

  PhysicsWorld& physics();
  Rigidbody* FindRigidbody() const;
  void Attach();
  void Detach();
  ShapePose ComputePose() const;
  void CreateFixtures(const ShapePose& pose);
  void DestroyFixtures();
  void ApplyFilter();
  // Before a step: follow the transform (own static body, place on the body, layer).
  void Sync();
  void ShapeChanged(const ShapePose& pose);
  void ResetContactMaterials();

  bool isTrigger_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0.f;
  float density_ = 1.f;
  glm::vec2 offset_{0.f};

  std::uint64_t id_;
  PhysicsWorld* physics_ = nullptr;
  Rigidbody* rigidbody_ = nullptr;
  b2Body* body_ = nullptr;       // the body the fixtures live on
  b2Body* ownStatic_ = nullptr;  // made the first time the collider rides no rigid body
  std::array<b2Fixture*, kMaxColliderShapes> fixtures_{};
  int fixtureCount_ = 0;
  std::uint64_t shapeStamp_ = 0;  // new whenever the fixtures are made again
  ShapePose pose_;
  std::uint64_t syncedVersion_ = 0;
  std::uint64_t attachedHierarchy_ = 0;  // the transform's hierarchyVersion() when attached
  int layer_ = 0;
  int group_ = 0;
  bool registered_ = false;
};

}  // namespace engine
