#pragma once
// The homing arrow the single player launches with the super-arrow item. It flies at
// superArrow.moveSpeed along the way it points, looks for the current fighter of its target
// team every superArrow.seargTime seconds and turns toward it, gently at first and snapping
// onto the goal; it damages every computer body part it passes through and flies on. After
// its lifetime it bursts into an "SArrowExplosion" and goes back to its pool; a level that is
// left or reloaded ends its flight at once, since the team it hunts goes with the old scene.
//
// A flight: the pool lends it (switched on), the item sets `target` and places it; the first
// search begins the homing (findingTarget). Without NoRandomDirection a flight starts the way
// the last one ended; a copy that has never had a goal holds its rotation until its first
// search gives it one.

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

class Group;
namespace engine {
class Collider;
class TrailRenderer;
}  // namespace engine

class PSuperArrow : public engine::Component {
 public:
  bool findingTarget = false;               // the first search of this flight has run
  glm::quat axisAngle{1.f, 0.f, 0.f, 0.f};  // the rotation it turns toward
  float timer = 0.f;                        // progress of the current turn, from 0
  float findingTimer = 0.f;                 // seconds since the last search
  // Authored: every flight starts pointing along +x, with that as its goal.
  bool NoRandomDirection = false;

  // The team it hunts, set before the first search; empty once that team is gone.
  Group* target() const;
  void setTarget(Group* team);

  // Aims at the target team's current fighter; the first one of a flight begins the homing.
  virtual void FindTarget();
  // The first search of a flight.
  virtual void SetTarget();
  // Draws rotationSpeed in [superArrow.minAngularRotation, superArrow.maxAngularRotation].
  void RandomAngularSpeed();

  float rotationSpeed() const { return rotationSpeed_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine Lifetime();

  engine::Ref<Group> target_;
  float rotationSpeed_ = 0.f;
  bool hasGoal_ = false;  // axisAngle has been set by a search or by NoRandomDirection
  engine::TrailRenderer* trail_ = nullptr;
};
